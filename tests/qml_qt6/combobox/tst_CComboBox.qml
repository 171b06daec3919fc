import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "CComboBox"
    width: 300
    height: 400
    when: windowShown

    function minutes() {
        const entries = []
        for (let i = 0; i < 60; ++i)
            entries.push({ text: (i < 10 ? "0" : "") + i, value: i })
        return entries
    }

    Component {
        id: comboComponent
        CComboBox {
            x: 10
            y: 10
            width: 100
            textRole: "text"
            valueRole: "value"
        }
    }

    function openCombo(model) {
        const combo = createTemporaryObject(comboComponent, testCase, { model: model })
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        const list = combo.popup.contentItem
        return {
            combo: combo,
            list: list,
            scrollBar: list.ScrollBar.vertical,
            upper: findChild(list, "upperScrollStrip"),
            lower: findChild(list, "lowerScrollStrip")
        }
    }

    function cleanup() {
        mouseMove(testCase, 290, 390)
    }

    function test_longListScrollsWhilePointerRests() {
        const box = openCombo(minutes())
        compare(box.combo.itemHeidhtRatio, 1 / 60)
        verify(box.scrollBar.size < 1)
        compare(box.scrollBar.position, 0)
        verify(!box.upper.visible)
        verify(box.lower.visible)
        compare(box.lower.opacity, 0.5)

        mouseMove(box.lower, box.lower.width / 2, box.lower.height / 2)
        tryCompare(box.lower, "opacity", 1)
        tryVerify(() => box.upper.visible)
        verify(box.list.contentY > 0)

        tryCompare(box.combo, "isScrollBarBottomEnd", true, 10000)
        fuzzyCompare(box.scrollBar.position, 1 - box.scrollBar.size, 1e-9)
        verify(!box.lower.visible)
        verify(box.upper.visible)

        mouseMove(box.upper, box.upper.width / 2, box.upper.height / 2)
        tryCompare(box.combo, "isScrollBarTopEnd", true, 10000)
        compare(box.scrollBar.position, 0)
        verify(!box.upper.visible)
        verify(box.lower.visible)
    }

    function test_leavingStopsTheList() {
        const box = openCombo(minutes())
        mouseMove(box.lower, box.lower.width / 2, box.lower.height / 2)
        tryVerify(() => box.scrollBar.position >= 3 / 60)
        mouseMove(testCase, 290, 390)
        tryCompare(box.lower, "opacity", 0.5)
        const stopped = box.scrollBar.position
        wait(300)
        compare(box.scrollBar.position, stopped)
        verify(stopped < 1 - box.scrollBar.size)
    }

    function test_shortListShowsNoStrip() {
        const box = openCombo([{ text: "a", value: 1 }, { text: "b", value: 2 }])
        tryCompare(box.scrollBar, "size", 1)
        compare(box.scrollBar.position, 0)
        verify(box.combo.isScrollBarTopEnd)
        verify(box.combo.isScrollBarBottomEnd)
        verify(!box.upper.visible)
        verify(!box.lower.visible)
        verify(!box.scrollBar.background.visible)
        compare(box.scrollBar.contentItem.opacity, 0)
    }

    function test_stepFollowsTheModel() {
        const combo = createTemporaryObject(comboComponent, testCase)
        compare(combo.itemHeidhtRatio, 0)
        combo.model = []
        compare(combo.itemHeidhtRatio, Infinity)
        combo.model = minutes()
        compare(combo.itemHeidhtRatio, 1 / 60)
        combo.model = 24
        compare(combo.itemHeidhtRatio, 1 / 24)
    }

    function test_stripColourFollowsTheTheme() {
        const box = openCombo(minutes())
        box.combo.Universal.theme = Universal.Dark
        compare(box.lower.color, Qt.rgba(0, 0, 0, 0.5))
        compare(findChild(box.lower, "chevron").parent.color, "#ffffff")
        box.combo.Universal.theme = Universal.Light
        compare(box.lower.color, Qt.rgba(1, 1, 1, 0.5))
        compare(findChild(box.lower, "chevron").parent.color, "#000000")
    }
}
