import QtQuick
import QtTest
import "../subwindowmanager"

// The panel in a stand-in of the Window page, driving real sub-window players on the monitors
// LEFT (0, 0, 1920, 1080) and RIGHT (1920, 0, 1920, 1080). The rows (see the test's main):
// Lobby WID000000011 at (100, 100, 640, 360), started by hand; Hall WID000000012 at
// (2020, 100, 640, 360), auto start. The tests run in order on the same two players. Names and
// auto start, which this process writes into a running sub window's row, come after the window
// changes: the sub window re-reads its whole row then, and would undo a change of its window
// that it has not saved yet.
SubWindowPage {
    id: subWindowPage

    SubWindowTestCase {
        id: testCase

        readonly property string lobby: "WID000000011"
        readonly property string hall: "WID000000012"
        // A player takes seconds to start or quit on a loaded machine.
        readonly property int playerTimeout: 60000
        readonly property int windowTimeout: 20000

        function windowOf(wid) {
            const rect = testHelper.windowGeometry(wid)
            return [rect.x, rect.y, rect.width, rect.height]
        }

        function rowRectOf(wid) {
            const rect = testHelper.windows(wid).Rect
            return [rect.x, rect.y, rect.width, rect.height]
        }

        // Waits for the X server to show the player's window at expected, then compares the
        // value that ended the wait (a lookup can miss the window once on a loaded machine), so
        // that a failure names where the window is instead.
        function waitForWindow(wid, expected) {
            const wanted = JSON.stringify(expected)
            let seen = windowOf(wid)
            for (let waited = 0; waited < windowTimeout && JSON.stringify(seen) !== wanted;
                 waited += 100) {
                wait(100)
                seen = windowOf(wid)
            }
            compare(seen, expected, wid)
        }

        function waitForRow(wid, key, expected) {
            tryVerify(() => JSON.stringify(testHelper.windows(wid)[key])
                      === JSON.stringify(expected), windowTimeout,
                      wid + " " + key + " " + JSON.stringify(expected))
        }

        // A player can take the X focus, when it appears or changes its state, and the panel's
        // window loses its focused item with it; keys need both back.
        function activatePanelWindow() {
            const window = subWindowPage.Window.window
            window.requestActivate()
            tryVerify(() => window.active, 5000)
        }

        function isNotRunning(wid) {
            return !testHelper.serverAnswers(wid) && testHelper.processOf(wid) === 0
        }

        name: "SubWindowReal"
        page: subWindowPage

        function test_01_cardsShowBothPlayersRunning() {
            mouseClick(page.expander)
            tryCompare(subWindowItemModel, "itemCount", 2, 5000)
            tryVerify(() => card(0) !== null && card(1) !== null)
            compare(control(0, "configNameLabel").text, "Lobby")
            compare(control(1, "configNameLabel").text, "Hall")

            // As the main window does when it starts: Hall has auto start, Lobby has not.
            windowManager.startSubWindowProcesses()
            tryCompare(card(1), "isRunning", true, playerTimeout)
            compare(card(0).isRunning, false)

            const button = startStopButtonOf(0)
            compare(button.text, "Start")
            mouseClick(button)
            compare(button.enabled, false)
            tryCompare(card(0), "isRunning", true, playerTimeout)
            tryCompare(button, "enabled", true, windowTimeout)
            compare(button.text, "Quit")
            card(0).editMode = false

            verify(testHelper.serverAnswers(lobby))
            verify(testHelper.serverAnswers(hall))
            waitForWindow(lobby, [100, 100, 640, 360])
            waitForWindow(hall, [2020, 100, 640, 360])
            activatePanelWindow()
        }

        function test_02_windowStateReachesRunningWindow() {
            editCard(0)
            const combo = control(0, "windowStateComboBox")
            const steps = [
                {key: Qt.Key_Down, text: "Full Screen", state: 4, window: [0, 0, 1920, 1080]},
                {key: Qt.Key_Down, text: "Maximized", state: 2, window: [0, 0, 1920, 1080]},
                {key: Qt.Key_Up, text: "Full Screen", state: 4, window: [0, 0, 1920, 1080]},
                {key: Qt.Key_Up, text: "Normal", state: 0, window: [100, 100, 640, 360]},
            ]
            for (const step of steps) {
                activatePanelWindow()
                combo.forceActiveFocus()
                keyClick(step.key)
                compare(combo.currentText, step.text)
                compare(roleOf(0, windowStateRole), step.state)
                waitForWindow(lobby, step.window)
                compare(combo.currentText, step.text)
                waitForRow(lobby, "State", step.state)
            }
            // A full-screen or maximised window never overwrites the normal rectangle.
            compare(rowRectOf(lobby), [100, 100, 640, 360])
            waitForWindow(hall, [2020, 100, 640, 360])
        }

        function test_03_pinningReachesRunningWindow() {
            editCard(0)
            const pinned = control(0, "windowPinningCheckBox")
            mouseClick(pinned)
            compare(roleOf(0, windowPinningRole), true)
            compare(control(0, "leftSpinBox").enabled, false)
            waitForRow(lobby, "WindowPinning", true)
            // Only the running player can record where its window and monitor are.
            waitForRow(lobby, "PinnedWindow", {
                           MonitorDpi: 96,
                           MonitorRect: {height: 1080, width: 1920, x: 0, y: 0},
                           WindowRect: {height: 360, width: 640, x: 100, y: 100}
                       })

            mouseClick(pinned)
            compare(roleOf(0, windowPinningRole), false)
            compare(control(0, "leftSpinBox").enabled, true)
            waitForRow(lobby, "WindowPinning", false)
        }

        function test_04_typedRectangleMovesRunningWindow() {
            activatePanelWindow()
            editCard(0)
            typeInto(control(0, "leftSpinBox"), "300")
            typeInto(control(0, "topSpinBox"), "200")
            typeInto(control(0, "widthSpinBox"), "800")
            typeInto(control(0, "heightSpinBox"), "450")
            compareRect(roleOf(0, windowRectRole), [300, 200, 800, 450])
            waitForWindow(lobby, [300, 200, 800, 450])
            tryVerify(() => JSON.stringify(rowRectOf(lobby)) === "[300,200,800,450]", windowTimeout)
            waitForWindow(hall, [2020, 100, 640, 360])
        }

        function test_05_monitorSubmenuMovesWindowToOtherMonitor() {
            activatePanelWindow()
            card(0).editMode = false
            const menu = control(0, "contextMenu")
            mouseClick(card(0), 4, 4, Qt.RightButton)
            tryCompare(menu, "opened", true)
            compare(menu.count, 3)
            const monitors = menu.subMenu
            verify(monitors)
            for (let entry = 0; entry < 3 && menu.currentIndex !== 2; ++entry)
                keyClick(Qt.Key_Down)
            compare(menu.currentIndex, 2)
            keyClick(Qt.Key_Right)
            tryCompare(monitors, "opened", true)
            compare(monitors.itemAt(0).text, "This Monitor\n (0, 0) (1920x1080)")
            compare(monitors.itemAt(1).text, "RIGHT\n (1920, 0) (1920x1080)")
            keyClick(Qt.Key_Down)
            compare(monitors.currentIndex, 1)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "visible", false)

            // Centred on RIGHT at its size.
            waitForWindow(lobby, [2480, 315, 800, 450])
            tryVerify(() => JSON.stringify(rowRectOf(lobby)) === "[2480,315,800,450]", windowTimeout)
        }

        function test_06_renameRefusesClashAndStoresFreeName_data() {
            return [
                {tag: "another sub window's name", name: "Hall"},
                {tag: "the main window's name", name: "Main"},
            ]
        }

        function test_06_renameRefusesClashAndStoresFreeName(data) {
            activatePanelWindow()
            editCard(0)
            const field = control(0, "subWindowNameInputField")
            const toolTip = control(0, "subWindowNameInputFieldToolTip")
            field.forceActiveFocus()
            field.selectAll()
            typeText(data.name)
            keyClick(Qt.Key_Return)
            tryCompare(toolTip, "visible", true)
            compare(toolTip.text, "This name is already used.")
            compare(roleOf(0, windowNameRole), "Lobby")
            compare(testHelper.column(lobby, "Name"), "Lobby")

            field.selectAll()
            typeText("Lobby Front")
            tryCompare(toolTip, "visible", false)
            keyClick(Qt.Key_Return)
            compare(roleOf(0, windowNameRole), "Lobby Front")
            compare(testHelper.column(lobby, "Name"), "Lobby Front")

            // Back for the next row of the table.
            field.selectAll()
            typeText("Lobby")
            keyClick(Qt.Key_Return)
            compare(testHelper.column(lobby, "Name"), "Lobby")
        }

        function test_07_autoStartIsStored() {
            editCard(0)
            const autoStart = control(0, "autoStartCheckBox")
            mouseClick(autoStart)
            compare(roleOf(0, autoStartRole), true)
            compare(testHelper.column(lobby, "AutoStart"), 1)
            mouseClick(autoStart)
            compare(roleOf(0, autoStartRole), false)
            compare(testHelper.column(lobby, "AutoStart"), 0)
            compare(testHelper.column(hall, "AutoStart"), 1)
            verify(control(1, "autoStartCheckBox").checked)
        }

        function test_08_quitStartAndDeleteAfterStop() {
            const button = startStopButtonOf(0)
            compare(button.text, "Quit")
            mouseClick(button)
            compare(button.enabled, false)
            tryCompare(card(0), "isRunning", false, playerTimeout)
            tryCompare(button, "enabled", true, windowTimeout)
            compare(button.text, "Start")
            tryVerify(() => isNotRunning(lobby), playerTimeout)

            // The player comes back where it was last.
            mouseClick(button)
            tryCompare(card(0), "isRunning", true, playerTimeout)
            tryCompare(button, "enabled", true, windowTimeout)
            compare(button.text, "Quit")
            verify(testHelper.serverAnswers(lobby))
            waitForWindow(lobby, [2480, 315, 800, 450])

            // Hall still runs: it is stopped first, then its card and row go.
            verify(card(1).isRunning)
            editCard(1)
            mouseClick(control(1, "deleteButton"))
            tryCompare(subWindowItemModel, "itemCount", 1, playerTimeout)
            tryVerify(() => isNotRunning(hall), playerTimeout)
            compare(testHelper.column(hall, "Id"), undefined)
            compare(control(0, "configNameLabel").text, "Lobby")
            verify(card(0).isRunning)
        }
    }
}
