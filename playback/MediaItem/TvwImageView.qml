import QtQuick
import QtQuick.Controls

Rectangle {
    id: itemRoot

    property var parentItem: null
    property var itemObject: null
    property int resize: 0
    property int direction: 0
    property real durationSec: 0
    property real effectScaling: 1.0
    property int animationType: 0
    property int fillMode: Image.PreserveAspectCrop
    property string source: ""
    readonly property alias status: imageItem.status

    x: 0
    y: 0
    width: parentItem ? parentItem.width : 640
    height: parentItem ? parentItem.height : 480
    color: "black"

    function destroyItem() {
        itemRoot.destroy()
    }
    function start() {
    }
    function pause() {
    }

    Image {
        id: imageItem
        anchors.fill: parent
        fillMode: itemRoot.fillMode
        source: itemRoot.source
        asynchronous: true
        cache: false

        onStatusChanged: {
            if (!itemRoot.itemObject)
                return
            if (status === Image.Error) {
                itemRoot.itemObject.onErrorOccuredInItem()
            } else if (status === Image.Ready
                       && (sourceSize.width === 0 || sourceSize.height === 0)) {
                console.log("TvwImageView's Error - " + source)
                itemRoot.itemObject.onLoadErrorOccurred()
            }
        }
    }
}
