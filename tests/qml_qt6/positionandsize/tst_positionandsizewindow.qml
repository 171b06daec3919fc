import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview

// The position-and-size window on the player's own window.
Item {
    id: root
    width: 400
    height: 300

    Window {
        id: playerWindow
        objectName: "rootWindow"
        flags: Qt.FramelessWindowHint | Qt.Window
        minimumWidth: 160
        minimumHeight: 96
        x: 1000
        y: 600
        width: 200
        height: 120
    }

    QtObject {
        id: lobbyConfig
        property string name: "Lobby"
    }

    Component {
        id: windowComponent
        PositionAndSizeWindow {
            x: 200
            y: 150
        }
    }

    TestCase {
        id: test
        name: "PositionAndSizeWindow"
        when: windowShown

        function child(parent, name) {
            const found = findChild(parent, name)
            verify(found, name)
            return found
        }

        function showWindow(properties) {
            const window = createTemporaryObject(windowComponent, root, properties)
            verify(window)
            window.show()
            window.requestActivate()
            tryVerify(() => window.active)
            waitForRendering(window.contentItem)
            return window
        }

        // Drags by a distance on the screen: the item moves with the window while it is
        // dragged, so each step is given where the pointer is on the screen now.
        function drag(window, item, x, y, dx, dy) {
            const startX = window.x, startY = window.y
            mousePress(item, x, y)
            for (const step of [0.5, 1]) {
                mouseMove(item, x + dx * step - (window.x - startX), y + dy * step - (window.y - startY),
                          -1, Qt.LeftButton)
            }
            mouseRelease(item, x + dx - (window.x - startX), y + dy - (window.y - startY))
        }

        function init() {
            playerWindow.x = 1000
            playerWindow.y = 600
            playerWindow.visible = true
        }

        function cleanup() {
            playerWindow.visible = false
        }

        function test_title() {
            const window = showWindow({ config: lobbyConfig })
            compare(window.title, "Tessaview - Lobby")
            compare(child(window.contentItem, "titleBar").children[0].children[0].children[0].text,
                    "Tessaview - Lobby")
            lobbyConfig.name = "Main Hall"
            compare(window.title, "Tessaview - Main Hall")
            lobbyConfig.name = ""
            compare(window.title, "Tessaview")
            lobbyConfig.name = "Lobby"
            compare(showWindow({}).title, "Tessaview")
        }

        function test_keys_data() {
            return [
                { tag: "Escape closes", key: Qt.Key_Escape, modifiers: Qt.NoModifier, closes: true },
                { tag: "Ctrl+W closes", key: Qt.Key_W, modifiers: Qt.ControlModifier, closes: true },
                { tag: "Ctrl+Escape does nothing", key: Qt.Key_Escape, modifiers: Qt.ControlModifier, closes: false },
                { tag: "W alone does nothing", key: Qt.Key_W, modifiers: Qt.NoModifier, closes: false }
            ]
        }

        function test_keys(data) {
            const window = showWindow({ target: playerWindow })
            child(window.contentItem, "mainRect").forceActiveFocus()
            keyClick(data.key, data.modifiers)
            if (data.closes)
                tryVerify(() => !window || !window.visible)
            else
                verify(window.visible)
        }

        function test_edgeDrags_data() {
            return [
                { tag: "right edge stops at the minimum width", x: 378, y: 130, dx: -200, dy: 0, rect: Qt.rect(200, 150, 320, 260) },
                { tag: "bottom edge stops at the minimum height", x: 190, y: 258, dx: 0, dy: -200, rect: Qt.rect(200, 150, 380, 230) },
                { tag: "bottom-right corner grows both ways", x: 378, y: 258, dx: 50, dy: 40, rect: Qt.rect(200, 150, 430, 300) },
                { tag: "left edge keeps the right edge", x: 1, y: 130, dx: -30, dy: 0, rect: Qt.rect(170, 150, 410, 260) },
                { tag: "left edge at the minimum keeps the right edge", x: 1, y: 130, dx: 200, dy: 0, rect: Qt.rect(260, 150, 320, 260) },
                { tag: "top edge keeps the bottom edge", x: 190, y: 1, dx: 0, dy: 20, rect: Qt.rect(200, 170, 380, 240) },
                { tag: "press inside changes nothing", x: 190, y: 130, dx: 40, dy: 40, rect: Qt.rect(200, 150, 380, 260) }
            ]
        }

        function test_edgeDrags(data) {
            const window = showWindow({ target: playerWindow })
            const area = child(window.contentItem, "baseArea")
            drag(window, area, data.x, data.y, data.dx, data.dy)
            tryVerify(() => window.x === data.rect.x && window.y === data.rect.y
                      && window.width === data.rect.width && window.height === data.rect.height,
                      2000, "window at " + window.x + "," + window.y + " " + window.width + "x" + window.height)
        }

        function test_cursorShapes_data() {
            return [
                { tag: "bottom-right corner", x: 378, y: 258, shape: Qt.SizeFDiagCursor },
                { tag: "top-left corner", x: 1, y: 1, shape: Qt.SizeFDiagCursor },
                { tag: "top-right corner", x: 378, y: 1, shape: Qt.SizeBDiagCursor },
                { tag: "bottom-left corner", x: 1, y: 258, shape: Qt.SizeBDiagCursor },
                { tag: "right edge", x: 378, y: 130, shape: Qt.SizeHorCursor },
                { tag: "bottom edge", x: 190, y: 258, shape: Qt.SizeVerCursor },
                { tag: "inside", x: 190, y: 130, shape: Qt.ArrowCursor }
            ]
        }

        function test_cursorShapes(data) {
            const window = showWindow({})
            const area = child(window.contentItem, "baseArea")
            mouseMove(area, 190, 130)
            mouseMove(area, data.x, data.y)
            compare(area.cursorShape, data.shape)
        }

        function test_titleBarMovesTheWindow() {
            const window = showWindow({ config: lobbyConfig })
            const title = child(window.contentItem, "titleArea")
            drag(window, title, 50, 15, 100, 30)
            tryVerify(() => window.x === 300 && window.y === 180, 2000,
                      "window at " + window.x + "," + window.y)
        }

        function test_pressOnTheWindowAppliesTypedValue() {
            const window = showWindow({ target: playerWindow })
            const field = child(window.contentItem, "leftSpinBox")
            mouseDoubleClickSequence(field.contentItem)
            verify(field.activeFocus)
            keySequence(StandardKey.SelectAll)
            for (const character of "1200")
                keyClick(character)
            compare(playerWindow.x, 1000)
            mouseClick(child(window.contentItem, "mainRect"), 10, 250)
            tryCompare(playerWindow, "x", 1200)
            verify(child(window.contentItem, "mainRect").activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !window || !window.visible)
        }

        function test_tabOrder() {
            const window = showWindow({ target: playerWindow })
            child(window.contentItem, "closeButton1").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(child(window.contentItem, "moveMenuButton").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(child(window.contentItem, "leftSpinBox").activeFocus, "the hidden open-window button is passed over")
            child(window.contentItem, "moveToBottomRightButton").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(child(window.contentItem, "closeButton2").activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(child(window.contentItem, "moveToBottomRightButton").activeFocus)
        }

        function test_themeFollowsTheTarget() {
            compare(showWindow({}).Universal.theme, Universal.Dark)
            const window = showWindow({ target: playerWindow })
            playerWindow.Universal.theme = Universal.Light
            compare(window.Universal.theme, Universal.Light)
            playerWindow.Universal.theme = Universal.Dark
            compare(window.Universal.theme, Universal.Dark)
        }
    }
}
