import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtMultimedia
import Tessaview

// The scene of every player window. Native code reaches it only through the objectNames
// below and the functions of rootContent; the scene reaches native code only through the
// context properties `manager` and `appconfig`, either of which may be missing.
Window {
    id: rootWindow

    readonly property var managerObject: typeof manager !== "undefined" ? manager : null
    readonly property var configObject: typeof appconfig !== "undefined" ? appconfig : null
    readonly property int theme: resolveTheme()

    // The window size at the last splash layout.
    property double lastWidth: 0
    property double lastHeight: 0
    // Whether the bars are still the ones shown at start-up, which the first item and a timer
    // hide; a press takes them over.
    property bool startUpBars: true

    function resolveTheme() {
        if (!configObject)
            return Universal.Dark
        if (configObject.themeStyle === 2)
            return systemPalette.text.r > 0.5 ? Universal.Dark : Universal.Light
        return configObject.themeStyle
    }

    function quitApp() {
        Qt.quit()
    }

    function showTopBottomBar() {
        rootPane.showTopBottomBar()
    }

    function hideTopBottomBar() {
        rootPane.hideTopBottomBar()
    }

    function hideStartUpBars() {
        if (startUpBars)
            rootPane.hideTopBottomBar()
    }

    function changeChildSizeAndPos(force) {
        if (!splashItem.visible)
            return
        if (width === lastWidth && height === lastHeight && !force)
            return
        lastWidth = width
        lastHeight = height
        splashItem.layOut(width, height)
    }

    function flagsFor(state) {
        if (state === Qt.WindowMaximized)
            managerObject.correctMaximizedWindow()
        return Qt.FramelessWindowHint | Qt.Window
    }

    objectName: "rootWindow"
    visible: true
    width: 800
    height: 600
    minimumWidth: 160
    minimumHeight: 96
    title: qsTr("Tessaview")
    flags: managerObject ? flagsFor(managerObject.windowState) : Qt.FramelessWindowHint | Qt.Window
    Universal.theme: theme

    onWidthChanged: changeChildSizeAndPos(false)
    onHeightChanged: changeChildSizeAndPos(false)
    onWindowStateChanged: windowState => {
        console.debug("WindowState:" + windowState + "  states:"
                      + (managerObject ? managerObject.windowStates : 0))
        topBar.showWindowState(windowState)
    }
    Component.onCompleted: {
        changeChildSizeAndPos(true)
        hideTopBottomAtFirst.start()
    }

    Binding {
        target: Utils
        property: "theme"
        value: rootWindow.theme
    }

    VideoOutput {
        id: globalVideoOutput
        anchors.fill: parent
        visible: false
    }

    SystemPalette {
        id: systemPalette
        colorGroup: SystemPalette.Active
    }

    Connections {
        target: rootWindow.managerObject
        ignoreUnknownSignals: true

        function onQuitAppInQml() {
            rootWindow.quitApp()
        }

        // Bars a press opened follow their own hiding from now on, not the start-up's.
        function onShowHideTopBottomBar(visiblity) {
            rootWindow.startUpBars = false
            if (visiblity)
                rootWindow.showTopBottomBar()
            else
                rootWindow.hideTopBottomBar()
        }
    }

    Connections {
        target: rootWindow.configObject
        ignoreUnknownSignals: true

        function onWindowRectChanged(rect) {
            rootWindow.x = rect.x
            rootWindow.y = rect.y
            rootWindow.width = rect.width
            rootWindow.height = rect.height
        }

        function onWindowStateChanged() {
            windowStateDelayTimer.start()
        }
    }

    Timer {
        id: windowStateDelayTimer
        interval: 1
        onTriggered: {
            if (rootWindow.managerObject && rootWindow.configObject)
                rootWindow.managerObject.windowState = rootWindow.configObject.windowState
        }
    }

    Pane {
        id: rootPane

        function showTopBottomBar() {
            topBar.state = "shown"
            bottomBar.state = "shown"
            playPauseButtonItem.fadeIn()
        }

        function hideTopBottomBar() {
            if (config.item && config.item.visible)
                return
            topBar.state = "hidden"
            bottomBar.state = "hidden"
            playPauseButtonItem.fadeOut()
        }

        objectName: "rootPane"
        x: 0
        y: 0
        width: rootWindow.width
        height: rootWindow.height
        padding: 0
        font.family: Utils.getFontFamily()
        font.pointSize: Defs.fontPointSize
        Component.onCompleted: Utils.rootPane = rootPane

        ContentArea {
            id: rootContent
            objectName: "rootContent"
            x: 0
            y: 0
            width: rootPane.width
            height: rootPane.height
        }

        // Hides the content while the screen is stopped from the navigation buttons.
        Pane {
            id: coverItem
            objectName: "coverItem"
            anchors.fill: parent
            visible: false
        }

        PlayPauseButton {
            id: playPauseButtonItem
            objectName: "playPauseButtonItem"
            anchors.fill: parent
            onClicked: {
                rootPane.hideTopBottomBar()
                if (rootWindow.managerObject)
                    rootWindow.managerObject.start()
            }
        }

        Splash {
            id: splashItem
            objectName: "splashItem"
            anchors.fill: parent
            fontFamily: rootPane.font.family

            Connections {
                target: rootWindow.managerObject
                ignoreUnknownSignals: true

                function onHideSplashScreen() {
                    splashItem.fadeOutLater()
                    rootWindow.hideStartUpBars()
                }
            }
        }

        Rectangle {
            id: navigationButtons
            objectName: "navigationButtons"

            property real buttonWidth: 32
            property real buttonMergin: 4

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: buttonWidth + buttonMergin * 2
            width: buttonWidth * 3 + buttonMergin * 4
            color: "#cc000000"
            visible: rootWindow.configObject ? rootWindow.configObject.navigationEnabled : false

            Navigation {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                managerObject: rootWindow.managerObject
            }
        }

        Item {
            id: configArea
            objectName: "configArea"
            anchors.top: topBar.bottom
            anchors.bottom: bottomBar.top
            x: 0
            width: parent.width
            Component.onCompleted: Utils.configArea = configArea

            Loader {
                id: config

                function load() {
                    const configuration = rootWindow.configObject
                    if (!configuration)
                        return
                    configuration.save()
                    configuration.lockSetter()
                    source = "Config.qml"
                }

                // Before the panel has been built there is nothing to show or to pause.
                function showIn() {
                    visible = true
                    if (!item)
                        return
                    item.showIn()
                    rootWindow.managerObject.onConfigShown()
                }

                function changePageToBasic() {
                    if (item)
                        item.changePageToBasic()
                }

                function changePageToAbout() {
                    if (item)
                        item.changePageToAbout()
                }

                function changePageToHelp() {
                    if (item)
                        item.changePageToHelp()
                }

                // A panel that cannot be built must not keep the window from playing.
                function setUpPlayback() {
                    rootWindow.configObject.unLockSetter()
                    rootWindow.configObject.raiseAllPropertySignals()
                    rootWindow.managerObject.setupScreen()
                }

                x: 0
                y: 0
                width: configArea.width
                height: configArea.height
                visible: false
                focus: true
                asynchronous: true

                onLoaded: {
                    item.visible = false
                    setUpPlayback()
                }
                onStatusChanged: {
                    if (status === Loader.Error)
                        setUpPlayback()
                }

                Connections {
                    target: rootWindow.managerObject
                    ignoreUnknownSignals: true

                    function onRequestLoadConfigQml() {
                        config.load()
                    }

                    function onRequestShowConfig() {
                        config.showIn()
                        config.changePageToBasic()
                    }

                    function onRequestChangePageToAbout() {
                        config.showIn()
                        config.changePageToAbout()
                    }

                    function onRequestChangePageToHelp() {
                        config.showIn()
                        config.changePageToHelp()
                    }
                }
            }
        }

        MessageArea {
            id: messageArea
            objectName: "messageArea"
            anchors.fill: parent
            managerObject: rootWindow.managerObject

            Connections {
                target: rootWindow.managerObject
                ignoreUnknownSignals: true

                function onRequestMessageBox(message, type) {
                    messageArea.show(message, type)
                }

                function onMessageCallbackFunctionChanged(funcName) {
                    messageArea.callbackFunctionName = funcName
                }
            }
        }

        TopBar {
            id: topBar
            objectName: "topBar"
            anchors.left: parent.left
            anchors.right: parent.right
            managerObject: rootWindow.managerObject
            windowName: rootWindow.configObject ? rootWindow.configObject.name : ""
            pinned: rootWindow.configObject ? rootWindow.configObject.windowPinning : false
            onSettingsRequested: config.showIn()
            onQuitRequested: rootWindow.quitApp()
        }

        BottomBar {
            id: bottomBar
            objectName: "bottomBar"
            anchors.left: parent.left
            anchors.right: parent.right
            height: topBar.height
            tintColor: topBar.tintColor
            borderColor: topBar.borderColor
            mediaPath: rootWindow.managerObject ? rootWindow.managerObject.currentMediaUri : ""
            pinned: rootWindow.configObject ? rootWindow.configObject.windowPinning : false
        }
    }

    Timer {
        id: hideTopBottomAtFirst
        interval: 5000
        onTriggered: rootWindow.hideStartUpBars()
    }
}
