import QtQuick
import Tessaview

// The product logo with its name, shown from the first frame until shortly after the
// first content item has begun to play.
Item {
    id: splashItem

    property string fontFamily

    // Fits the name to 90 % of the logo's width, one pixel size at a time. Without a
    // usable font nothing measures wider than 0, so the search is bounded and then keeps
    // the start size.
    function getFontSize() {
        const maxSteps = 512
        textMetrics.text = splashText.text
        const target = splashImage.width * 0.9
        const start = target / textMetrics.text.length
        textMetrics.font.pixelSize = start
        if (textMetrics.advanceWidth <= 0)
            return start
        const step = textMetrics.advanceWidth < target ? 1 : -1
        const fits = () => step > 0 ? textMetrics.advanceWidth >= target
                                    : textMetrics.advanceWidth <= target
        let size = start
        for (let count = 0; count < maxSteps && !fits() && size + step >= 1; ++count) {
            size += step
            textMetrics.font.pixelSize = size
        }
        return size
    }

    function layOut(windowWidth, windowHeight) {
        splashImage.width = splashImage.getWidth(windowWidth, windowHeight)
        splashImage.x = (windowWidth - splashImage.width) / 2
        splashImage.y = (windowHeight - splashImage.height) / 2 - splashImage.height * 0.05
        splashText.font.pixelSize = getFontSize()
    }

    function fadeOutLater() {
        splashItemFadeOutStartTimer.start()
    }

    Image {
        id: splashImage

        function getWidth(windowWidth, windowHeight) {
            return Math.max(128, Math.min(windowWidth, windowHeight) * 0.33)
        }

        source: "qrc:/images/tessaview.svg"
        mipmap: true
        width: 128
        height: width
        sourceSize: Qt.size(512, 512)
    }

    Text {
        id: splashText
        anchors.top: splashImage.bottom
        anchors.horizontalCenter: splashImage.horizontalCenter
        text: "Tessaview"
        color: Utils.getThemeForegroundColor()
        renderType: Text.NativeRendering
        font.family: splashItem.fontFamily
    }

    TextMetrics {
        id: textMetrics
        font.family: splashItem.fontFamily
    }

    OpacityAnimator {
        id: splashItemFadeOutAnimation
        target: splashItem
        from: 1
        to: 0
        duration: 1000
        onStopped: splashItem.visible = false
    }

    Timer {
        id: splashItemFadeOutStartTimer
        interval: 3000
        onTriggered: splashItemFadeOutAnimation.start()
    }
}
