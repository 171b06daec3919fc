import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "PopupMessage"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: popupComponent
        PopupMessage {
            x: 20
            y: 20
            text: "Saved"
        }
    }

    function test_setType_data() {
        return [
            { tag: "0", steps: [1, 0], index: 0 },
            { tag: "info", steps: [1, "info"], index: 0 },
            { tag: "1", steps: [1], index: 1 },
            { tag: "warning", steps: ["warning"], index: 1 },
            { tag: "caution", steps: ["caution"], index: 1 },
            { tag: "other string keeps warning", steps: ["warning", "other"], index: 1 },
            { tag: "number as string matches nothing", steps: ["1"], index: 0 },
            { tag: "string zero keeps warning", steps: [1, "0"], index: 1 },
        ]
    }

    function test_setType(data) {
        const popup = createTemporaryObject(popupComponent, testCase)
        for (const step of data.steps)
            popup.setType(step)
        compare(popup.imageIndex, data.index)
        compare(findChild(popup.contentItem, "popupImage").source, popup.images[data.index])
    }

    function test_closesTenSecondsAfterEachOpening() {
        const popup = createTemporaryObject(popupComponent, testCase)
        const timer = findChild(popup, "popupMessageTimer")
        popup.open()
        tryCompare(popup, "opened", true)
        verify(timer.running)
        compare(timer.interval, 10000)
        mouseClick(popup.background, 5, 5)
        tryCompare(popup, "visible", false)
        verify(!timer.running)
        popup.open()
        tryCompare(popup, "opened", true)
        verify(timer.running)
        timer.triggered()
        tryCompare(popup, "visible", false)
    }

    function test_panelFollowsTheme_data() {
        return [
            { tag: "dark", theme: Universal.Dark, fill: Qt.rgba(0.3, 0.3, 0.3, 0.8),
              border: Qt.rgba(1, 1, 1, 0.8) },
            { tag: "light", theme: Universal.Light, fill: Qt.rgba(0.9, 0.9, 0.9, 0.8),
              border: Qt.rgba(0, 0, 0, 0.8) },
        ]
    }

    function test_panelFollowsTheme(data) {
        const popup = createTemporaryObject(popupComponent, testCase)
        popup.Universal.theme = data.theme
        compare(popup.background.color, data.fill)
        compare(popup.background.border.color, data.border)
        compare(popup.background.border.width, 1)
    }
}
