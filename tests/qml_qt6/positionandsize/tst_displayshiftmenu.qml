import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

// The move-to-monitor menu on the monitors LEFT (1920x1080+0+0) and RIGHT (1920x1080+1920+0).
Item {
    id: root
    width: 400
    height: 300

    Window {
        id: playerWindow
        objectName: "rootWindow"
        flags: Qt.FramelessWindowHint | Qt.Window
        x: 100
        y: 100
        width: 640
        height: 360
    }

    Component {
        id: menuComponent
        DisplayShiftMenu {}
    }

    SignalSpy {
        id: subWindowMoves
        target: windowManager
        signalName: "sendCommandMoveToScreen"
    }

    TestCase {
        name: "DisplayShiftMenu"
        when: windowShown

        function makeMenu(properties) {
            const menu = createTemporaryObject(menuComponent, root, properties)
            verify(menu)
            compare(menu.count, 2)
            return menu
        }

        function test_entries() {
            const menu = makeMenu({})
            compare(menu.title, "Move to Monitor")
            compare(menu.itemAt(0).text, "LEFT\n (0, 0) (1920x1080)")
            compare(menu.itemAt(1).text, "RIGHT\n (1920, 0) (1920x1080)")
        }

        function test_thisMonitor_data() {
            return [
                { tag: "centre inside LEFT", rect: Qt.rect(100, 100, 400, 300), left: true, right: false },
                { tag: "centre inside RIGHT", rect: Qt.rect(2500, 200, 640, 360), left: false, right: true },
                { tag: "window across the border, centre on RIGHT", rect: Qt.rect(1700, 100, 600, 300), left: false, right: true },
                { tag: "centre on the shared border", rect: Qt.rect(1720, 100, 400, 300), left: false, right: true },
                { tag: "centre one pixel left of the border", rect: Qt.rect(1719, 100, 400, 300), left: true, right: false },
                { tag: "centre on the desktop's left edge", rect: Qt.rect(-200, 100, 400, 300), left: true, right: false },
                { tag: "centre on the desktop's bottom edge", rect: Qt.rect(100, 980, 400, 200), left: false, right: false },
                { tag: "centre right of every monitor", rect: Qt.rect(3900, 100, 400, 300), left: false, right: false },
                { tag: "centre above every monitor", rect: Qt.rect(100, -400, 400, 300), left: false, right: false },
                { tag: "no rectangle", rect: Qt.rect(0, 0, 0, 0), left: false, right: false }
            ]
        }

        function test_thisMonitor(data) {
            const menu = makeMenu({ windowRect: data.rect })
            compare(menu.itemAt(0).text.split("\n")[0], data.left ? "This Monitor" : "LEFT")
            compare(menu.itemAt(1).text.split("\n")[0], data.right ? "This Monitor" : "RIGHT")
        }

        function test_markFollowsTheWindow() {
            const menu = makeMenu({ windowRect: Qt.rect(100, 100, 400, 300) })
            menu.windowRect = Qt.rect(2100, 100, 400, 300)
            compare(menu.itemAt(0).text.split("\n")[0], "LEFT")
            compare(menu.itemAt(1).text.split("\n")[0], "This Monitor")
        }

        function test_subWindowIsMovedThroughTheWindowManager() {
            subWindowMoves.clear()
            const menu = makeMenu({ windowId: "WID000000011" })
            menu.itemAt(1).triggered()
            compare(subWindowMoves.count, 1)
            compare(subWindowMoves.signalArguments[0][0], Qt.point(1920, 0))
            compare(subWindowMoves.signalArguments[0][1], "WID000000011")
        }

        function test_ownWindowMovesToTheChosenMonitor() {
            subWindowMoves.clear()
            playerWindow.visible = true
            playerWindow.x = 100
            playerWindow.y = 100
            const menu = makeMenu({})
            menu.itemAt(1).triggered()
            // Centred on RIGHT at its size.
            tryVerify(() => playerWindow.x === 2560 && playerWindow.y === 360, 5000,
                      "at " + playerWindow.x + "," + playerWindow.y)
            compare(playerWindow.width, 640)
            compare(playerWindow.height, 360)
            menu.itemAt(0).triggered()
            tryVerify(() => playerWindow.x === 640 && playerWindow.y === 360, 5000,
                      "at " + playerWindow.x + "," + playerWindow.y)
            compare(subWindowMoves.count, 0)
            playerWindow.visible = false
        }
    }
}
