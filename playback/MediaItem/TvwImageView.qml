import QtQuick
import QtQuick.Controls
import com.morlande.MotionEffect 1.0
import MfImageItem 1.0

Rectangle {
    id: itemRoot

    property var parentItem: null
    property var itemObject: null
    property int resize: MfDefs.Resize_Enlarge
    property int direction: MfDefs.Direction_Center
    property real durationSec: 0
    property real effectScaling: 1.0
    property int animationType: MfDefs.AnimationType_Scale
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
        imageItem.start()
    }
    function pause() {
        imageItem.pause()
    }

    MfImage {
        id: imageItem
        anchors.fill: parent
        fillMode: itemRoot.fillMode
        source: itemRoot.source
        animationType: itemRoot.animationType
        direction: itemRoot.direction
        resize: itemRoot.resize
        effectScaling: itemRoot.effectScaling
        durationSec: itemRoot.durationSec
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
            } else if (status === Image.Ready) {
                itemRoot.itemObject.onPictureLoaded()
            }
        }
    }
}
