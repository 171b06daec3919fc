import QtQuick
import QtQuick.Controls.Universal

// A menu item whose background follows the light or dark theme and shows pointing and
// pressing; a disabled item keeps its plain background.
MenuItem {
    id: control

    HoverHandler {
        id: hoverHandler
    }

    background: Rectangle {
        readonly property bool isDarkTheme: Universal.theme === Universal.Dark
        readonly property color normalColor: isDarkTheme ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(1, 1, 1, 0.5)
        readonly property color hoveredColor: isDarkTheme ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
        readonly property color pressedColor: isDarkTheme ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.2)

        implicitWidth: 200
        implicitHeight: 40
        color: control.enabled && control.pressed ? pressedColor
             : control.enabled && hoverHandler.hovered ? hoveredColor
             : normalColor

        Behavior on color {
            ColorAnimation { duration: 50 }
        }
    }
}
