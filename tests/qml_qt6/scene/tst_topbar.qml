import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

Pane {
    id: root
    width: 800
    height: 600
    padding: 0

    ManagerStandIn {
        id: standIn
    }

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        managerObject: standIn
    }

    SignalSpy {
        id: quitSpy
        target: bar
        signalName: "quitRequested"
    }

    SignalSpy {
        id: settingsSpy
        target: bar
        signalName: "settingsRequested"
    }

    TestCase {
        name: "TopBar"
        when: windowShown

        function init() {
            bar.windowName = ""
            bar.pinned = false
            bar.showWindowState(Qt.WindowNoState)
            standIn.windowStates = Qt.WindowNoState
            standIn.quitResult = true
            standIn.calls = []
            quitSpy.clear()
            settingsSpy.clear()
        }

        function test_title_data() {
            return [
                { tag: "no name", name: "", title: "Tessaview" },
                { tag: "named window", name: "Lobby", title: "Tessaview - Lobby" },
            ]
        }

        function test_title(data) {
            bar.windowName = data.name
            compare(findChild(bar, "topBarTitle").text, data.title)
        }

        function test_pinIcon() {
            const pin = findChild(bar, "pinIcon")
            verify(!pin.visible)
            bar.pinned = true
            verify(pin.visible)
            compare(pin.width, bar.height)
            compare(findChild(bar, "pinIconImage").rotation, 30)
        }

        function test_heightIsTheCloseButtons() {
            verify(bar.height > 0)
            compare(bar.height, findChild(bar, "closeButton").height)
        }

        // Native code places the moving area at its own x and the bar's y.
        function test_movingAreaSpansTheBar() {
            const handle = findChild(bar, "topMovingHandle")
            const config = findChild(bar, "configButton")
            const settings = findChild(bar, "showSettingsButton")
            compare(handle.y, 0)
            compare(handle.height, bar.height)
            compare(handle.x, config.x + config.width)
            compare(handle.x + handle.width, settings.x)
            compare(handle.mapToItem(bar, 0, 0), Qt.point(handle.x, 0))
        }

        function test_buttonsChainFromTheRight() {
            const names = ["closeButton", "fullscreenButton", "maximizeButton",
                           "minimizeButton", "showSettingsButton"]
            let right = bar.width
            for (const name of names) {
                const button = findChild(bar, name)
                compare(button.x + button.width + (name === "showSettingsButton" ? 1 : 0), right,
                        name)
                right = button.x
            }
        }

        function test_windowStateButtons_data() {
            return [
                { tag: "normal", state: Qt.WindowNoState, full: "no_fullscreen", fullShown: true,
                  fullIcon: "qrc:/images/fullscreen.svg", max: "normalized", maxShown: true,
                  maxIcon: "qrc:/images/maximize.svg" },
                { tag: "minimized", state: Qt.WindowMinimized, full: "no_fullscreen",
                  fullShown: true, fullIcon: "qrc:/images/fullscreen.svg", max: "normalized",
                  maxShown: true, maxIcon: "qrc:/images/maximize.svg" },
                { tag: "maximized", state: Qt.WindowMaximized, full: "no_fullscreen",
                  fullShown: false, fullIcon: "qrc:/images/fullscreen.svg", max: "maximized",
                  maxShown: true, maxIcon: "qrc:/images/normalize.svg" },
                { tag: "full screen", state: Qt.WindowFullScreen, full: "fullscreen",
                  fullShown: true, fullIcon: "qrc:/images/exit_fullscreen.svg", max: "normalized",
                  maxShown: false, maxIcon: "qrc:/images/maximize.svg" },
            ]
        }

        function test_windowStateButtons(data) {
            bar.showWindowState(data.state)
            const full = findChild(bar, "fullscreenButton")
            const max = findChild(bar, "maximizeButton")
            compare(full.state, data.full)
            compare(full.visible, data.fullShown)
            compare(full.icon.source, data.fullIcon)
            compare(max.state, data.max)
            compare(max.visible, data.maxShown)
            compare(max.icon.source, data.maxIcon)
            verify(findChild(bar, "minimizeButton").visible)
        }

        function test_maximizedToFullScreenAndBack() {
            bar.showWindowState(Qt.WindowMaximized)
            bar.showWindowState(Qt.WindowFullScreen)
            compare(findChild(bar, "fullscreenButton").ToolTip.text, "Exit Full Screen Mode")
            verify(!findChild(bar, "maximizeButton").visible)
            bar.showWindowState(Qt.WindowNoState)
            verify(findChild(bar, "fullscreenButton").visible)
            verify(findChild(bar, "maximizeButton").visible)
            compare(findChild(bar, "maximizeButton").ToolTip.text, "Maximize")
        }

        function test_buttonsWriteWindowStates_data() {
            return [
                { tag: "full screen from normal", button: "fullscreenButton",
                  before: Qt.WindowNoState, after: Qt.WindowFullScreen },
                { tag: "full screen from maximized", button: "fullscreenButton",
                  before: Qt.WindowMaximized, after: Qt.WindowFullScreen },
                { tag: "leave full screen", button: "fullscreenButton",
                  before: Qt.WindowFullScreen, after: Qt.WindowNoState },
                { tag: "maximize", button: "maximizeButton", before: Qt.WindowNoState,
                  after: Qt.WindowMaximized },
                { tag: "normalize", button: "maximizeButton", before: Qt.WindowMaximized,
                  after: Qt.WindowNoState },
                { tag: "minimize keeps maximized", button: "minimizeButton",
                  before: Qt.WindowMaximized, after: Qt.WindowMaximized | Qt.WindowMinimized },
            ]
        }

        function test_buttonsWriteWindowStates(data) {
            standIn.windowStates = data.before
            mouseClick(findChild(bar, data.button))
            compare(standIn.windowStates, data.after)
        }

        function test_doubleClickOnMovingAreaToggles() {
            mouseDoubleClickSequence(findChild(bar, "topMovingHandle"))
            compare(standIn.calls, ["toggleWindowState()"])
        }

        function test_settingsButtons_data() {
            return [{ tag: "logo", button: "configButton" },
                    { tag: "gear", button: "showSettingsButton" }]
        }

        function test_settingsButtons(data) {
            mouseClick(findChild(bar, data.button))
            compare(settingsSpy.count, 1)
        }

        function test_close_data() {
            return [
                { tag: "orderly shutdown runs", result: true, quits: 0 },
                { tag: "shutdown refused: quit at once", result: false, quits: 1 },
            ]
        }

        function test_close(data) {
            standIn.quitResult = data.result
            mouseClick(findChild(bar, "closeButton"))
            compare(standIn.calls, [])
            tryCompare(standIn, "calls", ["quitApp()"])
            compare(quitSpy.count, data.quits)
        }

        // Playback pauses as the slide-in begins and starts when a slide-out has ended.
        function test_slidesDrivePlayback() {
            bar.state = "hidden"
            compare(standIn.calls, [])
            tryCompare(standIn, "calls", ["onTopBarHidden()"], 1000)
            compare(bar.y, -bar.height)
            bar.state = "shown"
            compare(standIn.calls, ["onTopBarHidden()", "onTopBarShowing()"])
            tryCompare(bar, "y", 0, 1000)
            wait(50)
            compare(standIn.calls, ["onTopBarHidden()", "onTopBarShowing()"])
        }
    }
}
