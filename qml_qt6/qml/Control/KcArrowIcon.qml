import QtQuick
import QtQuick.Controls.Universal
import QtQuick.Shapes

// A chevron drawn as a path, so colour, stroke, size and direction are plain properties.
// Unrotated it points to the upper left; `direction` turns it clockwise.
Item {
    id: control

    width: 16
    height: 16
    implicitWidth: 16
    implicitHeight: 16

    property color color: Universal.theme === Universal.Dark ? "white" : "black"
    property real direction: 45
    readonly property real toUpper: 45
    readonly property real toRight: 135
    readonly property real toLower: 225
    readonly property real toLeft: 315
    property real lineWidth: 1
    property real lineLength: Math.floor(calculateDistance(0, 0, width / 2, height / 2))
    property real offsetRatio: 0.3
    property alias joinStyle: chevronPath.joinStyle
    property alias capStyle: chevronPath.capStyle
    property alias verticalOffset: chevron.anchors.verticalCenterOffset
    property alias horizontalOffset: chevron.anchors.horizontalCenterOffset

    function calculateDistance(x1, y1, x2, y2) {
        return Math.sqrt(Math.pow(x2 - x1, 2) + Math.pow(y2 - y1, 2))
    }

    Shape {
        id: chevron
        objectName: "chevron"

        width: control.width
        height: control.height
        anchors.horizontalCenter: control.horizontalCenter
        anchors.verticalCenter: control.verticalCenter
        antialiasing: true
        rotation: control.direction

        ShapePath {
            id: chevronPath
            objectName: "chevronPath"

            // The corner, moved by half the stroke so a wide stroke keeps inside the box.
            readonly property real cornerX: chevron.width * control.offsetRatio + Math.floor(control.lineWidth / 2)
            readonly property real cornerY: chevron.height * control.offsetRatio + Math.floor(control.lineWidth / 2)

            strokeColor: control.color
            strokeWidth: control.lineWidth
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap

            startX: cornerX + control.lineLength
            startY: cornerY
            PathLine { x: chevronPath.cornerX; y: chevronPath.cornerY }
            PathLine { x: chevronPath.cornerX; y: chevronPath.cornerY + control.lineLength }
        }
    }
}
