import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tessaview

// The player window as far as the Behavior page's preview reaches it: the content area that
// creates the shader transition views, and the settings panel over it.
Window {
    width: 1000
    height: 1000
    visible: true

    Pane {
        id: rootPane

        function hideTopBottomBar() {
        }

        anchors.fill: parent
        padding: 0

        Item {
            id: rootContent
            objectName: "rootContent"
            anchors.fill: parent

            function createShaderTransitionItem(name) {
                const component = Qt.createComponent("qrc:/Transition/TvwShaderTransitionView.qml")
                if (component.status !== Component.Ready) {
                    console.warn(component.errorString())
                    return null
                }
                return component.createObject(rootContent, { objectName: name, z: 10 })
            }
        }

        Item {
            id: topBar
            width: parent.width
            height: 40
        }

        Config {
            objectName: "panel"
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height
            visible: false
        }
    }
}
