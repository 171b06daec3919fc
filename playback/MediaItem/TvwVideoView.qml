import QtQuick
import QtQuick.Controls
import QtMultimedia

Rectangle {
    id: itemRoot

    property double scale: 1.0
    property var parentItem: null
    property var itemObject: null
    property double contrast: 5.0
    property double gamma: 1.0
    property bool contrastAdjustmentBt2020: false
    property string mediaSource: ""
    readonly property string itemType: "video"
    property var videoOutput: videoOutput
    property int fillMode: VideoOutput.PreserveAspectCrop
    property bool isZChanging: false

    width: parentItem ? parentItem.width : 640
    height: parentItem ? parentItem.height : 360
    color: "black"
    visible: false

    function setVideoOutput(player) {
        player.videoOutput = videoOutput
    }
    function destroyItem() {
        itemRoot.destroy()
    }

    onZChanged: {
        if (isZChanging)
            return
        isZChanging = true
        console.log("z changed: " + z + " name:" + objectName)
        isZChanging = false
    }

    VideoOutput {
        id: videoOutput
        objectName: "videoOutput"
        x: 0
        y: 0
        width: itemRoot.width * itemRoot.scale
        height: itemRoot.height * itemRoot.scale
        fillMode: itemRoot.fillMode
    }

    ShaderEffectSource {
        id: shaderSource
        sourceItem: videoOutput
        enabled: itemRoot.contrastAdjustmentBt2020 || itemRoot.scale > 1.0
        hideSource: enabled
        visible: false
    }

    ShaderEffect {
        id: shaderItem
        anchors.fill: parent
        property variant source1: shaderSource
        property real contrast: itemRoot.contrast
        property real gamma: itemRoot.gamma
        property real progValue: 0
        enabled: shaderSource.enabled
        visible: shaderSource.enabled
        fragmentShader: shaderSource.enabled ? "qrc:/shader/contrast_gamma.frag.qsb" : ""
    }
}
