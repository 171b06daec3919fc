import QtQuick

// Takes the application manager's place in the scene's parts and records what they ask
// of it, in order, as "name(argument)" texts.
QtObject {
    property var calls: []
    property int windowState: Qt.WindowNoState
    property int windowStates: Qt.WindowNoState
    property string currentMediaUri: ""
    property bool quitResult: true

    signal hideSplashScreen()
    signal showHideTopBottomBar(bool visiblity)

    function record(text) {
        calls = calls.concat([text])
    }

    function stopScreen(id) {
        record("stopScreen(" + id + ")")
    }

    function pauseScreen(id) {
        record("pauseScreen(" + id + ")")
    }

    function startScreen(id) {
        record("startScreen(" + id + ")")
    }

    function onTopBarShowing() {
        record("onTopBarShowing()")
    }

    function onTopBarHidden() {
        record("onTopBarHidden()")
    }

    function toggleWindowState() {
        record("toggleWindowState()")
    }

    function quitApp() {
        record("quitApp()")
        return quitResult
    }

    function callFunctionByName(name) {
        record("callFunctionByName(" + name + ")")
    }
}
