import QtQuick
import Qt5Compat.GraphicalEffects

// The translucent square in the window's centre that comes and goes with the bars and
// starts playback when clicked.
Item {
    id: playPauseButtonItem

    signal clicked

    function fadeIn() {
        playPauseButtonRect.fadeIn()
    }

    function fadeOut() {
        playPauseButtonRect.fadeOut()
    }

    Rectangle {
        id: playPauseButtonRect
        objectName: "playPauseButtonRect"

        property double maxOpacity: 0.6

        function getSize() {
            const side = Math.min(playPauseButtonItem.width, playPauseButtonItem.height) / 5
            return Math.max(64, Math.min(256, side))
        }

        // A fade-out still running counts as visible, so showing the bars again then
        // leaves the button hidden once it ends.
        function fadeIn() {
            if (!visible)
                inAnimation.start()
        }

        function fadeOut() {
            if (visible)
                outAnimation.start()
        }

        function zoomIn() {
            zoomInAnimation.start()
        }

        width: getSize()
        height: width
        x: (playPauseButtonItem.width - width) / 2
        y: (playPauseButtonItem.height - height) / 2
        radius: 3
        color: "#000000"
        opacity: maxOpacity
        transformOrigin: Item.Center
        scale: 1.0

        NumberAnimation {
            id: inAnimation
            target: playPauseButtonRect
            property: "opacity"
            from: 0
            to: playPauseButtonRect.maxOpacity
            duration: 300
            onStarted: playPauseButtonRect.visible = true
        }

        NumberAnimation {
            id: outAnimation
            target: playPauseButtonRect
            property: "opacity"
            from: playPauseButtonRect.maxOpacity
            to: 0
            duration: 300
            onFinished: {
                playPauseButtonRect.visible = false
                playPauseButtonRect.scale = 1.0
            }
        }

        NumberAnimation {
            id: zoomInAnimation
            target: playPauseButtonRect
            property: "scale"
            from: 1.0
            to: 2.0
            duration: 100
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                console.debug("Clicked")
                playPauseButtonRect.zoomIn()
                playPauseButtonItem.clicked()
            }
        }

        Image {
            id: playPauseButtonImage
            width: parent.width * 0.9
            height: width
            anchors.centerIn: parent
            source: "qrc:///images/play.svg"
            sourceSize: Qt.size(256, 256)
            asynchronous: true
            smooth: true
            visible: false
        }

        // Brightens the grey-blue symbol on the black square.
        BrightnessContrast {
            anchors.fill: playPauseButtonImage
            source: playPauseButtonImage
            brightness: 0.4
        }
    }
}
