import QtQuick
import QtTest
import Tessaview

Item {
    id: root
    width: 800
    height: 600

    ManagerStandIn {
        id: standIn
    }

    MessageArea {
        id: box
        managerObject: standIn
    }

    MessageArea {
        id: untouched
    }

    TestCase {
        name: "MessageArea"
        when: windowShown

        function init() {
            root.width = 800
            standIn.calls = []
            box.callbackFunctionName = ""
        }

        function cleanup() {
            if (box.visible)
                box.hide()
            tryCompare(box, "visible", false)
        }

        function showAndWait(text, type) {
            box.show(text, type)
            tryCompare(box, "opacity", 1.0)
        }

        function test_startsHidden() {
            compare(untouched.visible, false)
            compare(untouched.opacity, 0.0)
            compare(untouched.type, "info")
            compare(findChild(untouched, "messageAreaText").text, "No message")
        }

        function test_iconByType_data() {
            return [
                { tag: "info", type: "info", icon: "qrc:/images/info.svg" },
                { tag: "caution", type: "caution", icon: "qrc:/images/caution2.svg" },
                { tag: "any other word", type: "warning", icon: "qrc:/images/caution2.svg" },
            ]
        }

        function test_iconByType(data) {
            showAndWait("Disk is full", data.type)
            compare(findChild(box, "messageAreaIcon").source, data.icon)
            compare(findChild(box, "messageAreaText").text, "Disk is full")
        }

        function test_secondMessageReplacesWithoutNewFade() {
            showAndWait("First", "info")
            box.show("Second", "caution")
            compare(box.opacity, 1.0)
            compare(findChild(box, "messageAreaText").text, "Second")
            compare(findChild(box, "messageAreaIcon").source, "qrc:/images/caution2.svg")
        }

        function test_okFadesOutAndCallsBack() {
            box.callbackFunctionName = "afterMessage"
            showAndWait("Saved", "info")
            mouseClick(findChild(box, "messageAreaButton"))
            compare(standIn.calls, ["callFunctionByName(afterMessage)"])
            verify(box.visible)
            tryCompare(box, "visible", false, 1000)
            compare(box.opacity, 0.0)
        }

        function test_messageDuringFadeOutIsShown() {
            showAndWait("Old", "info")
            mouseClick(findChild(box, "messageAreaButton"))
            tryVerify(() => box.opacity < 0.9, 1000)
            verify(box.visible)
            box.show("New", "caution")
            tryCompare(box, "opacity", 1.0, 1000)
            // Past the end of the fade-out that was cut short.
            wait(400)
            verify(box.visible)
            compare(box.opacity, 1.0)
            compare(findChild(box, "messageAreaText").text, "New")
        }

        function test_columnWidth_data() {
            const longText = "The content folder cannot be read: the disk holding it is not"
                       + " mounted or the folder was removed while the player was running."
            return [
                { tag: "window 479 wide: as wide as the window", window: 479, text: "Hi", width: 459 },
                { tag: "window 480 wide: short text", window: 480, text: "Hi", width: 320 },
                { tag: "window 480 wide: long text", window: 480, text: longText, width: 480 },
                { tag: "window 800 wide: long text", window: 800, text: longText, width: 480 },
                { tag: "window 200 wide", window: 200, text: longText, width: 180 },
            ]
        }

        function test_columnWidth(data) {
            root.width = data.window
            showAndWait(data.text, "info")
            compare(findChild(box, "messageColumn").width, data.width)
        }

        function test_mediumTextTakesItsOwnWidth() {
            showAndWait("The schedule file was read again after it was changed.", "info")
            const text = findChild(box, "messageAreaText")
            const column = findChild(box, "messageColumn")
            verify(column.width > 320 && column.width < 480, "width " + column.width)
            compare(text.lineCount, 1)
        }
    }
}
