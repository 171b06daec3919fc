import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal

// Edits an angle of 0 to 360 degrees with a spin box, a slider and a menu of defined angles;
// a dial beside them turns with the angle.
Item {
    id: controlRoot

    property real angle: 0
    // 0 turns the dial by the angle, anything else by the angle plus 180.
    property int direction: 0
    property string angleIconSource: "qrc:/images/angle_%1.svg".arg(
                                         Universal.theme === Universal.Dark ? "white" : "black")

    onAngleChanged: angleSlider.value = angle

    implicitWidth: angleColumn.implicitWidth
    implicitHeight: angleColumn.implicitHeight

    ListModel {
        id: angleDefinedMenuModel
        ListElement { value: 0 }
        ListElement { value: 30 }
        ListElement { value: 45 }
        ListElement { value: 60 }
        ListElement { value: 90 }
        ListElement { value: 120 }
        ListElement { value: 135 }
        ListElement { value: 150 }
        ListElement { value: 180 }
        ListElement { value: 210 }
        ListElement { value: 225 }
        ListElement { value: 240 }
        ListElement { value: 270 }
        ListElement { value: 300 }
        ListElement { value: 315 }
        ListElement { value: 330 }
        ListElement { value: 360 }
    }

    Column {
        id: angleColumn
        spacing: 0

        Row {
            id: angleRow
            spacing: 0

            SpinBox {
                id: angleSpinBox
                objectName: "angleSpinBox"
                implicitWidth: 108
                from: 0
                to: 360
                editable: true
                value: Math.trunc(controlRoot.angle) || 0

                // The box shows "90°" and so must read its own text back, degree sign and all.
                validator: RegularExpressionValidator {
                    regularExpression: /\s*[0-9]{1,3}\s*°?\s*/
                }
                textFromValue: function (value) {
                    return "%1°".arg(value)
                }
                valueFromText: function (text) {
                    const number = parseInt(text.replace("°", "").trim(), 10)
                    return isNaN(number) ? value : number
                }

                onValueModified: controlRoot.angle = value
                onWidthChanged: console.log("angle spin box width:", width)
            }

            Item {
                width: 5
                height: 10
            }

            Image {
                id: angleImage
                objectName: "angleImage"
                width: 24
                height: 24
                sourceSize: Qt.size(24, 24)
                anchors.verticalCenter: parent.verticalCenter
                source: controlRoot.angleIconSource
                rotation: controlRoot.direction === 0 ? controlRoot.angle : controlRoot.angle + 180
            }

            Rectangle {
                width: 24
                height: 28
                anchors.verticalCenter: parent.verticalCenter
                color: "transparent"
                clip: true

                ToolButton {
                    id: angleMenuButton
                    objectName: "angleMenuButton"
                    anchors.centerIn: parent
                    text: "..."
                    hoverEnabled: true
                    ToolTip.text: qsTr("Defined Angle")
                    ToolTip.visible: hovered
                    ToolTip.delay: 1000
                    ToolTip.timeout: 5000
                    onClicked: angleDefinedMenu.popup()
                }
            }
        }

        Slider {
            id: angleSlider
            objectName: "angleSlider"
            width: angleRow.width
            from: 0
            to: 360
            // Set from the angle rather than bound: the slider writes its clamped value back.
            Component.onCompleted: value = controlRoot.angle
            onValueChanged: controlRoot.angle = value
        }
    }

    Menu {
        id: angleDefinedMenu
        objectName: "angleDefinedMenu"
        width: 100
        topMargin: 32
        bottomMargin: 32

        Instantiator {
            model: angleDefinedMenuModel
            delegate: MenuItem {
                id: angleItem
                required property int value
                text: "%1°".arg(value)
                contentItem: Row {
                    spacing: 10
                    Image {
                        width: 20
                        height: 20
                        sourceSize: Qt.size(20, 20)
                        anchors.verticalCenter: parent.verticalCenter
                        source: controlRoot.angleIconSource
                        rotation: angleItem.value
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: angleItem.text
                    }
                }
                onTriggered: controlRoot.angle = value
            }
            onObjectAdded: (index, object) => angleDefinedMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => angleDefinedMenu.removeItem(object)
        }
    }
}
