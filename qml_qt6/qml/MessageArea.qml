import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal
import Tessaview

// A translucent overlay with a framed message and an "OK" button in its centre. Presses
// outside the button reach whatever lies beneath.
Rectangle {
    id: messageArea

    property real maxOpacity: 1.0
    property string callbackFunctionName
    property var managerObject: null
    property string type: "info"
    readonly property bool isDark: Universal.theme === Universal.Dark

    // A message that arrives while the box fades out is shown: the fade turns back.
    function show(text, type) {
        messageArea.type = type
        messageAreaText.text = text
        if (messageAreaHideTimer.running) {
            messageAreaHideTimer.stop()
            fadeTo(maxOpacity)
        } else if (!visible) {
            visible = true
            opacity = 0.0
            fadeTo(maxOpacity)
        }
    }

    function hide() {
        fadeTo(0.0)
        messageAreaHideTimer.start()
    }

    function fadeTo(value) {
        messageAreaAnimationA.stop()
        messageAreaAnimationA.from = opacity
        messageAreaAnimationA.to = value
        messageAreaAnimationA.start()
    }

    function callFunction() {
        if (managerObject)
            managerObject.callFunctionByName(callbackFunctionName)
    }

    function getMinWidth() {
        const width = messageAreaTextMetrics.advanceWidth(messageAreaText.text)
        return Math.max(320, Math.min(480, width))
    }

    anchors.fill: parent
    opacity: 0.0
    visible: false
    color: isDark ? Qt.rgba(0, 0, 0, 0.7) : Qt.rgba(1, 1, 1, 0.8)

    NumberAnimation {
        id: messageAreaAnimationA
        target: messageArea
        property: "opacity"
        duration: 200
    }

    Timer {
        id: messageAreaHideTimer
        interval: messageAreaAnimationA.duration
        onTriggered: messageArea.visible = false
    }

    Rectangle {
        id: messageBox
        anchors.centerIn: parent
        width: messageContent.width + 20
        height: messageContent.height + 20
        color: Utils.getThemeBackgroundColor()
        border.color: messageArea.isDark ? "white" : "black"
        border.width: 2
        radius: 5

        Item {
            id: messageContent
            x: 10
            y: 10
            width: childrenRect.width
            height: childrenRect.height

            ColumnLayout {
                id: messageColumn
                objectName: "messageColumn"
                width: messageArea.width < 480 ? messageArea.width - 20 : messageArea.getMinWidth()

                Image {
                    id: messageAreaIcon
                    objectName: "messageAreaIcon"

                    property string iconName: messageArea.type === "info" ? "info" : "caution2"

                    source: "qrc:/images/" + iconName + ".svg"
                    sourceSize: Qt.size(32, 32)
                    Layout.alignment: Qt.AlignLeft
                }

                Text {
                    id: messageAreaText
                    objectName: "messageAreaText"
                    Layout.preferredWidth: messageColumn.width
                    Layout.preferredHeight: 64
                    Layout.fillWidth: true
                    text: qsTr("No message")
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font: Utils.rootPane ? Utils.rootPane.font : Qt.application.font
                    color: Utils.getThemeForegroundColor()

                    FontMetrics {
                        id: messageAreaTextMetrics
                        font: messageAreaText.font
                    }
                }

                Item {
                    Layout.preferredWidth: messageColumn.width
                    Layout.preferredHeight: 32
                }

                Button {
                    id: messageAreaButton
                    objectName: "messageAreaButton"
                    text: "OK"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: {
                        messageArea.hide()
                        messageArea.callFunction()
                    }
                }
            }
        }
    }
}
