import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// A stand-in of the Window page around the sub-window panel: the names the panel reads from
// its page, and the expander that opens the panel.
Item {
    id: page

    property real controlLeftSpace: 20
    readonly property alias expander: expander
    readonly property alias panel: subWindowManager
    readonly property alias pageWindow: configPageWindow
    readonly property alias flickable: configPageFlickable
    readonly property alias toolLayer: configPageToolLayer

    width: 900
    height: 1000

    Item {
        id: configPageWindow

        anchors.fill: parent

        Flickable {
            id: configPageFlickable

            anchors.fill: parent
            contentHeight: pageColumn.implicitHeight

            ColumnLayout {
                id: pageColumn

                width: configPageFlickable.width

                Button {
                    id: expander

                    property bool expanded: false

                    text: "Manage Sub Windows"
                    onClicked: expanded = !expanded
                }
                SubWindowManager {
                    id: subWindowManager
                    marker: expander
                }
            }
        }
    }

    Item {
        id: configPageToolLayer
        anchors.fill: parent
    }
}
