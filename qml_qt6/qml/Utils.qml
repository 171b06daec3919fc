pragma Singleton
import QtQuick
import QtQuick.Controls.Universal
import Tessaview

// The look every QML file of the player shares. The colours follow `theme`, which the
// main window writes, so the whole interface recolours at once when the theme changes.
Item {
    id: utils

    property var rootPane: null
    property var configArea: null
    property var theme: Universal.Dark
    readonly property bool isDarkTheme: theme === Universal.Dark

    Universal.theme: theme

    function copyOf(c) {
        return Qt.rgba(c.r, c.g, c.b, c.a)
    }

    function getThemeForegroundColor() {
        return copyOf(Universal.foreground)
    }

    function getThemeBackgroundColor() {
        return copyOf(Universal.background)
    }

    function getThemeAccentColor() {
        return copyOf(Universal.accent)
    }

    // The desktop's own UI font stands in for the named Windows families.
    function getFontFamily() {
        if (typeof appconfig !== "undefined" && appconfig)
            return appconfig.appFontFamily
        return Qt.platform.os === "osx" ? "Hiragino Kaku Gothic ProN" : Qt.application.font.family
    }

    function calcConfigPageWidth() {
        return rootPane.width - configArea.width
    }

    // Where a window of the given size opens beside the anchor rectangle: to its right, else to
    // its left, else over its right edge; always inside the screen rectangle.
    function placeBeside(anchor, size, screen) {
        const gap = 8
        const clamp = (value, low, high) => Math.max(low, Math.min(value, high))
        let x = anchor.x + anchor.width + gap
        if (x + size.width > screen.x + screen.width)
            x = anchor.x - gap - size.width
        if (x < screen.x)
            x = anchor.x + anchor.width - size.width
        x = clamp(x, screen.x, screen.x + screen.width - size.width)
        const y = clamp(anchor.y, screen.y, screen.y + screen.height - size.height)
        return Qt.point(x, y)
    }

    function getHoverColor() {
        const c = getThemeForegroundColor()
        c.a = 0.15
        return c
    }

    function getPressedColor() {
        const c = getThemeForegroundColor()
        c.a = 0.25
        return c
    }

    function getNoneColor() {
        return "#00000000"
    }

    function getWarningColor() {
        return isDarkTheme ? Qt.rgba(1, 0.55, 0, 1) : Qt.rgba(1, 0.2, 0, 1)
    }

    function colorToHexaDecimalTriple(color) {
        const pair = channel => {
            const text = Math.floor(channel * 255 + 0.5).toString(16)
            return text.length < 2 ? "0" + text : text
        }
        return "#" + pair(color.r) + pair(color.g) + pair(color.b)
    }

    function getIconPath(name) {
        return "qrc:/images/" + name + (Universal.theme === Universal.Dark ? "_white.svg" : "_black.svg")
    }

    function getFontPointSize() {
        return Defs.fontPointSize
    }

    function getFontPointSizeSmall() {
        return Defs.fontPointSizeSmall
    }

    function getColumnLayoutHeight(layout) {
        if (!layout || layout.children === undefined)
            return 0
        let height = 0
        const count = layout.children.length
        for (let i = 0; i < count; ++i)
            height += heightWithMargins(layout.children[i])
        return count > 0 ? height + layout.spacing * (count - 1) : height
    }

    function getRowLayoutHeight(layout) {
        if (!layout || layout.children === undefined)
            return 0
        let height = 0
        for (let i = 0; i < layout.children.length; ++i)
            height = Math.max(height, heightWithMargins(layout.children[i]))
        return height
    }

    function heightWithMargins(item) {
        return item.implicitHeight + LayoutMargins.vertical(item)
    }
}
