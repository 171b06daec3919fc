import QtQuick
import QtQuick.Controls
import Tessaview

// The strip along the window's bottom edge: a resize handle in each corner and a drag area
// between them showing the playing item's path. Native code moves and resizes the window
// from these items' geometry; the handles only supply their cursor shapes.
Pane {
    id: bottomBar

    property color tintColor
    property color borderColor
    property string mediaPath
    property bool pinned: false

    padding: 0
    state: "shown"

    states: [
        State {
            name: "shown"
            AnchorChanges {
                target: bottomBar
                anchors.top: undefined
                anchors.bottom: bottomBar.parent.bottom
            }
        },
        State {
            name: "hidden"
            AnchorChanges {
                target: bottomBar
                anchors.bottom: undefined
                anchors.top: bottomBar.parent.bottom
            }
        }
    ]

    transitions: Transition {
        AnchorAnimation {
            duration: 200
        }
    }

    ResizeHandle {
        id: bottomLeftResizingHandle
        objectName: "bottomLeftResizingHandle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        mirrored: false
        lineColor: bottomBar.borderColor
        fillColor: bottomBar.tintColor
        cursorShape: bottomBar.pinned ? Qt.ArrowCursor : Qt.SizeBDiagCursor
    }

    ResizeHandle {
        id: bottomRightResizingHandle
        objectName: "bottomRightResizingHandle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        mirrored: true
        lineColor: bottomBar.borderColor
        fillColor: bottomBar.tintColor
        cursorShape: bottomBar.pinned ? Qt.ArrowCursor : Qt.SizeFDiagCursor
    }

    Item {
        id: bottomMovingHandle
        objectName: "bottomMovingHandle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: bottomLeftResizingHandle.right
        anchors.right: bottomRightResizingHandle.left

        Rectangle {
            id: bottomMovingHandleInnerRect
            anchors.fill: parent
            color: bottomBar.tintColor

            Text {
                id: footerCompanyLink
                objectName: "footerCompanyLink"
                anchors.right: parent.right
                anchors.rightMargin: font.pixelSize * 0.5
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                verticalAlignment: Qt.AlignVCenter
                width: implicitWidth
                z: parent.z - 1
                font.family: bottomBar.font.family
                font.pixelSize: bottomBar.font.pixelSize
                color: Utils.getThemeForegroundColor()
                text: qsTr("Morlande Inc.")
            }

            Text {
                objectName: "mediaPathText"
                anchors.left: parent.left
                anchors.leftMargin: font.pixelSize * 0.5
                anchors.right: footerCompanyLink.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                verticalAlignment: Qt.AlignVCenter
                elide: Text.ElideRight
                z: parent.z - 1
                font.family: bottomBar.font.family
                font.pixelSize: bottomBar.font.pixelSize
                color: Utils.getThemeForegroundColor()
                text: bottomBar.mediaPath
            }
        }

        Rectangle {
            id: bottomBarBorder
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: bottomBar.borderColor
        }
    }
}
