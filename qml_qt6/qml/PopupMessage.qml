import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtQuick.Layouts
import Tessaview

// A short notice over a page: an information or warning icon and a line of text that
// closes itself ten seconds after it opens, or at once when clicked.
Popup {
    id: popupMessage

    property int imageIndex: 0
    property var images: ["qrc:/images/info.svg", "qrc:/images/caution2.svg"]
    property string text: ""

    // 0 or "info": information; 1, "warning" or "caution": warning; anything else keeps the
    // icon. The comparisons are strict, so the string "1" is no type.
    function setType(type) {
        if (type === 0 || type === "info")
            imageIndex = 0
        else if (type === 1 || type === "warning" || type === "caution")
            imageIndex = 1
    }

    contentItem: RowLayout {
        Image {
            objectName: "popupImage"
            source: popupMessage.images[popupMessage.imageIndex]
            sourceSize: Qt.size(24, 24)
            Layout.alignment: Qt.AlignTop
        }
        Text {
            objectName: "popupText"
            text: popupMessage.text
            font.family: Utils.getFontFamily()
            font.pointSize: Defs.fontPointSize
            color: Utils.getThemeForegroundColor()
            wrapMode: Text.NoWrap
        }
    }

    background: Rectangle {
        objectName: "popupBackground"
        readonly property bool isDark: popupMessage.Universal.theme === Universal.Dark
        width: popupMessage.width
        height: popupMessage.height
        color: isDark ? Qt.rgba(0.3, 0.3, 0.3, 0.8) : Qt.rgba(0.9, 0.9, 0.9, 0.8)
        border.width: 1
        border.color: isDark ? Qt.rgba(1, 1, 1, 0.8) : Qt.rgba(0, 0, 0, 0.8)

        MouseArea {
            objectName: "popupMouseArea"
            width: parent.width
            height: parent.height
            onClicked: popupMessage.close()
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }

    Timer {
        id: popupMessageTimer
        objectName: "popupMessageTimer"
        interval: 10000
        repeat: false
        onTriggered: popupMessage.close()
    }

    onOpened: popupMessageTimer.restart()
    onClosed: popupMessageTimer.stop()
}
