import QtQuick
import QtQuick.Window

// The content area of the player window as the media items and transitions use it.
Window {
    objectName: "rootWindow"
    width: 320
    height: 240
    visible: true
    color: "#ff00ff"
    flags: Qt.FramelessWindowHint | Qt.Window

    Item {
        id: rootContent
        objectName: "rootContent"
        anchors.fill: parent

        // Views whose QML a test makes unavailable, as a missing module would.
        property var unavailableViews: []

        function createView(url, name, z) {
            if (unavailableViews.indexOf(url) >= 0) {
                console.warn("unavailable: " + url)
                return null
            }
            const component = Qt.createComponent(url)
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return null
            }
            return component.createObject(rootContent, {
                                              "objectName": name,
                                              "parentItem": rootContent,
                                              "z": z
                                          })
        }
        function createImageItem(name) {
            return createView("qrc:/MediaItem/TvwImageView.qml", name, -3)
        }
        function createVideoItem(name) {
            return createView("qrc:/MediaItem/TvwVideoView.qml", name, -3)
        }
        function createWebItem(name) {
            return createView("qrc:/MediaItem/TvwWebView.qml", name, -3)
        }
        function createShaderTransitionItem(name) {
            return createView("qrc:/Transition/TvwShaderTransitionView.qml", name, 10)
        }
    }
}
