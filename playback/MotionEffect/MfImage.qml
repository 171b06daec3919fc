import QtQuick
import com.morlande.MotionEffect 1.0

// A still image that zooms around a side (Scale) or pans across (Move) while it is shown.
// The motion state is motionStatus; status stays the image's load status.
Image {
    id: mfImage

    property int resize: MfDefs.Resize_Enlarge
    property int currentResize: resize
    property int direction: MfDefs.Direction_Center
    property int currentDirection: direction
    property real durationSec: 0
    property real duration: durationSec * 1000
    property real effectScaling: 1.0
    property int animationType: MfDefs.AnimationType_Scale
    property int currentAnimationType: animationType
    property url sourceUrl
    property int motionStatus: MfDefs.Status_Stopped
    readonly property bool running: scaleAnimation.running || moveAnimation.running
    readonly property bool paused: scaleAnimation.paused || moveAnimation.paused

    readonly property real scaledWidth: width - width * effectScaling
    readonly property real scaledHeight: height - height * effectScaling

    function start() {
        if (paused) {
            resume()
            return
        }
        let type = animationType
        if (type === MfDefs.AnimationType_Random) {
            type = MfDefs.getRandomAnimationType()
            resize = MfDefs.Resize_Random
            direction = MfDefs.Direction_Random
        }
        currentAnimationType = type
        if (type === MfDefs.AnimationType_Scale) {
            if (resize === MfDefs.Resize_Random)
                currentResize = MfDefs.getRandomResizeType()
            if (direction === MfDefs.Direction_Random)
                currentDirection = MfDefs.getRandomScaleDirection()
            startScaling()
        } else if (type === MfDefs.AnimationType_Move) {
            if (direction === MfDefs.Direction_Random)
                currentDirection = MfDefs.getRandomMoveDirection()
            startMoving()
        }
    }

    function pause() {
        if (scaleAnimation.running)
            scaleAnimation.pause()
        if (moveAnimation.running)
            moveAnimation.pause()
        motionStatus = MfDefs.Status_Paused
    }

    function resume() {
        if (scaleAnimation.paused)
            scaleAnimation.resume()
        if (moveAnimation.paused)
            moveAnimation.resume()
        motionStatus = MfDefs.Status_Playing
    }

    function resetMatrix() {
        scaleAnimation.stop()
        moveAnimation.stop()
        motionMatrix.scale = 1.0
        motionMatrix.mx = 0
        motionMatrix.my = 0
    }

    function startScaling() {
        moveAnimation.stop()
        currentAnimationType = MfDefs.AnimationType_Scale
        // Before the start: an animation of no duration stops within it.
        motionStatus = MfDefs.Status_Playing
        scaleAnimation.start()
    }

    function startMoving() {
        scaleAnimation.stop()
        currentAnimationType = MfDefs.AnimationType_Move
        motionMatrix.scale = effectScaling
        motionStatus = MfDefs.Status_Playing
        moveAnimation.start()
    }

    function setUrl(src) {
        source = src
    }

    function randomInt(from, to) {
        return Math.floor(Math.random() * (to - from + 1)) + from
    }

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    asynchronous: true
    mipmap: true
    fillMode: Image.PreserveAspectCrop
    source: sourceUrl

    transform: Matrix4x4 {
        id: motionMatrix

        property real scale: 1.0
        // A scale leans towards the chosen side by a quarter of its growth.
        property real dx: (w - w * scale) / 2
                          + ((mfImage.currentDirection & MfDefs.Direction_Left) ? w * (scale - 1) / 4
                             : (mfImage.currentDirection & MfDefs.Direction_Right) ? -w * (scale - 1) / 4
                             : 0)
        property real dy: (h - h * scale) / 2
                          + ((mfImage.currentDirection & MfDefs.Direction_Top) ? h * (scale - 1) / 4
                             : (mfImage.currentDirection & MfDefs.Direction_Bottom) ? -h * (scale - 1) / 4
                             : 0)
        property real mx: 0
        property real my: 0
        property real w: mfImage.width
        property real h: mfImage.height

        matrix: mfImage.currentAnimationType === MfDefs.AnimationType_Scale
                ? Qt.matrix4x4(scale, 0, 0, dx, 0, scale, 0, dy, 0, 0, 1, 0, 0, 0, 0, 1)
                : mfImage.currentAnimationType === MfDefs.AnimationType_Move
                  ? Qt.matrix4x4(scale, 0, 0, mx, 0, scale, 0, my, 0, 0, 1, 0, 0, 0, 0, 1)
                  : Qt.matrix4x4()
    }

    NumberAnimation {
        id: scaleAnimation
        target: motionMatrix
        property: "scale"
        from: mfImage.currentResize === MfDefs.Resize_Enlarge ? 1.0 : mfImage.effectScaling
        to: mfImage.currentResize === MfDefs.Resize_Enlarge ? mfImage.effectScaling : 1.0
        duration: mfImage.duration
        easing.type: Easing.OutQuad
        onStopped: mfImage.motionStatus = MfDefs.Status_Stopped
    }

    ParallelAnimation {
        id: moveAnimation
        onStopped: mfImage.motionStatus = MfDefs.Status_Stopped

        NumberAnimation {
            target: motionMatrix
            property: "mx"
            from: (mfImage.currentDirection & MfDefs.Direction_Left) ? 0
                  : (mfImage.currentDirection & MfDefs.Direction_Right) ? mfImage.scaledWidth
                  : mfImage.scaledWidth / 2
            to: (mfImage.currentDirection & MfDefs.Direction_Left) ? mfImage.scaledWidth
                : (mfImage.currentDirection & MfDefs.Direction_Right) ? 0
                : mfImage.scaledWidth / 2
            duration: mfImage.duration
            easing.type: Easing.Linear
        }
        NumberAnimation {
            target: motionMatrix
            property: "my"
            from: (mfImage.currentDirection & MfDefs.Direction_Top) ? 0
                  : (mfImage.currentDirection & MfDefs.Direction_Bottom) ? mfImage.scaledHeight
                  : mfImage.scaledHeight / 2
            to: (mfImage.currentDirection & MfDefs.Direction_Top) ? mfImage.scaledHeight
                : (mfImage.currentDirection & MfDefs.Direction_Bottom) ? 0
                : mfImage.scaledHeight / 2
            duration: mfImage.duration
            easing.type: Easing.Linear
        }
    }
}
