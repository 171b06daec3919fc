import QtQuick
import Tessaview

// The product logo with its name, shown from the first frame until shortly after the
// first content item has begun to play.
Item {
    id: splashItem

    property string fontFamily

    // Fits the name to 90 % of the logo's width.
    function getFontSize() {
        textMetrics.text = splashText.text
        return fitPixelSize(splashImage.width * 0.9, textMetrics.text.length, size => {
                                textMetrics.font.pixelSize = size
                                return textMetrics.advanceWidth
                            })
    }

    // Steps one whole pixel size at a time from the size that would give each character
    // its share of the target, up to the first size at least as wide or down to the first
    // at most as wide. A font that measures nothing or stops growing or shrinking cannot
    // reach the target: the search is bounded and then keeps the start size.
    function fitPixelSize(target, charCount, widthAt) {
        const maxSteps = 512
        const start = Math.max(1, Math.floor(target / charCount))
        const startWidth = widthAt(start)
        if (startWidth <= 0 || startWidth === target)
            return start
        const step = startWidth < target ? 1 : -1
        for (let count = 1; count <= maxSteps && start + count * step >= 1; ++count) {
            const size = start + count * step
            const width = widthAt(size)
            if (step > 0 ? width >= target : width <= target)
                return size
        }
        return start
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
        objectName: "splashImage"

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
        objectName: "splashText"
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
