import QtQuick
import QtQuick.Window
import MfImageItem 1.0

Window {
    width: 200
    height: 150
    visible: true
    color: "black"

    Item {
        anchors.fill: parent
        clip: true

        MfImage {
            objectName: "image"
        }
    }
}
