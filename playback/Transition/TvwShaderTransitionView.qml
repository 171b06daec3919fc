import QtQuick

// Draws one transition: the outgoing and the incoming view are captured as textures, hidden
// while the transition runs, and handed to a fragment shader with a progress value or an
// animated mask. The native transition item sets the properties and calls the functions.
Item {
    id: itemRoot

    property var parentItem: null
    property var itemObject: null
    property var masterItem: null
    property var slaveItem: null
    property string maskName: ""
    property real maskInitialScale: 0
    property url shaderSource: ""
    property color effectColor: "black"
    property int duration: 0
    property int side: 0
    property double angle: 0
    property int easingType: Easing.Linear
    property real fromValue: 0
    property real toValue: 0
    property string transitionType: "common"
    readonly property bool masked: transitionType === "scale"
    property real progress: 0
    readonly property int progressSteps: Math.max(1, Math.round(duration * 30 / 1000))
    readonly property var animation: transitionType === "common" ? commonAnimation
                                                                 : scaleAnimation
    readonly property bool running: animation.running
    readonly property bool completed: animation.completed
    property bool paused: false
    property bool finished: false

    readonly property real viewWidth: masterItem ? masterItem.width : 640
    readonly property real viewHeight: masterItem ? masterItem.height : 480

    visible: false
    width: parentItem ? parentItem.width : 640
    height: parentItem ? parentItem.height : 480

    function start() {
        visible = true
        if (paused) {
            paused = false
            animation.unpause()
        } else {
            animation.start()
        }
    }

    function unpause() {
        paused = false
        animation.resume()
    }

    function pause() {
        paused = true
        if (animation.running)
            animation.pause()
    }

    function stop() {
        visible = false
        paused = false
        animation.stop()
        animation.complete()
    }

    function destroyItem() {
        itemRoot.destroy()
    }

    function hideMediaSources(hidden) {
        masterImage.hideSource = hidden
        slaveImage.hideSource = hidden
    }

    ShaderEffectSource {
        id: masterImage
        objectName: "masterImage"
        sourceItem: itemRoot.masterItem
        hideSource: itemRoot.visible
    }

    ShaderEffectSource {
        id: slaveImage
        objectName: "slaveImage"
        sourceItem: itemRoot.slaveItem
        hideSource: itemRoot.visible
    }

    // White around a black shape: the shader tells inside from outside by the red channel.
    // Only the mask kinds draw it: for the others it would be one more full-view layer.
    Rectangle {
        id: maskSourceItemRect
        x: 0
        y: 0
        width: itemRoot.viewWidth
        height: itemRoot.viewHeight
        clip: true
        visible: itemRoot.masked

        Image {
            id: maskSourceItem
            objectName: "maskSourceItem"
            anchors.fill: parent
            sourceSize: Qt.size(maskSourceItemRect.width, maskSourceItemRect.height)
            source: !itemRoot.masked ? ""
                    : itemRoot.maskName.length > 0 ? "qrc:/images/mask/" + itemRoot.maskName
                    : "qrc:/images/mask/blank.png"
            fillMode: Image.PreserveAspectFit
            mipmap: true
            scale: itemRoot.maskInitialScale
        }
    }

    ShaderEffectSource {
        id: maskImage
        objectName: "maskImage"
        sourceItem: itemRoot.masked ? maskSourceItemRect : null
        hideSource: true
    }

    ShaderEffect {
        id: shaderEffect
        objectName: "shaderEffect"
        x: 0
        y: 0
        z: 10
        width: itemRoot.viewWidth
        height: itemRoot.viewHeight

        property variant masterSource: masterImage
        property variant slaveSource: slaveImage
        property variant maskSource: maskImage
        // Steps of the progress, at most 30 a second: with software rendering every drawn
        // frame of the view costs tens of milliseconds of CPU.
        property real progValue: Math.round(itemRoot.progress * itemRoot.progressSteps)
                                 / itemRoot.progressSteps
        property real angleDegree: itemRoot.angle
        property color efColor: itemRoot.effectColor
        property size destSize: Qt.size(width, height)
        // Read by the pass-through shader that stands in until a transition's shader is set.
        property variant source1: masterImage

        fragmentShader: itemRoot.shaderSource.toString().length > 0
                        ? itemRoot.shaderSource : "qrc:/shader/plain.frag.qsb"
    }

    NumberAnimation {
        id: commonAnimation

        readonly property bool completed: itemRoot.progress === 1
        property double startedAt: 0

        function unpause() {
            itemRoot.hideMediaSources(true)
            restart()
        }

        target: itemRoot
        property: "progress"
        from: 0
        to: 1
        duration: itemRoot.duration
        easing.type: Easing.Linear

        onStarted: {
            startedAt = Date.now()
            itemRoot.hideMediaSources(true)
        }
        onStopped: {
            itemRoot.hideMediaSources(false)
            shaderEffect.visible = false
            if (itemRoot.itemObject)
                itemRoot.itemObject.setAnimationDurationResult(itemRoot.duration,
                                                               Date.now() - startedAt)
        }
    }

    NumberAnimation {
        id: scaleAnimation

        readonly property bool completed: (maskSourceItem ? maskSourceItem.scale : 1.0) === to

        function unpause() {
            itemRoot.hideMediaSources(true)
            restart()
        }

        target: maskSourceItem
        property: "scale"
        from: itemRoot.fromValue
        to: itemRoot.toValue
        duration: itemRoot.duration
        easing.type: itemRoot.easingType

        onStarted: {
            itemRoot.hideMediaSources(true)
            maskImage.hideSource = true
        }
        onStopped: {
            itemRoot.hideMediaSources(false)
            shaderEffect.visible = false
        }
    }

    Connections {
        target: itemRoot.animation

        function onStarted() {
            if (itemRoot.itemObject)
                itemRoot.itemObject.onTransitionStarted()
        }
        function onStopped() {
            itemRoot.finished = itemRoot.animation.completed
            if (itemRoot.itemObject)
                itemRoot.itemObject.onTransitionStopped()
        }
    }
}
