import QtQuick
import QtTest
import Tessaview

// The panel in a stand-in of the Window page, driving stand-in sub-window processes.
// The rows (see the test's main): Lobby WID000000011 at (0, 0, 640, 360), not pinned, no auto
// start; Hall WID000000012 named "Hall <b>East</b>" at (100, 50, 640, 360), maximized,
// pinned, auto start. The tests run in order on the same two sub windows.
SubWindowPage {
    id: subWindowPage

    SignalSpy {
        id: rectSpy
        target: windowManager
        signalName: "sendCommandSetRect"
    }
    SignalSpy {
        id: stateSpy
        target: windowManager
        signalName: "sendCommandSetWindowState"
    }
    SignalSpy {
        id: pinningSpy
        target: windowManager
        signalName: "sendCommandSetWindowPinning"
    }

    SubWindowTestCase {
        id: testCase

        readonly property string lobby: "WID000000011"
        readonly property string hall: "WID000000012"

        function commandsOf(prefix) {
            return testHelper.standinLines().filter(line => line.startsWith(prefix))
        }

        function clearSpies() {
            rectSpy.clear()
            stateSpy.clear()
            pinningSpy.clear()
        }

        name: "SubWindowManager"
        page: subWindowPage

        function cleanupTestCase() {
            testHelper.killStandins()
        }

        function test_01_cardsShowBothSubWindowsRunning() {
            compare(page.panel.state, "hidden")
            mouseClick(page.expander)
            compare(page.panel.state, "shown")
            tryCompare(subWindowItemModel, "itemCount", 2, 5000)
            tryVerify(() => card(0) !== null && card(1) !== null)
            compare(findChild(page.panel, "numberOfWindowsLabel").text,
                    "Number of Sub Windows: <b>2</b>")

            for (const row of [0, 1]) {
                const button = startStopButtonOf(row)
                compare(button.text, "Start")
                mouseClick(button)
                compare(button.enabled, false)
                tryCompare(card(row), "isRunning", true, 10000)
                tryCompare(button, "enabled", true, 5000)
                compare(button.text, "Quit")
                card(row).editMode = false
            }
            verify(testHelper.serverAnswers(lobby))
            verify(testHelper.serverAnswers(hall))

            // Names are shown as they are stored, markup and all.
            const hallName = control(1, "configNameLabel")
            compare(hallName.textFormat, Text.PlainText)
            compare(hallName.text, "Hall <b>East</b>")
            compare(control(1, "configIdLabel").text, "ID: WID000000012")
            compare(findChild(card(1), "stateLabel").text, "Maximized")
            compare(control(1, "windowPinningCheckBox").checked, true)
            compare(control(1, "autoStartCheckBox").checked, true)

            // Creating the cards of a pinned, auto-starting sub window applied nothing.
            compare(rectSpy.count + stateSpy.count + pinningSpy.count, 0)
            compare(commandsOf("SET_"), [])
        }

        function test_02_firstEditOfSpinBoxAtZeroIsApplied() {
            clearSpies()
            editCard(0)
            const left = control(0, "leftSpinBox")
            const top = control(0, "topSpinBox")
            const width = control(0, "widthSpinBox")
            const height = control(0, "heightSpinBox")
            compare(left.value, 0)
            compare(top.value, 0)

            left.contentItem.forceActiveFocus()
            keyClick(Qt.Key_Up)
            typeInto(top, "30")
            typeInto(width, "800")
            height.contentItem.forceActiveFocus()
            keyClick(Qt.Key_Down)

            compare(rectSpy.count, 4)
            compareRect(roleOf(0, windowRectRole), [1, 30, 800, 359])
            for (const line of ["SET_RECT 1,0,640,360", "SET_RECT 1,30,640,360",
                                "SET_RECT 1,30,800,360", "SET_RECT 1,30,800,359"]) {
                tryVerify(() => commandsOf("SET_RECT").includes(line), 5000, line)
            }
        }

        function test_03_modelUpdatesApplyNothing() {
            clearSpies()
            const linesBefore = testHelper.standinLines().length
            subWindowItemModel.setData(0, "windowRect", Qt.rect(5, 6, 700, 500))
            subWindowItemModel.setData(0, "windowState", 2)
            subWindowItemModel.setData(0, "windowPinning", true)
            subWindowItemModel.setData(0, "autoStart", true)

            compare(control(0, "leftSpinBox").value, 5)
            compare(control(0, "heightSpinBox").value, 500)
            compare(control(0, "windowStateComboBox").currentIndex, 2)
            compare(control(0, "windowPinningCheckBox").checked, true)
            compare(control(0, "autoStartCheckBox").checked, true)
            wait(300)
            compare(rectSpy.count + stateSpy.count + pinningSpy.count, 0)
            compare(testHelper.column(lobby, "AutoStart"), 0)
            compare(testHelper.standinLines().length, linesBefore)

            subWindowItemModel.setData(0, "windowPinning", false)
            subWindowItemModel.setData(0, "autoStart", false)
            subWindowItemModel.setData(0, "windowState", 0)
            compare(rectSpy.count + stateSpy.count + pinningSpy.count, 0)
        }

        function test_04_renameRejectsClashAndStoresFreeName() {
            editCard(0)
            const field = control(0, "subWindowNameInputField")
            const toolTip = control(0, "subWindowNameInputFieldToolTip")
            const cases = [
                {name: "Hall <b>East</b>", message: "This name is already used."},
                {name: "", message: "The name cannot be empty."},
            ]
            for (const rejected of cases) {
                field.forceActiveFocus()
                field.text = rejected.name
                keyClick(Qt.Key_Return)
                tryCompare(toolTip, "visible", true)
                compare(toolTip.text, rejected.message)
                verify(field.activeFocus)
                compare(field.text, rejected.name)
                compare(roleOf(0, windowNameRole), "Lobby")
                compare(testHelper.column(lobby, "Name"), "Lobby")
                keyClick(Qt.Key_X)
                tryCompare(toolTip, "visible", false)
            }

            field.text = "Lobby <i>Front</i>"
            keyClick(Qt.Key_Return)
            compare(toolTip.visible, false)
            compare(roleOf(0, windowNameRole), "Lobby <i>Front</i>")
            compare(testHelper.column(lobby, "Name"), "Lobby <i>Front</i>")
            mouseClick(control(0, "exitButton"))
            compare(card(0).editMode, false)
            compare(control(0, "configNameLabel").text, "Lobby <i>Front</i>")
        }

        function test_05_stateAndPinningReachRunningWindow() {
            clearSpies()
            editCard(0)
            const combo = control(0, "windowStateComboBox")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(roleOf(0, windowStateRole), 4)
            compare(stateSpy.count, 1)
            tryVerify(() => commandsOf("SET_WINDOWSTATE").includes("SET_WINDOWSTATE 4"), 5000)

            const pinned = control(0, "windowPinningCheckBox")
            mouseClick(pinned)
            compare(roleOf(0, windowPinningRole), true)
            compare(control(0, "leftSpinBox").enabled, false)
            tryVerify(() => commandsOf("SET_WINDOWPINNING").includes("SET_WINDOWPINNING 1"), 5000)
            mouseClick(pinned)
            compare(roleOf(0, windowPinningRole), false)
            compare(control(0, "leftSpinBox").enabled, true)
            tryVerify(() => commandsOf("SET_WINDOWPINNING").includes("SET_WINDOWPINNING 0"), 5000)
            compare(pinningSpy.count, 2)

            mouseClick(control(0, "autoStartCheckBox"))
            compare(roleOf(0, autoStartRole), true)
            compare(testHelper.column(lobby, "AutoStart"), 1)
            compare(rectSpy.count, 0)
        }

        function test_06_monitorSubmenuLooksAtSubWindowRect() {
            card(1).editMode = false
            const menu = control(1, "contextMenu")
            mouseClick(card(1), 4, 4, Qt.RightButton)
            tryCompare(menu, "opened", true)
            compare(menu.count, 3)
            compare(menu.subMenu.windowId, hall)
            compareRect(menu.subMenu.windowRect, [100, 50, 640, 360])
            menu.close()
            tryCompare(menu, "visible", false)
            compare(menu.subMenu, null)
            compare(menu.count, 2)
        }

        function test_07_stopStartAndDeleteAfterStop() {
            const button = startStopButtonOf(0)
            compare(button.text, "Quit")
            mouseClick(button)
            compare(button.enabled, false)
            tryCompare(card(0), "isRunning", false, 10000)
            tryCompare(button, "enabled", true, 5000)
            compare(button.text, "Start")
            verify(!testHelper.serverAnswers(lobby))

            mouseClick(button)
            tryCompare(card(0), "isRunning", true, 10000)
            tryCompare(button, "enabled", true, 5000)
            compare(button.text, "Quit")

            // Hall still runs: it is stopped first, then its rows go.
            verify(card(1).isRunning)
            editCard(1)
            mouseClick(control(1, "deleteButton"))
            tryCompare(subWindowItemModel, "itemCount", 1, 10000)
            verify(!testHelper.serverAnswers(hall))
            compare(testHelper.column(hall, "Id"), undefined)
            compare(roleOf(0, runningRole), true)
        }

        function test_08_requestEndsOnItsOutcomeInAnyOrder_data() {
            return [
                {tag: "stop, then a failed poll", request: "stop", events: ["failed"], ends: true},
                {tag: "stop, then the row stops", request: "stop", events: ["stopped"], ends: true},
                {tag: "stop, then a poll that answers", request: "stop", events: ["answered"],
                    ends: true},
                {tag: "stop refused", request: "stop", events: ["stopFailed"], ends: true},
                {tag: "start, then a failed poll", request: "start", events: ["failed"],
                    ends: false},
                {tag: "start, then the row runs", request: "start", events: ["running"],
                    ends: true},
                {tag: "start, then a poll that answers", request: "start", events: ["answered"],
                    ends: true},
                {tag: "start failed", request: "start", events: ["startFailed"], ends: true},
                {tag: "start, then another window's news", request: "start",
                    events: ["otherAnswered", "otherStartFailed"], ends: false},
                {tag: "stop, then another window's news", request: "stop",
                    events: ["otherFailed", "otherStopFailed"], ends: false},
            ]
        }

        function test_08_requestEndsOnItsOutcomeInAnyOrder(data) {
            // Polling paused: only the events below reach the card.
            if (page.expander.expanded) {
                mouseClick(page.expander)
                wait(500)
            }
            const other = "WID000000099"
            const happen = {
                failed: () => windowManager.windowProcessConnectionFailed(lobby),
                answered: () => windowManager.windowProcessConnectionSucceed(lobby),
                startFailed: () => windowManager.failedToStartWindowProcess(lobby),
                stopFailed: () => windowManager.failedToStopWindowProcess(lobby),
                stopped: () => subWindowItemModel.setData(0, "running", false),
                running: () => subWindowItemModel.setData(0, "running", true),
                otherAnswered: () => windowManager.windowProcessConnectionSucceed(other),
                otherFailed: () => windowManager.windowProcessConnectionFailed(other),
                otherStartFailed: () => windowManager.failedToStartWindowProcess(other),
                otherStopFailed: () => windowManager.failedToStopWindowProcess(other),
            }
            const button = control(0, "startStopButton")
            subWindowItemModel.setData(0, "running", data.request === "stop")
            button.request = data.request
            compare(button.enabled, false)
            compare(findChild(card(0), "startStopMenuItem").enabled, false)
            for (const event of data.events)
                happen[event]()
            compare(button.enabled, data.ends)
            compare(findChild(card(0), "startStopMenuItem").enabled, data.ends)
            button.request = ""
        }

        function test_09_floatingHeaderFollowsScrolling() {
            if (!page.expander.expanded)
                mouseClick(page.expander)
            const header = findChild(page.toolLayer, "subWindowToolArea")
            verify(header)
            const rowY = findChild(page.panel, "numberOfWindowsLabel").parent
                .mapToItem(page.flickable.contentItem, 0, 0).y
            page.flickable.contentY = rowY + 6
            compare(header.visible, false)
            page.flickable.contentY = rowY + 7
            compare(header.visible, true)
            compare(header.opacity, 1)
            page.pageWindow.opacity = 0.5
            compare(header.visible, false)
            page.pageWindow.opacity = 1
            compare(header.visible, true)
            page.flickable.contentY = 0
            compare(header.visible, false)
        }

        function test_10_plusButtonAddsCardInEditModeWithFocus() {
            tryCompare(page.panel, "opacity", 1)
            tryCompare(windowManager, "loading", false, 5000)
            const count = subWindowItemModel.itemCount
            mouseClick(findChild(page.panel, "buttonAddSubWindow"))
            tryCompare(subWindowItemModel, "itemCount", count + 1, 5000)
            tryVerify(() => listView.currentIndex === count && card(count) !== null, 5000)
            compare(card(count).editMode, true)
            compare(card(count).isFocus, true)
        }

        function test_11_pressOnPageFinishesPendingEdit() {
            editCard(0)
            const field = control(0, "subWindowNameInputField")
            field.forceActiveFocus()
            field.text = "Lobby Back"
            page.panel.onBackgroundPressed()
            verify(control(0, "windowStateComboBox").activeFocus)
            compare(roleOf(0, windowNameRole), "Lobby Back")
            compare(testHelper.column(lobby, "Name"), "Lobby Back")

            const width = control(0, "widthSpinBox")
            width.contentItem.forceActiveFocus()
            width.contentItem.selectAll()
            keyClick("7")
            keyClick("0")
            keyClick("0")
            page.panel.onBackgroundPressed()
            verify(control(0, "windowPinningCheckBox").activeFocus)
            compare(roleOf(0, windowRectRole).width, 700)
        }
    }
}
