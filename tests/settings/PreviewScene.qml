import QtQuick
import QtQuick.Window

// A transitions page in a player window: the content area that creates shader transition
// views, and a page with the two samples and the preview button.
Window {
    width: 200
    height: 150
    visible: true
    color: "#00ff00"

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
        id: page
        objectName: "page"
        anchors.fill: parent

        Rectangle {
            id: sampleA
            width: 200
            height: 150
            color: "#ff0000"
            z: 1
        }
        Rectangle {
            id: sampleB
            width: 200
            height: 150
            color: "#0000ff"
            z: 0
        }
        // Found by name: objectName before id.
        Item {
            objectName: "labelled"
        }
        Item {
            id: labelled
            objectName: "byId"
        }
    }

    Item {
        id: previewButton
        objectName: "previewButton"
    }

    property alias sampleA: sampleA
    property alias sampleB: sampleB
}
