import QtQuick
import QtTest
import Tessaview

Item {
    width: 800
    height: 600

    Splash {
        id: splash
        anchors.fill: parent
    }

    TextMetrics {
        id: measure
        text: "Tessaview"
    }

    TestCase {
        name: "Splash"
        when: windowShown

        property var logo: findChild(splash, "splashImage")
        property var title: findChild(splash, "splashText")

        function widthAt(pixelSize) {
            measure.font.family = title.font.family
            measure.font.pixelSize = pixelSize
            return measure.advanceWidth
        }

        function test_layout_data() {
            return [
                { tag: "800 x 600", width: 800, height: 600, side: 198, x: 301, y: 191.1 },
                { tag: "300 x 200: at least 128", width: 300, height: 200, side: 128, x: 86, y: 29.6 },
                { tag: "1920 x 1080", width: 1920, height: 1080, side: 356.4, x: 781.8, y: 343.98 },
            ]
        }

        function test_layout(data) {
            splash.layOut(data.width, data.height)
            compare(logo.width, data.side)
            compare(logo.height, data.side)
            fuzzyCompare(logo.x, data.x, 0.001)
            fuzzyCompare(logo.y, data.y, 0.001)
            compare(title.y, logo.y + logo.height)
            fuzzyCompare(title.x + title.width / 2, logo.x + logo.width / 2, 0.5)
        }

        // The name ends as the first whole step at or past 90 % of the logo's width.
        function test_nameFitsTheLogo() {
            splash.layOut(800, 600)
            const target = 198 * 0.9
            const size = title.font.pixelSize
            verify(widthAt(size) >= target, "size " + size + " width " + widthAt(size))
            verify(widthAt(size - 1) < target, "size " + size + " width " + widthAt(size - 1))
        }

        // A logo of 198 gives the target 178.2; with nine characters the start size is 19.
        function test_fitPixelSize_data() {
            return [
                { tag: "grows to the first size at least as wide", target: 178.2,
                  widthAt: s => s * 8.5, size: 21 },
                { tag: "shrinks to the first size at most as wide", target: 178.2,
                  widthAt: s => s * 12, size: 14 },
                { tag: "start size exactly as wide", target: 171, widthAt: s => s * 9, size: 19 },
                { tag: "font measures nothing", target: 178.2, widthAt: s => 0, size: 19 },
                { tag: "font stops growing", target: 178.2, widthAt: s => Math.min(s, 12) * 9,
                  size: 19 },
                { tag: "font never narrows", target: 178.2, widthAt: s => 500, size: 19 },
            ]
        }

        function test_fitPixelSize(data) {
            compare(splash.fitPixelSize(data.target, 9, data.widthAt), data.size)
        }

        function test_fadesOutFourSecondsAfterFirstItem() {
            verify(splash.visible)
            const started = Date.now()
            splash.fadeOutLater()
            tryVerify(() => splash.opacity < 1, 4000)
            verify(Date.now() - started >= 2900, "fade began after " + (Date.now() - started))
            tryCompare(splash, "visible", false, 2000)
        }
    }
}
