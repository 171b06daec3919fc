import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview

// The editor on the player's own window, on the monitors LEFT (1920x1080+0+0) and
// RIGHT (1920x1080+1920+0).
Item {
    id: root
    width: 700
    height: 300

    Window {
        id: playerWindow
        objectName: "rootWindow"
        flags: Qt.FramelessWindowHint | Qt.Window
        minimumWidth: 160
        minimumHeight: 96
        x: 300
        y: 200
        width: 200
        height: 120
    }

    Component {
        id: boxComponent
        PositionAndSizeBox {
            width: root.width
            fillWidth: true
        }
    }

    Component {
        id: imageComponent
        Image {}
    }

    TestCase {
        id: test
        name: "PositionAndSizeBox"
        when: windowShown

        function child(parent, name) {
            const found = findChild(parent, name)
            verify(found, name)
            return found
        }

        function fieldValues(box) {
            return ["leftSpinBox", "topSpinBox", "widthSpinBox", "heightSpinBox"]
                .map(name => child(box, name).value)
        }

        function windowRect() {
            return Qt.rect(playerWindow.x, playerWindow.y, playerWindow.width, playerWindow.height)
        }

        function placeWindow(rect) {
            playerWindow.x = rect.x
            playerWindow.y = rect.y
            playerWindow.width = rect.width
            playerWindow.height = rect.height
            tryCompare(test, "currentRect", rect)
        }

        property rect currentRect: windowRect()

        function init() {
            playerWindow.visible = true
            placeWindow(Qt.rect(300, 200, 200, 120))
        }

        function cleanup() {
            playerWindow.visible = false
        }

        function typeInto(field, text) {
            mouseDoubleClickSequence(field.contentItem)
            verify(field.activeFocus)
            keySequence(StandardKey.SelectAll)
            for (const character of text)
                keyClick(character)
        }

        function test_withoutTargetNothingIsWritten() {
            const box = createTemporaryObject(boxComponent, root, {})
            compare(fieldValues(box), [0, 0, 250, 250])
            typeInto(child(box, "widthSpinBox"), "800")
            keyClick(Qt.Key_Return)
            compare(child(box, "widthSpinBox").value, 800)
            compare(currentRect, Qt.rect(300, 200, 200, 120))
        }

        function test_smallWindowIsNotWidened() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            compare(fieldValues(box), [300, 200, 200, 120])
            wait(50)
            compare(currentRect, Qt.rect(300, 200, 200, 120))

            // Made smaller still by other means, it stays as it is.
            placeWindow(Qt.rect(300, 200, 170, 100))
            compare(fieldValues(box), [300, 200, 170, 100])
            wait(50)
            compare(currentRect, Qt.rect(300, 200, 170, 100))
        }

        function test_fieldsFollowTheWindow() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            placeWindow(Qt.rect(2100, 150, 640, 360))
            compare(fieldValues(box), [2100, 150, 640, 360])
        }

        function test_typedValuesMoveAndResize_data() {
            return [
                { tag: "Left, Enter", field: "leftSpinBox", text: "2100", key: Qt.Key_Return, rect: Qt.rect(2100, 200, 200, 120) },
                { tag: "Top, Tab", field: "topSpinBox", text: "40", key: Qt.Key_Tab, rect: Qt.rect(300, 40, 200, 120) },
                { tag: "Width, Enter", field: "widthSpinBox", text: "640", key: Qt.Key_Return, rect: Qt.rect(300, 200, 640, 120) },
                { tag: "Height, Enter", field: "heightSpinBox", text: "360", key: Qt.Key_Return, rect: Qt.rect(300, 200, 200, 360) },
                { tag: "Width below the window's minimum is held at it", field: "widthSpinBox", text: "100", key: Qt.Key_Return, rect: Qt.rect(300, 200, 160, 120) },
                { tag: "Left, negative", field: "leftSpinBox", text: "-50", key: Qt.Key_Return, rect: Qt.rect(-50, 200, 200, 120) },
                { tag: "Up key on Height", field: "heightSpinBox", text: "", key: Qt.Key_Up, rect: Qt.rect(300, 200, 200, 121) },
                { tag: "Down key on Left", field: "leftSpinBox", text: "", key: Qt.Key_Down, rect: Qt.rect(299, 200, 200, 120) }
            ]
        }

        function test_typedValuesMoveAndResize(data) {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            const field = child(box, data.field)
            if (data.text.length > 0) {
                typeInto(field, data.text)
                compare(currentRect, Qt.rect(300, 200, 200, 120), "nothing moves while typing")
            } else {
                field.forceActiveFocus()
            }
            keyClick(data.key)
            tryCompare(test, "currentRect", data.rect)

            // The field still follows the window after the user's change.
            placeWindow(Qt.rect(400, 300, 500, 250))
            compare(fieldValues(box), [400, 300, 500, 250])
        }

        function test_pressElsewhereAcceptsTypedText() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            typeInto(child(box, "leftSpinBox"), "700")
            box.onBackgroundPressed()
            verify(child(box, "moveToTopLeftButton").activeFocus)
            tryCompare(test, "currentRect", Qt.rect(700, 200, 200, 120))
        }

        function test_fixedPlaces_data() {
            const places = [
                { button: "moveToTopLeftButton", left: Qt.rect(0, 0, 960, 540) },
                { button: "moveToTopRightButton", left: Qt.rect(960, 0, 960, 540) },
                { button: "moveToCenterButton", left: Qt.rect(326, 184, 1267, 712) },
                { button: "moveToBottomLeftButton", left: Qt.rect(0, 540, 960, 540) },
                { button: "moveToBottomRightButton", left: Qt.rect(960, 540, 960, 540) }
            ]
            const rightPlaces = [Qt.rect(1920, 0, 960, 540), Qt.rect(2880, 0, 960, 540),
                                 Qt.rect(2246, 184, 1267, 712), Qt.rect(1920, 540, 960, 540),
                                 Qt.rect(2880, 540, 960, 540)]
            let rows = []
            places.forEach((place, i) => {
                rows.push({ tag: "LEFT " + place.button, start: Qt.rect(300, 200, 200, 120),
                            button: place.button, rect: place.left })
                rows.push({ tag: "RIGHT " + place.button, start: Qt.rect(2300, 200, 200, 120),
                            button: place.button, rect: rightPlaces[i] })
            })
            return rows
        }

        function test_fixedPlaces(data) {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            placeWindow(data.start)
            mouseClick(child(box, data.button))
            tryCompare(test, "currentRect", data.rect)
            compare(fieldValues(box), [data.rect.x, data.rect.y, data.rect.width, data.rect.height])
        }

        function test_keyNavigation() {
            const before = createTemporaryObject(boxComponent, root, {})
            const after = createTemporaryObject(boxComponent, root, {})
            const box = createTemporaryObject(boxComponent, root,
                { target: playerWindow, keyNavigationPrev: before.lastItem, keyNavigationNext: after.firstItem })
            const order = ["moveMenuButton", "openWindowButton", "leftSpinBox", "widthSpinBox",
                           "topSpinBox", "heightSpinBox", "moveToTopLeftButton", "moveToTopRightButton",
                           "moveToCenterButton", "moveToBottomLeftButton", "moveToBottomRightButton"]
            child(box, order[0]).forceActiveFocus()
            for (let i = 1; i < order.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(child(box, order[i]).activeFocus, "Tab reaches " + order[i])
            }
            keyClick(Qt.Key_Tab)
            verify(after.firstItem.activeFocus, "Tab leaves for the next item")
            child(box, order[order.length - 1]).forceActiveFocus()
            for (let i = order.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                verify(child(box, order[i]).activeFocus, "Backtab reaches " + order[i])
            }
            keyClick(Qt.Key_Backtab)
            verify(before.lastItem.activeFocus, "Backtab leaves for the previous item")

            // Without the open-window button, Tab and Backtab pass over it.
            box.openWindowButtonEnabled = false
            child(box, "moveMenuButton").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(child(box, "leftSpinBox").activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(child(box, "moveMenuButton").activeFocus)
        }

        function test_iconsFollowTheTheme() {
            const box = createTemporaryObject(boxComponent, root, {})
            box.Universal.theme = Universal.Dark
            compare(child(box, "moveMenuButton").icon.source, "qrc:/images/tolower_white.svg")
            compare(child(box, "openWindowButton").icon.source, "qrc:/images/open_window_white.svg")
            box.Universal.theme = Universal.Light
            compare(child(box, "moveMenuButton").icon.source, "qrc:/images/tolower_black.svg")
            compare(child(box, "openWindowButton").icon.source, "qrc:/images/open_window_black.svg")
            compare(child(box, "moveToCenterButton").icon.source, "qrc:/images/move_to_center_black.svg")
        }

        // Each move-to icon has a variant for each theme, so its frame shows on a dark button.
        function test_moveToIconsFollowTheTheme_data() {
            return [
                { tag: "dark", theme: Universal.Dark, suffix: "white.svg" },
                { tag: "light", theme: Universal.Light, suffix: "black.svg" },
            ]
        }

        function test_moveToIconsFollowTheTheme(data) {
            const box = createTemporaryObject(boxComponent, root, {})
            box.Universal.theme = data.theme
            const buttons = { moveToTopLeftButton: "topleft", moveToTopRightButton: "topright",
                              moveToCenterButton: "center", moveToBottomLeftButton: "bottomleft",
                              moveToBottomRightButton: "bottomright" }
            for (const name in buttons) {
                const source = "qrc:/images/move_to_" + buttons[name] + "_" + data.suffix
                compare(child(box, name).icon.source, source)
                const image = createTemporaryObject(imageComponent, root, { source: source })
                tryCompare(image, "status", Image.Ready)
            }
        }

        // Pixels read as plain digits, whatever the locale's grouping.
        function test_fieldsShowPlainDigits() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            const names = ["leftSpinBox", "topSpinBox", "widthSpinBox", "heightSpinBox"]
            for (const name of names)
                child(box, name).locale = Qt.locale("en_US")
            placeWindow(Qt.rect(1100, 1000, 1280, 1024))
            compare(names.map(name => child(box, name).displayText), ["1100", "1000", "1280", "1024"])
            typeInto(child(box, "leftSpinBox"), "2,100")
            keyClick(Qt.Key_Return)
            tryCompare(test, "currentRect", Qt.rect(2100, 1000, 1280, 1024))
            compare(child(box, "leftSpinBox").displayText, "2100")
        }

        function test_menuMarksTheWindowsMonitor() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            const menu = child(box, "displayShiftContext")
            placeWindow(Qt.rect(2300, 200, 200, 120))
            mousePress(child(box, "moveMenuButton"))
            tryCompare(menu, "opened", true)
            compare(menu.itemAt(0).text.split("\n")[0], "LEFT")
            compare(menu.itemAt(1).text.split("\n")[0], "This Monitor")
            mouseRelease(child(box, "moveMenuButton"))
            menu.close()
        }

        function test_eachClickOpensOneMoreWindow() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            const button = child(box, "openWindowButton")
            mouseClick(button)
            const first = child(box, "PositionAndSizeWindow")
            verify(first.visible)
            compare(first.target, playerWindow)
            compare(findChild(first.contentItem, "openWindowButton").visible, false)
            mouseClick(button)
            verify(first.visible, "the first window stays open")

            // Closing one leaves the other, and the closed one does not come back.
            first.close()
            tryVerify(() => {
                const window = findChild(box, "PositionAndSizeWindow")
                return window !== null && window !== first && window.visible
            })
            findChild(box, "PositionAndSizeWindow").close()
            tryVerify(() => findChild(box, "PositionAndSizeWindow") === null)
        }

        function test_windowOpensBesideItsOpener() {
            const box = createTemporaryObject(boxComponent, root, { target: playerWindow })
            mouseClick(child(box, "openWindowButton"))
            const window = child(box, "PositionAndSizeWindow")
            verify(window.visible)
            const opener = box.mapToGlobal(0, 0)
            compare(window.x, opener.x + box.width + 8)
            compare(window.y, opener.y)
            // Not over the corner of the screen, where the player's bar is.
            verify(window.x > 0 && window.y > 0)
            window.close()
            tryVerify(() => findChild(box, "PositionAndSizeWindow") === null)
        }
    }
}
