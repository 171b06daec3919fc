import QtQuick

// A square triangle in a bottom corner of the window. It is painted once per size: a
// change of theme shows on it only after its next paint.
Canvas {
    id: handle

    // false: right angle in the bottom-left corner; true: in the bottom-right corner.
    property bool mirrored: false
    property color lineColor
    property color fillColor
    // Taken when the cursor enters, so a change while it rests inside shows on re-entry.
    property int cursorShape: Qt.ArrowCursor

    width: height
    antialiasing: true
    renderTarget: Canvas.Image

    onPaint: {
        const w = width
        const h = height
        const ctx = getContext("2d")
        ctx.save()
        ctx.clearRect(0, 0, w, h)
        ctx.lineWidth = 1.5
        ctx.strokeStyle = lineColor
        ctx.fillStyle = fillColor
        ctx.beginPath()
        if (mirrored) {
            ctx.moveTo(0, 0)
            ctx.lineTo(w - 1.5, 0)
        } else {
            ctx.moveTo(1.5, 0)
            ctx.lineTo(w, 0)
        }
        ctx.closePath()
        ctx.stroke()
        ctx.lineWidth = 1
        ctx.beginPath()
        if (mirrored) {
            ctx.moveTo(w, 0)
            ctx.lineTo(0.5, h)
            ctx.lineTo(w, h)
        } else {
            ctx.moveTo(0, 0)
            ctx.lineTo(w - 0.5, h)
            ctx.lineTo(0, h)
        }
        ctx.closePath()
        ctx.fill()
        ctx.stroke()
        ctx.restore()
    }

    MouseArea {
        id: handleArea
        objectName: "handleArea"
        anchors.fill: parent
        hoverEnabled: true
        onEntered: cursorShape = handle.cursorShape
    }
}
