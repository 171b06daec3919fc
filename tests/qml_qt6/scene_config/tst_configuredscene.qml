import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

// The whole scene with a real window configuration, in both themes.
TestCase {
    id: testCase
    name: "ConfiguredScene"
    when: windowShown

    property var scene: null
    readonly property color contentColor: Qt.rgba(220 / 255, 30 / 255, 40 / 255, 1)

    Component {
        id: contentView
        Rectangle {
            anchors.fill: parent
            z: -3
            color: testCase.contentColor
        }
    }

    function item(name) {
        return findChild(scene.contentItem, name)
    }

    function init() {
        appconfig.themeStyle = 1
        appconfig.name = ""
        appconfig.windowPinning = false
        appconfig.navigationEnabled = false
        const component = Qt.createComponent("qrc:/qt/qml/Tessaview/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        scene = component.createObject(null)
        verify(scene)
        contentView.createObject(item("rootContent"))
        waitForRendering(scene.contentItem)
    }

    function cleanup() {
        scene.destroy()
        scene = null
        wait(0)
    }

    function test_themeFollowsStyle_data() {
        return [
            { tag: "light", style: 0, theme: Universal.Light, foreground: "#000000" },
            { tag: "dark", style: 1, theme: Universal.Dark, foreground: "#ffffff" },
            // The test display's palette has dark text on a light ground.
            { tag: "follow the system", style: 2, theme: Universal.Light, foreground: "#000000" },
        ]
    }

    function test_themeFollowsStyle(data) {
        appconfig.themeStyle = data.style
        compare(scene.Universal.theme, data.theme)
        compare(Utils.theme, data.theme)
        compare(Utils.colorToHexaDecimalTriple(Utils.getThemeForegroundColor()), data.foreground)
        compare(item("topBarTitle").color, data.foreground)
    }

    function test_titleAndPin() {
        compare(item("topBarTitle").text, "Tessaview")
        verify(!item("pinIcon").visible)
        appconfig.name = "Lobby"
        appconfig.windowPinning = true
        compare(item("topBarTitle").text, "Tessaview - Lobby")
        verify(item("pinIcon").visible)
        compare(item("pinIconImage").source, "qrc:/images/pin_white.svg")
        appconfig.themeStyle = 0
        compare(item("pinIconImage").source, "qrc:/images/pin_black.svg")
    }

    function test_navigationBox() {
        const box = item("navigationButtons")
        verify(!box.visible)
        appconfig.navigationEnabled = true
        verify(box.visible)
        compare(box.width, 112)
        compare(box.height, 40)
        compare(box.x, 800 - 112)
        compare(box.y, (600 - 40) / 2)
        scene.width = 500
        tryCompare(box, "x", 500 - 112)
        compare(box.width, 112)
    }

    function test_windowRectFromConfiguration() {
        appconfig.windowRect = Qt.rect(120, 90, 640, 400)
        tryCompare(scene, "width", 640)
        compare(scene.x, 120)
        compare(scene.y, 90)
        compare(scene.height, 400)
    }

    // --- What each element looks like, sampled where it must be. ---

    function near(color, expected) {
        const tolerance = 14 / 255
        return Math.abs(color.r - expected.r) <= tolerance
                && Math.abs(color.g - expected.g) <= tolerance
                && Math.abs(color.b - expected.b) <= tolerance
    }

    function expectPixel(image, x, y, expected, what) {
        const color = image.pixel(x, y)
        verify(near(color, expected), what + " at " + x + "," + y + ": " + color + ", expected "
               + expected)
    }

    function shoot(what) {
        waitForRendering(scene.contentItem)
        const image = grabImage(scene.contentItem)
        if (screenshotFolder.length > 0)
            image.save(screenshotFolder + "/scene-" + (appconfig.themeStyle === 0 ? "light" : "dark")
                       + "-" + what + ".png")
        return image
    }

    function hideSplash() {
        item("splashItem").visible = false
    }

    function showBars() {
        scene.showTopBottomBar()
        tryCompare(item("topBar"), "y", 0, 1000)
        tryCompare(item("playPauseButtonRect"), "opacity", 0.6, 1000)
    }

    function hideBars() {
        scene.hideTopBottomBar()
        tryCompare(item("topBar"), "y", -item("topBar").height, 1000)
        tryVerify(() => !item("playPauseButtonRect").visible, 1000)
    }

    function test_looks_data() {
        return [
            { tag: "light", style: 0, ground: Qt.rgba(1, 1, 1, 1),
              overlay: Qt.rgba((0.2 * 220 + 0.8 * 255) / 255, (0.2 * 30 + 0.8 * 255) / 255,
                               (0.2 * 40 + 0.8 * 255) / 255, 1) },
            { tag: "dark", style: 1, ground: Qt.rgba(0, 0, 0, 1),
              overlay: Qt.rgba(0.3 * 220 / 255, 0.3 * 30 / 255, 0.3 * 40 / 255, 1) },
        ]
    }

    function test_looks(data) {
        appconfig.themeStyle = data.style
        const blueTile = Qt.rgba(0x4f / 255, 0xa3 / 255, 0xe0 / 255, 1)
        const dimmedContent = Qt.rgba(0.4 * 220 / 255, 0.4 * 30 / 255, 0.4 * 40 / 255, 1)

        // Past the first automatic hide, so that only the test moves the bars.
        tryCompare(item("topBar"), "state", "hidden", 8000)
        hideBars()
        showBars()

        // Start-up: the splash over the content, the bars and the play button beneath it.
        let image = shoot("splash")
        expectPixel(image, 363, 253, blueTile, "logo")
        expectPixel(image, 100, 300, contentColor, "content")
        verify(!near(image.pixel(400, 10), contentColor), "top bar")
        verify(!near(image.pixel(400, 590), contentColor), "bottom bar")

        hideSplash()
        image = shoot("bars-shown")
        expectPixel(image, 345, 245, dimmedContent, "play button")
        verify(!near(image.pixel(400, 10), contentColor), "top bar")
        verify(!near(image.pixel(400, 590), contentColor), "bottom bar")
        expectPixel(image, 100, 300, contentColor, "content")

        hideBars()
        image = shoot("bars-hidden")
        for (const point of [[400, 2], [400, 597], [345, 245], [100, 300]])
            expectPixel(image, point[0], point[1], contentColor, "content")

        item("coverItem").visible = true
        image = shoot("cover")
        expectPixel(image, 100, 300, data.ground, "cover")
        expectPixel(image, 400, 2, data.ground, "cover")
        item("coverItem").visible = false

        appconfig.navigationEnabled = true
        image = shoot("navigation")
        expectPixel(image, 689, 300, Qt.rgba(0.2 * 220 / 255, 0.2 * 30 / 255, 0.2 * 40 / 255, 1),
                    "navigation box")
        expectPixel(image, 686, 300, contentColor, "left of the navigation box")

        item("messageArea").show("The settings have been saved.", "info")
        tryCompare(item("messageArea"), "opacity", 1.0)
        image = shoot("message")
        expectPixel(image, 50, 300, data.overlay, "message overlay")
        expectPixel(image, 240, 300, data.ground, "message box")
        item("messageArea").hide()
        tryCompare(item("messageArea"), "visible", false)

        showBars()
        image = shoot("play-button")
        expectPixel(image, 345, 245, dimmedContent, "play button")
    }
}
