import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "ExpandingMarker"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: markerComponent
        ExpandingMarker {
            x: 10
            y: 10
            text: "Section"
        }
    }

    function test_sizes() {
        const marker = createTemporaryObject(markerComponent, testCase)
        const chevron = findChild(marker, "expandingImg")
        const label = findChild(marker, "label")
        compare(marker.height, 24)
        compare(chevron.width, 16)
        compare(chevron.height, 16)
        compare(marker.implicitWidth, 16 + label.width + 12)
        marker.height = 40
        compare(chevron.width, 32)
        compare(chevron.sourceSize, Qt.size(32, 32))
    }

    function test_clickExpands() {
        const marker = createTemporaryObject(markerComponent, testCase)
        marker.Universal.theme = Universal.Dark
        const chevron = findChild(marker, "expandingImg")
        mouseMove(marker, 5, 5)
        compare(marker.state, "entered")
        mouseClick(marker, 5, 5)
        verify(marker.expanded)
        compare(marker.state, "entered")
        compare(marker.border.color, Qt.rgba(1, 1, 1, 0.4))
        tryCompare(chevron, "rotation", 90, 500)
        compare(findChild(marker, "mouseArea").containsMouse, true)
    }

    function test_releaseOutsideStillFlips() {
        const marker = createTemporaryObject(markerComponent, testCase)
        mousePress(marker, 5, 5)
        compare(marker.state, "pressed")
        mouseMove(marker, marker.width + 50, 100)
        mouseRelease(marker, marker.width + 50, 100)
        verify(marker.expanded)
        compare(marker.state, "normal")
    }

    function test_toggleLeavesBackground() {
        const marker = createTemporaryObject(markerComponent, testCase)
        const chevron = findChild(marker, "expandingImg")
        marker.toggle()
        verify(marker.expanded)
        compare(marker.state, "")
        tryCompare(chevron, "rotation", 90, 500)
        marker.expanded = false
        tryCompare(chevron, "rotation", 0, 500)
    }

    function test_themeColours_data() {
        return [
            { tag: "dark", theme: Universal.Dark, base: 1, image: "qrc:/images/toright_white.svg" },
            { tag: "light", theme: Universal.Light, base: 0, image: "qrc:/images/toright_black.svg" },
        ]
    }

    function test_themeColours(data) {
        const marker = createTemporaryObject(markerComponent, testCase)
        marker.Universal.theme = data.theme
        compare(marker.normalColor, Qt.rgba(data.base, data.base, data.base, 0))
        compare(marker.enteredColor, Qt.rgba(data.base, data.base, data.base, 0.1))
        compare(marker.pressedColor, Qt.rgba(data.base, data.base, data.base, 0.3))
        compare(marker.borderColor, Qt.rgba(data.base, data.base, data.base, 0.4))
        compare(findChild(marker, "expandingImg").source, data.image)
        compare(findChild(marker, "expandingImg").status, Image.Ready)
    }
}
