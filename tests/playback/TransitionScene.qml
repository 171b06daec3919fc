import QtQuick
import QtQuick.Window

// The content area as the player's window holds it, with the one create function the
// transition items call. Green shows wherever nothing is drawn.
Window {
    objectName: "rootWindow"
    width: 160
    height: 120
    visible: true
    color: "#00ff00"

    Item {
        id: rootContent
        objectName: "rootContent"
        x: 0
        y: 0
        width: parent.width
        height: parent.height

        function createShaderTransitionItem(name) {
            const component = Qt.createComponent("qrc:/Transition/TvwShaderTransitionView.qml")
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return null
            }
            return component.createObject(rootContent, {
                objectName: name,
                parentItem: rootContent,
                z: 10
            })
        }
    }
}
