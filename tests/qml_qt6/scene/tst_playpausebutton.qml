import QtQuick
import QtTest
import Tessaview

Item {
    id: root
    width: 800
    height: 600

    PlayPauseButton {
        id: button
        anchors.fill: parent
        onClicked: button.fadeOut()
    }

    SignalSpy {
        id: clickedSpy
        target: button
        signalName: "clicked"
    }

    TestCase {
        name: "PlayPauseButton"
        when: windowShown

        property var square: findChild(button, "playPauseButtonRect")

        function init() {
            root.width = 800
            root.height = 600
            button.fadeIn()
            tryCompare(square, "opacity", 0.6)
            clickedSpy.clear()
        }

        function test_sizeFollowsWindow_data() {
            return [
                { tag: "800 x 600", width: 800, height: 600, side: 120 },
                { tag: "300 x 200: at least 64", width: 300, height: 200, side: 64 },
                { tag: "2000 x 1500: at most 256", width: 2000, height: 1500, side: 256 },
            ]
        }

        function test_sizeFollowsWindow(data) {
            root.width = data.width
            root.height = data.height
            compare(square.width, data.side)
            compare(square.height, data.side)
            compare(square.x, (data.width - data.side) / 2)
            compare(square.y, (data.height - data.side) / 2)
        }

        function test_startsShownAtSixTenths() {
            verify(square.visible)
            compare(square.opacity, 0.6)
            compare(square.scale, 1.0)
        }

        function test_fadeOutEndsHidden() {
            button.fadeOut()
            verify(square.visible)
            tryCompare(square, "visible", false, 1000)
            compare(square.opacity, 0)
        }

        function test_showingDuringFadeOutEndsHidden() {
            button.fadeOut()
            tryVerify(() => square.opacity < 0.5, 1000)
            button.fadeIn()
            tryCompare(square, "visible", false, 1000)
        }

        function test_hidingDuringFadeInEndsHidden() {
            button.fadeOut()
            tryCompare(square, "visible", false, 1000)
            button.fadeIn()
            verify(square.visible)
            button.fadeOut()
            tryCompare(square, "visible", false, 1000)
            compare(square.opacity, 0)
        }

        function test_clickZoomsAndEndsHiddenAtScaleOne() {
            mouseClick(square)
            compare(clickedSpy.count, 1)
            tryVerify(() => square.scale > 1.0, 500)
            tryCompare(square, "visible", false, 1000)
            compare(square.scale, 1.0)
        }
    }
}
