import QtQuick
import QtQuick.Controls.Universal
import QtQuick.Layouts
import QtTest
import Tessaview

TestCase {
    name: "Utils"

    function cleanup() {
        Utils.theme = Universal.Dark
    }

    function test_hexTriple_data() {
        return [
            { tag: "orange", color: Qt.rgba(1, 0.5, 0, 1), text: "#ff8000" },
            { tag: "alpha ignored", color: Qt.rgba(1, 0.5, 0, 0.2), text: "#ff8000" },
            { tag: "black", color: Qt.rgba(0, 0, 0, 1), text: "#000000" },
            { tag: "lower case", color: Qt.tint("#ABCDEF", "transparent"), text: "#abcdef" },
            { tag: "single digits padded", color: Qt.tint("#010a0f", "transparent"), text: "#010a0f" },
        ]
    }

    function test_hexTriple(data) {
        compare(Utils.colorToHexaDecimalTriple(data.color), data.text)
    }

    function test_themeRecolours() {
        Utils.theme = Universal.Dark
        verify(Utils.isDarkTheme)
        compare(Utils.colorToHexaDecimalTriple(Utils.getThemeForegroundColor()), "#ffffff")
        compare(Utils.colorToHexaDecimalTriple(Utils.getWarningColor()), "#ff8c00")
        compare(Utils.getIconPath("trash"), "qrc:/images/trash_white.svg")

        Utils.theme = Universal.Light
        verify(!Utils.isDarkTheme)
        compare(Utils.colorToHexaDecimalTriple(Utils.getThemeForegroundColor()), "#000000")
        compare(Utils.colorToHexaDecimalTriple(Utils.getWarningColor()), "#ff3300")
        compare(Utils.getIconPath("trash"), "qrc:/images/trash_black.svg")

        Utils.theme = 7
        verify(!Utils.isDarkTheme)
    }

    function test_colourIsACopy() {
        const hover = Utils.getHoverColor()
        compare(hover.a, 0.15)
        compare(Utils.getPressedColor().a, 0.25)
        compare(Utils.getThemeForegroundColor().a, 1)
    }

    function test_fontSizes() {
        compare(Defs.fontPointSize, 10.5)
        fuzzyCompare(Defs.fontPointSizeSmall, 8.925, 1e-9)
        compare(Utils.getFontPointSize(), 10.5)
    }

    Component {
        id: layouts
        Item {
            property alias column: column
            property alias row: row
            ColumnLayout {
                id: column
                spacing: 4
                Item { implicitHeight: 10 }
                Item { implicitHeight: 20; visible: false; Layout.topMargin: 3 }
                Item { implicitHeight: 5; Layout.bottomMargin: 2 }
            }
            RowLayout {
                id: row
                Item { implicitHeight: 10; Layout.topMargin: 1 }
                Item { implicitHeight: 30; Layout.bottomMargin: 4 }
            }
        }
    }

    function test_layoutHeights() {
        const item = createTemporaryObject(layouts, this)
        // 10 + (20 + 3) + (5 + 2) + 2 spacings of 4; hidden children count too.
        compare(Utils.getColumnLayoutHeight(item.column), 48)
        compare(Utils.getRowLayoutHeight(item.row), 34)
        compare(Utils.getColumnLayoutHeight({}), 0)
        compare(Utils.getRowLayoutHeight(null), 0)
    }

    function test_placeBeside_data() {
        const screen = Qt.rect(1920, 0, 1920, 1080)
        const size = Qt.size(380, 260)
        return [
            { tag: "room on the right", anchor: Qt.rect(2000, 100, 640, 480), screen: screen,
              size: size, at: Qt.point(2648, 100) },
            { tag: "no room on the right: left", anchor: Qt.rect(3000, 100, 640, 480),
              screen: screen, size: size, at: Qt.point(2612, 100) },
            { tag: "no room either side: over the anchor's right edge",
              anchor: screen, screen: screen, size: size, at: Qt.point(3460, 0) },
            { tag: "anchor low on the screen: lifted inside",
              anchor: Qt.rect(2000, 900, 640, 480), screen: screen, size: size,
              at: Qt.point(2648, 820) },
            { tag: "anchor above the screen: pushed down",
              anchor: Qt.rect(2000, -50, 640, 480), screen: screen, size: size,
              at: Qt.point(2648, 0) },
        ]
    }

    function test_placeBeside(data) {
        compare(Utils.placeBeside(data.anchor, data.size, data.screen), data.at)
    }
}
