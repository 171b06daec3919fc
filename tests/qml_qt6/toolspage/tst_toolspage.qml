import QtQuick
import QtTest
import "../config"

PanelScene {
    id: scene

    TextEdit {
        id: clipboardProbe
    }

    TestCase {
        id: test
        name: "ToolsPage"
        when: windowShown

        readonly property string standins:
            Qt.resolvedUrl("../config/launch-standins").toString().replace(/^file:\/\//, "")
        // A folder without any of the companion programs.
        readonly property string noPrograms:
            Qt.resolvedUrl(".").toString().replace(/^file:\/\//, "")

        function child(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function init() {
            scene.width = 800
            manager.reset()
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            child("categoryListView").currentIndex = 0
            child("categoryListView").currentIndex = 5
            tryCompare(child("configPageTools"), "opacity", 1)
        }

        function cleanup() {
            manager.setProgramFolders("")
        }

        function test_processMonitorStartsAskedToShowItsWindow() {
            const button = child("openProcMonButton")
            tryVerify(() => button.activeFocus)
            mouseClick(button)
            tryVerify(() => manager.launches().indexOf("TvwKeeper -sw") >= 0, 5000)
            verify(button.enabled)
            compare(manager.lastMessage, "")
        }

        function test_schedulerMessageUntilTheProgramStarts() {
            const button = child("openSchudulerButton")
            const area = child("schedulerNotFoundLabelArea")
            const label = findChild(area, "messageLabel")

            manager.setProgramFolders(noPrograms)
            mouseClick(button)
            verify(area.isShown)
            tryCompare(label, "text",
                       "Tessaview Scheduler not found. Please check if it is installed.")
            tryCompare(label, "opacity", 1)

            // A second failure fades the message out and in again.
            mouseClick(button)
            verify(area.isShown)
            tryVerify(() => label.opacity < 1)
            tryCompare(label, "opacity", 1)

            manager.setProgramFolders(standins)
            mouseClick(button)
            verify(!area.isShown)
            tryCompare(label, "text", "")
            tryVerify(() => manager.launches().indexOf("TessaviewScd") >= 0, 5000)
        }

        function test_messageSitsBesideOrUnderTheButton_data() {
            return [
                { tag: "wide", width: 800, row: 0 },
                { tag: "narrow", width: 700, row: 1 },
            ]
        }

        function test_messageSitsBesideOrUnderTheButton(data) {
            scene.width = data.width
            const button = child("openSchudulerButton")
            const area = child("schedulerNotFoundLabelArea")
            manager.setProgramFolders(noPrograms)
            mouseClick(button)
            tryVerify(() => area.height > 0)
            compare(area.isNextRow(), data.row === 1)
            if (data.row === 1)
                tryVerify(() => area.y >= button.y + button.height && area.x === button.x)
            else
                tryVerify(() => area.x >= button.x + button.width)
        }

        function test_clearClipboardIsHiddenUntilHovered() {
            clipboardProbe.text = "copied"
            clipboardProbe.selectAll()
            clipboardProbe.copy()
            verify(clipboardProbe.canPaste)

            const button = child("clearClipboardButton")
            compare(button.opacity, 0)
            mouseMove(button)
            tryCompare(button, "opacity", 1)
            mouseMove(child("openProcMonButton"))
            tryCompare(button, "opacity", 0)

            mouseClick(button)
            tryVerify(() => !clipboardProbe.canPaste)
        }
    }
}
