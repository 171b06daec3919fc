import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "CMenuItem"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: itemsComponent
        Column {
            property alias enabledItem: enabledItem
            property alias disabledItem: disabledItem
            CMenuItem { id: enabledItem; text: "Copy" }
            CMenuItem { id: disabledItem; text: "Cut"; enabled: false }
        }
    }

    function cleanup() {
        mouseMove(testCase, 290, 190)
    }

    // Normal, pointed at and pressed colours of each theme.
    function test_backgroundShowsPointingAndPressing_data() {
        return [
            { tag: "dark", theme: Universal.Dark, normal: Qt.rgba(0, 0, 0, 0.5),
              hovered: Qt.rgba(1, 1, 1, 0.1), pressed: Qt.rgba(1, 1, 1, 0.2) },
            { tag: "light", theme: Universal.Light, normal: Qt.rgba(1, 1, 1, 0.5),
              hovered: Qt.rgba(0, 0, 0, 0.1), pressed: Qt.rgba(0, 0, 0, 0.2) },
        ]
    }

    function test_backgroundShowsPointingAndPressing(data) {
        const items = createTemporaryObject(itemsComponent, testCase)
        items.Universal.theme = data.theme
        const background = items.enabledItem.background
        tryCompare(background, "color", data.normal)

        mouseMove(items.enabledItem)
        tryCompare(background, "color", data.hovered)
        mousePress(items.enabledItem)
        tryCompare(background, "color", data.pressed)
        mouseRelease(items.enabledItem)
        tryCompare(background, "color", data.hovered)
        mouseMove(testCase, 290, 190)
        tryCompare(background, "color", data.normal)

        mouseMove(items.disabledItem)
        mousePress(items.disabledItem)
        wait(100)
        compare(items.disabledItem.background.color, data.normal)
        mouseRelease(items.disabledItem)
    }

    function test_themeSwitchRecolours() {
        const items = createTemporaryObject(itemsComponent, testCase)
        items.Universal.theme = Universal.Dark
        tryCompare(items.enabledItem.background, "color", Qt.rgba(0, 0, 0, 0.5))
        items.Universal.theme = Universal.Light
        tryCompare(items.enabledItem.background, "color", Qt.rgba(1, 1, 1, 0.5))
    }
}
