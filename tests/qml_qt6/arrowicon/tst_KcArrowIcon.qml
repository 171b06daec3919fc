import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    name: "KcArrowIcon"
    width: 100
    height: 100

    Component {
        id: themedIcon
        Item {
            property alias icon: icon
            Universal.theme: Universal.Light
            KcArrowIcon { id: icon }
        }
    }

    function pointsOf(icon) {
        const shape = findChild(icon, "chevron")
        const path = shape.data[0]
        return [shape.mapToItem(icon, path.startX, path.startY),
                shape.mapToItem(icon, path.pathElements[0].x, path.pathElements[0].y),
                shape.mapToItem(icon, path.pathElements[1].x, path.pathElements[1].y)]
    }

    function comparePoint(actual, x, y) {
        fuzzyCompare(actual.x, x, 0.01)
        fuzzyCompare(actual.y, y, 0.01)
    }

    // Stroke start, corner (the tip) and stroke end, as drawn inside the icon.
    function test_geometry_data() {
        return [
            { tag: "up", w: 16, h: 16, lineWidth: 1, direction: 45, length: 11,
              start: [15.78, 11.25], tip: [8.0, 3.47], end: [0.22, 11.25] },
            { tag: "down", w: 16, h: 16, lineWidth: 1, direction: 225, length: 11,
              start: [0.22, 4.75], tip: [8.0, 12.53], end: [15.78, 4.75] },
            { tag: "unrotated", w: 16, h: 16, lineWidth: 1, direction: 0, length: 11,
              start: [15.8, 4.8], tip: [4.8, 4.8], end: [4.8, 15.8] },
            { tag: "combo box size up", w: 12, h: 8, lineWidth: 1, direction: 45, length: 7,
              start: [10.38, 6.12], tip: [5.43, 1.17], end: [0.48, 6.12] },
            { tag: "combo box size down", w: 12, h: 8, lineWidth: 1, direction: 225, length: 7,
              start: [1.62, 1.88], tip: [6.57, 6.83], end: [11.52, 1.88] },
            { tag: "line width 2 moves the corner", w: 16, h: 16, lineWidth: 2, direction: 0,
              length: 11, start: [16.8, 5.8], tip: [5.8, 5.8], end: [5.8, 16.8] },
            { tag: "line width 3 moves it as far", w: 16, h: 16, lineWidth: 3, direction: 0,
              length: 11, start: [16.8, 5.8], tip: [5.8, 5.8], end: [5.8, 16.8] },
        ]
    }

    function test_geometry(data) {
        const icon = createTemporaryObject(themedIcon, this).icon
        icon.width = data.w
        icon.height = data.h
        icon.lineWidth = data.lineWidth
        icon.direction = data.direction
        compare(icon.lineLength, data.length)
        const points = pointsOf(icon)
        comparePoint(points[0], data.start[0], data.start[1])
        comparePoint(points[1], data.tip[0], data.tip[1])
        comparePoint(points[2], data.end[0], data.end[1])
    }

    function test_defaults() {
        const icon = createTemporaryObject(themedIcon, this).icon
        compare(icon.width, 16)
        compare(icon.height, 16)
        compare(icon.direction, 45)
        compare([icon.toUpper, icon.toRight, icon.toLower, icon.toLeft], [45, 135, 225, 315])
        compare(icon.calculateDistance(1, 2, 4, 6), 5)
    }

    function test_offsetsMoveTheDrawing() {
        const icon = createTemporaryObject(themedIcon, this).icon
        icon.verticalOffset = 3
        icon.horizontalOffset = -2
        comparePoint(pointsOf(icon)[1], 6.0, 6.47)
    }

    function test_colourFollowsTheTheme() {
        const holder = createTemporaryObject(themedIcon, this)
        const path = findChild(holder.icon, "chevron").data[0]
        compare(holder.icon.color, "#000000")
        holder.Universal.theme = Universal.Dark
        compare(holder.icon.color, "#ffffff")
        compare(path.strokeColor, "#ffffff")

        holder.icon.color = "red"
        holder.Universal.theme = Universal.Light
        compare(holder.icon.color, "#ff0000")
    }
}
