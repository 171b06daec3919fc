import QtQuick
import QtQuick.Controls.Universal
import QtQuick.Templates as T

// A combo box for long lists: while the pointer rests on the strip at the top or bottom
// edge of the open list, the list scrolls one entry every 100 ms, no click needed.
ComboBox {
    id: control

    readonly property bool isScrollBarTopEnd: scrollBar.position <= 0
    readonly property bool isScrollBarBottomEnd: scrollBar.position >= 1.0 - scrollBar.size
    // One entry's share of the list, in units of the scroll bar's position. Counted by the
    // box rather than taken from an array's length, so any kind of model scrolls.
    readonly property real itemHeidhtRatio: model ? 1 / count : 0

    popup: T.Popup {
        width: control.width
        height: Math.min(contentItem.implicitHeight, control.Window.height - topMargin - bottomMargin)
        topMargin: 32
        bottomMargin: 32

        Universal.theme: control.Universal.theme
        Universal.accent: control.Universal.accent

        contentItem: ListView {
            id: listView
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                policy: ScrollBar.AsNeeded
                width: 8
            }
        }

        background: Rectangle {
            color: control.Universal.chromeMediumLowColor
            border.color: control.Universal.chromeHighColor
            border.width: 1
        }
    }

    Component {
        id: arrowComponent

        Rectangle {
            id: arrowItem

            property bool isUpper: true
            property alias hovered: hoverHandler.hovered

            x: 1
            y: isUpper ? 1 : parent.height - height - 1
            width: parent.width - 2
            height: 12
            color: Universal.theme === Universal.Dark ? Qt.rgba(0, 0, 0, .5) : Qt.rgba(1, 1, 1, .5)
            visible: isUpper ? !control.isScrollBarTopEnd : !control.isScrollBarBottomEnd
            state: hovered ? "hovered" : "normal"

            states: [
                State {
                    name: "normal"
                    PropertyChanges { target: arrowItem; opacity: 0.5 }
                },
                State {
                    name: "hovered"
                    PropertyChanges { target: arrowItem; opacity: 1 }
                }
            ]

            Behavior on opacity {
                NumberAnimation { duration: 100 }
            }

            function startScroll() {
                if (animation.running)
                    return
                const position = scrollBar.position
                if (isUpper) {
                    if (position > 0)
                        scrollTo(Math.max(position - control.itemHeidhtRatio, 0))
                    return
                }
                const maxPos = 1.0 - scrollBar.size
                if (position < maxPos)
                    scrollTo(Math.min(position + control.itemHeidhtRatio, maxPos))
            }

            function stopScroll() {
                animation.stop()
            }

            function scrollTo(position) {
                animation.from = scrollBar.position
                animation.to = position
                animation.start()
            }

            onHoveredChanged: hovered ? startScroll() : stopScroll()

            HoverHandler {
                id: hoverHandler
            }

            KcArrowIcon {
                id: arrowIcon
                anchors.centerIn: parent
                width: 12
                height: 8
                direction: arrowItem.isUpper ? arrowIcon.toUpper : arrowIcon.toLower
            }

            NumberAnimation {
                id: animation
                target: scrollBar
                property: "position"
                duration: 100
                onFinished: {
                    if (arrowItem.hovered)
                        arrowItem.startScroll()
                }
            }
        }
    }

    Component.onCompleted: {
        arrowComponent.createObject(listView, { objectName: "upperScrollStrip", isUpper: true })
        arrowComponent.createObject(listView, { objectName: "lowerScrollStrip", isUpper: false })
    }
}
