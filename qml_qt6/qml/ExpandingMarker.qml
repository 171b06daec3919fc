import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal

// The header of a collapsible section: a chevron that points down while `expanded`, and a
// caption; a click flips `expanded`.
Rectangle {
    id: expandingRect

    property int imageMargin: 4
    property alias text: label.text
    property alias font: label.font
    property alias expanded: expandingImg.expanded
    readonly property bool isDark: Universal.theme === Universal.Dark
    property color normalColor: isDark ? Qt.rgba(1, 1, 1, 0) : Qt.rgba(0, 0, 0, 0)
    property color enteredColor: isDark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
    property color borderColor: isDark ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4)
    property color pressedColor: isDark ? Qt.rgba(1, 1, 1, 0.3) : Qt.rgba(0, 0, 0, 0.3)

    function toggle() {
        expanded = !expanded
    }

    implicitWidth: expandingImg.width + label.width + 3 * imageMargin
    implicitHeight: 24
    color: normalColor
    border.width: 1
    border.color: normalColor

    states: [
        State {
            name: "normal"
            PropertyChanges { target: expandingRect; color: normalColor; border.color: normalColor }
        },
        State {
            name: "entered"
            PropertyChanges { target: expandingRect; color: enteredColor; border.color: borderColor }
        },
        State {
            name: "pressed"
            PropertyChanges { target: expandingRect; color: pressedColor; border.color: borderColor }
        }
    ]

    transitions: Transition {
        // The border changes at once; without the action it would wait for the fill.
        PropertyAction {
            target: expandingRect
            property: "border.color"
        }
        // The fill only: the border is an object with a "color" of its own.
        ColorAnimation {
            target: expandingRect
            property: "color"
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    ToolTip {
        id: toolTip
        delay: 1000
        timeout: 5000
        text: expandingRect.expanded ? qsTr("Collapse") : qsTr("Expand")
    }

    Image {
        id: expandingImg
        objectName: "expandingImg"

        property real iconWidth: expandingRect.height - 2 * expandingRect.imageMargin
        property bool expanded: false

        anchors.left: parent.left
        anchors.leftMargin: expandingRect.imageMargin
        anchors.verticalCenter: parent.verticalCenter
        width: iconWidth
        height: iconWidth
        sourceSize: Qt.size(iconWidth, iconWidth)
        source: "qrc:/images/toright_" + (expandingRect.isDark ? "white.svg" : "black.svg")
        transformOrigin: Item.Center
        state: expanded ? "expanded" : "contracted"

        states: [
            State {
                name: "expanded"
                PropertyChanges { target: expandingImg; rotation: 90 }
            },
            State {
                name: "contracted"
                PropertyChanges { target: expandingImg; rotation: 0 }
            }
        ]

        transitions: Transition {
            NumberAnimation {
                property: "rotation"
                duration: 100
                easing.type: Easing.InOutQuad
            }
        }
    }

    Label {
        id: label
        objectName: "label"
        anchors.left: expandingImg.right
        anchors.leftMargin: expandingRect.imageMargin
        anchors.verticalCenter: parent.verticalCenter
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            expandingRect.state = "entered"
            toolTip.visible = true
        }
        onExited: {
            expandingRect.state = "normal"
            toolTip.visible = false
        }
        onPressed: {
            expandingRect.state = "pressed"
            toolTip.visible = false
        }
        onReleased: {
            toolTip.visible = false
            expandingRect.state = containsMouse ? "entered" : "normal"
            expandingRect.toggle()
        }
    }
}
