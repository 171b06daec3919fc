import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// The values recorded when the window was pinned, read-only; slides open under its check box
// while the box is ticked.
Rectangle {
    id: pinnedClipItem

    property CheckBox checkBox: null

    readonly property bool hasConfig: typeof appconfig !== "undefined" && appconfig !== null

    Layout.fillWidth: true
    color: "transparent"
    clip: true
    implicitHeight: 0
    // The layout leaves a hidden item's height alone, so the slide is followed through the
    // height it asks for.
    visible: implicitHeight > 1

    Item {
        id: pinnedItem
        objectName: "pinnedItem"

        width: pinnedClipItem.width
        height: pinnedLabel.height + pinnedRect.height + 15
        anchors.bottom: parent.bottom
        state: pinnedClipItem.checkBox && pinnedClipItem.checkBox.checked ? "showen" : "hidden"

        states: [
            State {
                name: "hidden"
                PropertyChanges { target: pinnedClipItem; implicitHeight: 0 }
            },
            State {
                name: "showen"
                PropertyChanges { target: pinnedClipItem; implicitHeight: pinnedItem.height }
            }
        ]

        transitions: Transition {
            NumberAnimation {
                target: pinnedClipItem
                property: "implicitHeight"
                duration: 200
                easing.type: Easing.Linear
            }
        }

        Column {
            spacing: 0

            Label {
                id: pinnedLabel
                text: qsTr("Pinned Values - physical pixels")
                font.bold: true
                font.pixelSize: 0.8 * configPageFlickable.fontTitleSize
            }

            Rectangle {
                id: pinnedRect
                color: "transparent"
                border.width: 1
                border.color: "darkgray"
                width: pinnedText.width + 2 * pinnedText.anchors.margins
                height: pinnedText.height + 2 * pinnedText.anchors.margins

                Text {
                    id: pinnedText
                    objectName: "pinnedText"

                    property rect monitorRect: pinnedClipItem.hasConfig ? appconfig.pinnedMonitorRect
                                                                        : Qt.rect(0, 0, 0, 0)
                    property rect windowRect: pinnedClipItem.hasConfig ? appconfig.pinnedWindowRect
                                                                       : Qt.rect(0, 0, 0, 0)
                    property int monitorDpi: pinnedClipItem.hasConfig ? appconfig.pinnedMonitorDpi : 96

                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: 5
                    font.family: configPageFlickable.fontTitleFamily
                    font.pixelSize: 0.8 * configPageFlickable.fontTitleSize
                    color: Utils.getThemeForegroundColor()
                    text: qsTr("[Monitor] left:%1 top:%2 width:%3 height:%4 dpi:%5\n")
                          .arg(monitorRect.x).arg(monitorRect.y)
                          .arg(monitorRect.width).arg(monitorRect.height).arg(monitorDpi)
                          + qsTr("[Window] left:%1 top:%2 width:%3 height:%4")
                          .arg(windowRect.x).arg(windowRect.y)
                          .arg(windowRect.width).arg(windowRect.height)
                }
            }
        }
    }
}
