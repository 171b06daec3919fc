import QtQuick

// The area the playback engine fills: it creates its media and transition views here by
// name and owns them from then on. Media views lie below transition views.
Item {
    id: contentArea

    function createView(url, name, z) {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        return component.createObject(contentArea, {
                                          "objectName": name,
                                          "parentItem": contentArea,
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
