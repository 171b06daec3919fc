import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import Tessaview

// The settings panel inside stand-ins of the scene's ids it reaches: rootPane and topBar.
Item {
    id: window

    property alias panel: panel

    width: 800
    height: 600

    Pane {
        id: rootPane

        property int hideCount: 0

        function hideTopBottomBar() {
            hideCount++
        }

        width: window.width
        height: window.height
        padding: 0
        Universal.theme: Utils.theme

        Item {
            id: topBar
            width: parent.width
            height: 40
        }

        Item {
            id: configArea
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height

            Config {
                id: panel
                width: parent.width
                height: parent.height
                visible: false
            }
        }
    }
}
