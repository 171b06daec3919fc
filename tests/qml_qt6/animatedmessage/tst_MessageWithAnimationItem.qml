import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "MessageWithAnimationItem"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: messageComponent
        MessageWithAnimationItem {
            width: 200
            message: "The schedule editor was not found."
        }
    }

    // The lowest opacity the label passed through since the last reset.
    property real lowestOpacity: 1
    Connections {
        id: opacityWatch
        target: null
        function onOpacityChanged() {
            testCase.lowestOpacity = Math.min(testCase.lowestOpacity, opacityWatch.target.opacity)
        }
    }

    function cleanup() {
        opacityWatch.target = null
        Utils.theme = Universal.Dark
    }

    function labelOf(item) {
        return findChild(item, "messageLabel")
    }

    function shownMessage() {
        const item = createTemporaryObject(messageComponent, testCase)
        item.isShown = true
        const label = labelOf(item)
        tryCompare(label, "opacity", 1)
        tryCompare(item, "implicitHeight", label.height)
        return item
    }

    function test_hiddenTakesNoRoom() {
        const item = createTemporaryObject(messageComponent, testCase)
        compare(item.implicitHeight, 0)
        compare(labelOf(item).text, "")
        compare(labelOf(item).opacity, 0)
    }

    function test_showingOpensAndFadesIn() {
        const item = createTemporaryObject(messageComponent, testCase)
        const label = labelOf(item)
        item.isShown = true
        compare(label.text, "The schedule editor was not found.")
        verify(label.opacity < 1)
        tryCompare(label, "opacity", 1)
        tryCompare(item, "implicitHeight", label.height)
        verify(item.implicitHeight > 0)
    }

    function test_hidingFadesOutThenCloses() {
        const item = shownMessage()
        const label = labelOf(item)
        item.isShown = false
        compare(label.text, "The schedule editor was not found.")
        tryCompare(label, "opacity", 0)
        tryCompare(label, "text", "")
        tryCompare(item, "implicitHeight", 0)
    }

    function test_showAgainDuringHideFadesOutThenIn() {
        const item = shownMessage()
        const label = labelOf(item)
        opacityWatch.target = label
        lowestOpacity = 1
        item.isShown = false
        wait(50)
        item.message = "Another text."
        item.isShown = true
        tryCompare(label, "text", "Another text.")
        compare(lowestOpacity, 0)
        tryCompare(label, "opacity", 1)
        verify(item.isShown)
    }

    function test_newMessageShowsFromTheNextShowing() {
        const item = shownMessage()
        const label = labelOf(item)
        item.message = "Changed."
        wait(250)
        compare(label.text, "The schedule editor was not found.")
        item.isShown = false
        tryCompare(label, "text", "")
        item.isShown = true
        compare(label.text, "Changed.")
    }

    function test_emptyMessageTakesNoRoom() {
        const item = createTemporaryObject(messageComponent, testCase, { message: "" })
        item.isShown = true
        wait(300)
        compare(item.implicitHeight, 0)
        compare(labelOf(item).text, "")
    }

    function test_showingTwiceChangesNothing() {
        const item = shownMessage()
        const height = item.implicitHeight
        item.isShown = true
        wait(250)
        compare(labelOf(item).opacity, 1)
        compare(item.implicitHeight, height)
    }

    function test_longMessageWraps() {
        const item = createTemporaryObject(messageComponent, testCase, {
            width: 120,
            message: "The program TessaviewScd was not found: WithAWordFarLongerThanTheWholeLine"
        })
        item.isShown = true
        const label = labelOf(item)
        tryCompare(label, "opacity", 1)
        verify(label.lineCount >= 3)
        verify(label.contentWidth <= 120)
        tryCompare(item, "implicitHeight", label.height)
    }

    function test_warningColourFollowsTheTheme() {
        const label = labelOf(shownMessage())
        Utils.theme = Universal.Dark
        compare(Utils.colorToHexaDecimalTriple(label.color), "#ff8c00")
        Utils.theme = Universal.Light
        compare(Utils.colorToHexaDecimalTriple(label.color), "#ff3300")
    }
}
