import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import Tessaview

// The title and control strip along the window's top edge. The window is moved by native
// code from the geometry of topMovingHandle alone; the bar's slide-in pauses playback and
// the end of its slide-out starts it again.
Pane {
    id: topBar

    property var managerObject: null
    property string windowName
    property bool pinned: false
    readonly property color tintColor: topMovingHandleInnerRect.color
    readonly property color borderColor: topBarBorder.color

    signal settingsRequested
    signal quitRequested

    // Icons and tooltips follow the window's single effective state, whatever changed it.
    function showWindowState(windowState) {
        if (windowState & Qt.WindowFullScreen) {
            fullscreenButton.state = "fullscreen"
            fullscreenButton.visible = true
            maximizeButton.visible = false
            return
        }
        maximizeButton.visible = true
        fullscreenButton.state = "no_fullscreen"
        if (windowState & Qt.WindowMaximized) {
            maximizeButton.state = "maximized"
            fullscreenButton.visible = false
        } else {
            maximizeButton.state = "normalized"
            fullscreenButton.visible = true
        }
    }

    function toggleWindowStates(flag) {
        if (!managerObject)
            return
        const states = managerObject.windowStates
        managerObject.windowStates = (states & flag) ? Qt.WindowNoState : flag
    }

    padding: 0
    Component.onCompleted: height = closeButton.height

    states: [
        State {
            name: "shown"
            AnchorChanges {
                target: topBar
                anchors.bottom: undefined
                anchors.top: topBar.parent.top
            }
        },
        State {
            name: "hidden"
            AnchorChanges {
                target: topBar
                anchors.top: undefined
                anchors.bottom: topBar.parent.top
            }
        }
    ]

    transitions: Transition {
        AnchorAnimation {
            duration: 200
        }
        onRunningChanged: {
            if (!topBar.managerObject)
                return
            if (running && topBar.state === "shown")
                topBar.managerObject.onTopBarShowing()
            else if (!running && topBar.state === "hidden")
                topBar.managerObject.onTopBarHidden()
        }
    }

    Rectangle {
        id: topBarBorder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        z: 1
        color: {
            const c = Utils.getThemeForegroundColor()
            c.a = 0.8
            return c
        }
    }

    TopBarButton {
        id: configButton
        objectName: "configButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        ToolTip.text: qsTranslate("main", "Settings")
        onClicked: topBar.settingsRequested()

        Image {
            id: topBarIcon
            width: parseInt(configButton.height * 0.8)
            height: width
            x: (configButton.height - width) / 2
            y: x
            source: "qrc:/images/tessaview.svg"
            sourceSize: Qt.size(128, 128)
            mipmap: true
        }
    }

    Text {
        id: topBarTitle
        objectName: "topBarTitle"
        anchors.left: configButton.right
        anchors.leftMargin: font.pixelSize * 0.5
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        verticalAlignment: Qt.AlignVCenter
        font.family: topBar.font.family
        font.pixelSize: topBar.font.pixelSize
        color: Utils.getThemeForegroundColor()
        text: topBar.windowName.length > 0 ? "Tessaview - " + topBar.windowName : "Tessaview"
    }

    Item {
        id: pinIcon
        objectName: "pinIcon"
        anchors.left: topBarTitle.right
        anchors.leftMargin: topBarTitle.anchors.leftMargin
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: height
        visible: topBar.pinned

        Image {
            id: pinIconImage
            objectName: "pinIconImage"
            x: 0
            y: pinIcon.height * 0.1
            height: pinIcon.height * 0.7
            width: height
            rotation: 30
            source: "qrc:/images/" + (topBar.Universal.theme === Universal.Dark ? "pin_white.svg"
                                                                               : "pin_black.svg")
            sourceSize: Qt.size(52, 52)
            mipmap: true
        }
    }

    Item {
        id: topMovingHandle
        objectName: "topMovingHandle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: configButton.right
        anchors.right: showSettingsButton.left

        Rectangle {
            id: topMovingHandleInnerRect
            anchors.fill: parent
            color: "#55000033"
        }

        MouseArea {
            anchors.fill: parent
            onDoubleClicked: {
                if (topBar.managerObject)
                    topBar.managerObject.toggleWindowState()
            }
        }
    }

    TopBarButton {
        id: closeButton
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        icon.source: "qrc:/images/close.svg"
        ToolTip.text: qsTranslate("main", "Close")
        onClicked: Qt.callLater(() => {
                                    if (!topBar.managerObject || !topBar.managerObject.quitApp())
                                        topBar.quitRequested()
                                })
    }

    TopBarButton {
        id: fullscreenButton
        objectName: "fullscreenButton"
        anchors.top: parent.top
        anchors.right: closeButton.left
        icon.source: "qrc:/images/fullscreen.svg"
        ToolTip.text: qsTranslate("main", "Full Screen")
        state: "no_fullscreen"
        onClicked: topBar.toggleWindowStates(Qt.WindowFullScreen)

        states: [
            State {
                name: "no_fullscreen"
                PropertyChanges {
                    target: fullscreenButton
                    icon.source: "qrc:/images/fullscreen.svg"
                    ToolTip.text: qsTranslate("main", "Full Screen")
                }
            },
            State {
                name: "fullscreen"
                PropertyChanges {
                    target: fullscreenButton
                    icon.source: "qrc:/images/exit_fullscreen.svg"
                    ToolTip.text: qsTranslate("main", "Exit Full Screen Mode")
                }
            }
        ]
    }

    TopBarButton {
        id: maximizeButton
        objectName: "maximizeButton"
        anchors.top: parent.top
        anchors.right: fullscreenButton.left
        icon.source: "qrc:/images/maximize.svg"
        ToolTip.text: qsTranslate("main", "Maximize")
        state: "normalized"
        onClicked: topBar.toggleWindowStates(Qt.WindowMaximized)

        states: [
            State {
                name: "normalized"
                PropertyChanges {
                    target: maximizeButton
                    icon.source: "qrc:/images/maximize.svg"
                    ToolTip.text: qsTranslate("main", "Maximize")
                }
            },
            State {
                name: "maximized"
                PropertyChanges {
                    target: maximizeButton
                    icon.source: "qrc:/images/normalize.svg"
                    ToolTip.text: qsTranslate("main", "Normalize")
                }
            }
        ]
    }

    TopBarButton {
        id: minimizeButton
        objectName: "minimizeButton"
        anchors.top: parent.top
        anchors.right: maximizeButton.left
        icon.source: "qrc:/images/minimize.svg"
        ToolTip.text: qsTranslate("main", "Minimize")
        onClicked: {
            if (topBar.managerObject)
                topBar.managerObject.windowStates |= Qt.WindowMinimized
        }
    }

    TopBarButton {
        id: showSettingsButton
        objectName: "showSettingsButton"
        anchors.top: parent.top
        anchors.right: minimizeButton.left
        anchors.rightMargin: 1
        icon.source: "qrc:/images/settings.svg"
        icon.width: width / 2
        icon.height: height / 2
        ToolTip.text: qsTranslate("main", "Settings")
        onClicked: topBar.settingsRequested()
    }
}
