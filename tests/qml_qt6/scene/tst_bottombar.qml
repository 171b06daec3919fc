import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

Pane {
    id: root
    width: 800
    height: 600
    padding: 0

    BottomBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 32
        tintColor: "#55000033"
        borderColor: "#ccffffff"
    }

    TestCase {
        name: "BottomBar"
        when: windowShown

        property var leftHandle: findChild(bar, "bottomLeftResizingHandle")
        property var rightHandle: findChild(bar, "bottomRightResizingHandle")
        property var middleHandle: findChild(bar, "bottomMovingHandle")

        function init() {
            bar.pinned = false
            bar.mediaPath = ""
            bar.state = "shown"
            tryCompare(bar, "y", 600 - 32, 1000)
            mouseMove(root, 400, 300)
        }

        // Native code places each handle at its own x and the bar's y.
        function test_handlesLayout_data() {
            return [
                { tag: "800 wide", width: 800 },
                { tag: "resized to 500", width: 500 },
            ]
        }

        function test_handlesLayout(data) {
            root.width = data.width
            for (const handle of [leftHandle, middleHandle, rightHandle]) {
                compare(handle.parent === bar || handle.parent === bar.contentItem, true)
                compare(handle.y, 0)
                compare(handle.height, 32)
            }
            compare(leftHandle.x, 0)
            compare(leftHandle.width, 32)
            compare(rightHandle.x, data.width - 32)
            compare(rightHandle.width, 32)
            compare(middleHandle.x, 32)
            compare(middleHandle.width, data.width - 64)
            root.width = 800
        }

        function test_states() {
            compare(bar.state, "shown")
            compare(bar.y, 568)
            bar.state = "hidden"
            tryCompare(bar, "y", 600, 1000)
            bar.state = "shown"
            tryCompare(bar, "y", 568, 1000)
        }

        function test_cursorOnEntry_data() {
            return [
                { tag: "left", handle: "bottomLeftResizingHandle", pinned: false,
                  shape: Qt.SizeBDiagCursor },
                { tag: "right", handle: "bottomRightResizingHandle", pinned: false,
                  shape: Qt.SizeFDiagCursor },
                { tag: "left pinned", handle: "bottomLeftResizingHandle", pinned: true,
                  shape: Qt.ArrowCursor },
                { tag: "right pinned", handle: "bottomRightResizingHandle", pinned: true,
                  shape: Qt.ArrowCursor },
            ]
        }

        function test_cursorOnEntry(data) {
            bar.pinned = data.pinned
            const handle = findChild(bar, data.handle)
            const area = findChild(handle, "handleArea")
            mouseMove(handle, 16, 16)
            tryCompare(area, "containsMouse", true)
            compare(area.cursorShape, data.shape)
        }

        function test_pinningWhileInsideKeepsShapeUntilReentry() {
            const area = findChild(leftHandle, "handleArea")
            mouseMove(leftHandle, 16, 16)
            tryCompare(area, "containsMouse", true)
            bar.pinned = true
            compare(area.cursorShape, Qt.SizeBDiagCursor)
            mouseMove(root, 400, 300)
            tryCompare(area, "containsMouse", false)
            mouseMove(leftHandle, 16, 16)
            tryCompare(area, "containsMouse", true)
            compare(area.cursorShape, Qt.ArrowCursor)
        }

        function test_texts() {
            const path = findChild(bar, "mediaPathText")
            const company = findChild(bar, "footerCompanyLink")
            compare(path.text, "")
            compare(company.text, "Morlande Inc.")
            bar.mediaPath = "/srv/signage/" + "very long folder name/".repeat(20) + "lobby.png"
            verify(path.truncated)
            compare(company.width, company.implicitWidth)
            compare(path.x + path.width, company.x)
            bar.mediaPath = "/srv/signage/lobby.png"
            verify(!path.truncated)
        }

        function test_handlesPaintTheirTriangles() {
            waitForRendering(bar)
            const image = grabImage(bar)
            // Inside the triangle next to the right angle: tinted; across the diagonal: not.
            const inLeft = image.pixel(4, 28)
            const outLeft = image.pixel(28, 6)
            verify(!Qt.colorEqual(inLeft, outLeft), inLeft + " " + outLeft)
            const inRight = image.pixel(800 - 5, 28)
            const outRight = image.pixel(800 - 29, 6)
            verify(!Qt.colorEqual(inRight, outRight), inRight + " " + outRight)
            compare(image.pixel(4, 28), image.pixel(800 - 5, 28))
        }
    }
}
