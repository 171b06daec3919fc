import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal

// A small frameless window of its own holding a position-and-size editor for the player
// window. It draws its own title bar and border, moves by its title bar and resizes from
// its edges.
Window {
    id: itemWindow

    property var target: null
    property var config: null
    property point savedPos: Qt.point(0, 0)
    property size savedSize: Qt.size(0, 0)
    property bool isFirstShown: true

    signal windowPressed

    function savePos() {
        savedPos = Qt.point(x, y)
    }

    function saveSize() {
        savedSize = Qt.size(width, height)
    }

    objectName: "PositionAndSizeWindow"
    width: 380
    height: 260
    minimumWidth: 320
    minimumHeight: 230
    flags: Qt.FramelessWindowHint | Qt.Window
    color: Qt.rgba(0, 0, 0, 0)
    title: config && config.name.length > 0 ? "Tessaview - " + config.name : "Tessaview"
    Universal.theme: target ? target.Universal.theme : Universal.Dark

    onVisibleChanged: {
        if (!visible || !isFirstShown)
            return
        toolWinMgr.setAsToolWindow(objectName)
        // A frameless window may come up undrawn until it has moved once.
        x = x + 1
        x = x - 1
        isFirstShown = false
    }
    // Nothing reaches a closed window again; a new click makes a new one.
    onClosing: destroy()

    Rectangle {
        id: mainRect
        objectName: "mainRect"

        readonly property real frameWidth: 5

        anchors.fill: parent
        color: itemWindow.Universal.background
        border.width: 1
        border.color: "gray"
        focus: true

        Keys.onPressed: event => {
            if (event.modifiers & Qt.ControlModifier) {
                if (event.key === Qt.Key_W) {
                    itemWindow.close()
                    event.accepted = true
                }
            } else if (event.key === Qt.Key_Escape) {
                itemWindow.close()
                event.accepted = true
            }
        }

        MouseArea {
            id: baseArea
            objectName: "baseArea"

            readonly property int posNone: 0
            readonly property int posTop: 1
            readonly property int posBottom: 2
            readonly property int posLeft: 4
            readonly property int posRight: 8
            property int pressedPoss: posNone
            property point pressedPoint: Qt.point(0, 0)
            property bool pressing: false

            function getMousePositions(x, y) {
                let poss = posNone
                if (x <= mainRect.frameWidth)
                    poss |= posLeft
                if (x >= width - mainRect.frameWidth)
                    poss |= posRight
                if (y <= mainRect.frameWidth)
                    poss |= posTop
                if (y >= height - mainRect.frameWidth)
                    poss |= posBottom
                return poss
            }

            function cursorFor(poss) {
                const top = poss & posTop, bottom = poss & posBottom
                const left = poss & posLeft, right = poss & posRight
                if ((top && left) || (bottom && right))
                    return Qt.SizeFDiagCursor
                if ((top && right) || (bottom && left))
                    return Qt.SizeBDiagCursor
                if (left || right)
                    return Qt.SizeHorCursor
                if (top || bottom)
                    return Qt.SizeVerCursor
                return Qt.ArrowCursor
            }

            function bounded(value, minimum, maximum) {
                return Math.max(minimum, Math.min(maximum, value))
            }

            anchors.fill: parent
            hoverEnabled: true
            // While a button is held the shape stays that of the edge it was pressed on.
            cursorShape: cursorFor(pressing ? pressedPoss : containsMouse ? getMousePositions(mouseX, mouseY) : posNone)
            onPositionChanged: mouse => {
                if (!pressing)
                    return
                const global = mapToGlobal(mouse.x, mouse.y)
                const dX = global.x - pressedPoint.x
                const dY = global.y - pressedPoint.y
                const minW = itemWindow.minimumWidth, maxW = itemWindow.maximumWidth
                const minH = itemWindow.minimumHeight, maxH = itemWindow.maximumHeight
                // At the size limit the opposite edge stays put instead of the window sliding.
                if (pressedPoss & posBottom)
                    itemWindow.height = bounded(itemWindow.savedSize.height + dY, minH, maxH)
                if (pressedPoss & posRight)
                    itemWindow.width = bounded(itemWindow.savedSize.width + dX, minW, maxW)
                if (pressedPoss & posTop) {
                    const newHeight = bounded(itemWindow.savedSize.height - dY, minH, maxH)
                    itemWindow.y = itemWindow.savedPos.y + itemWindow.savedSize.height - newHeight
                    itemWindow.height = newHeight
                }
                if (pressedPoss & posLeft) {
                    const newWidth = bounded(itemWindow.savedSize.width - dX, minW, maxW)
                    itemWindow.x = itemWindow.savedPos.x + itemWindow.savedSize.width - newWidth
                    itemWindow.width = newWidth
                }
            }
            onPressed: mouse => {
                pressedPoss = getMousePositions(mouse.x, mouse.y)
                pressedPoint = mapToGlobal(mouse.x, mouse.y)
                pressing = true
                itemWindow.savePos()
                itemWindow.saveSize()
            }
            onReleased: pressing = false
        }

        Rectangle {
            id: titleBar
            objectName: "titleBar"

            x: mainRect.frameWidth
            y: mainRect.frameWidth
            width: itemWindow.width - 2 * mainRect.frameWidth
            height: 32
            color: "transparent"

            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 0
                rowSpacing: 0
                layoutDirection: Qt.platform.os === "osx" ? Qt.RightToLeft : Qt.LeftToRight

                Rectangle {
                    color: "transparent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 10
                        text: itemWindow.title
                    }
                    MouseArea {
                        objectName: "titleArea"

                        property point pressedPos: Qt.point(0, 0)

                        anchors.fill: parent
                        onPressed: mouse => {
                            pressedPos = mapToGlobal(mouse.x, mouse.y)
                            itemWindow.savePos()
                        }
                        onPositionChanged: mouse => {
                            const global = mapToGlobal(mouse.x, mouse.y)
                            itemWindow.x = itemWindow.savedPos.x + global.x - pressedPos.x
                            itemWindow.y = itemWindow.savedPos.y + global.y - pressedPos.y
                        }
                    }
                }
                Button {
                    id: closeButton1
                    objectName: "closeButton1"

                    icon.source: "qrc:/images/cross_white.svg"
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Layout.fillHeight: true
                    ToolTip.text: qsTr("Close")
                    ToolTip.visible: hovered
                    ToolTip.delay: 1000
                    ToolTip.timeout: 5000
                    KeyNavigation.tab: positionAndSizeBox.firstItem
                    onClicked: itemWindow.close()
                }
            }
        }

        Rectangle {
            id: titleBarBorder

            y: 2 * mainRect.frameWidth + titleBar.height
            width: itemWindow.width
            height: 1
            color: "gray"
        }

        Item {
            x: mainRect.frameWidth
            y: titleBarBorder.y + 1
            width: itemWindow.width - 2 * mainRect.frameWidth
            height: itemWindow.height - y - mainRect.frameWidth

            Pane {
                anchors.fill: parent

                PositionAndSizeBox {
                    id: positionAndSizeBox
                    objectName: "positionAndSizeBox"

                    anchors.left: parent.left
                    anchors.right: parent.right
                    openWindowButtonEnabled: false
                    target: itemWindow.target
                    fillWidth: true
                    keyNavigationPrev: closeButton1
                    keyNavigationNext: closeButton2

                    Connections {
                        target: itemWindow
                        function onWindowPressed() {
                            positionAndSizeBox.onBackgroundPressed()
                        }
                    }
                }
                Button {
                    id: closeButton2
                    objectName: "closeButton2"

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: qsTr("Close")
                    focusPolicy: Qt.StrongFocus
                    KeyNavigation.backtab: positionAndSizeBox.lastItem
                    onClicked: itemWindow.close()
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            propagateComposedEvents: true
            onPressed: mouse => {
                itemWindow.windowPressed()
                mainRect.forceActiveFocus()
                mouse.accepted = false
            }
        }
    }
}
