import QtQuick

// Keeps a text area's background over the viewport of the Flickable that scrolls the text,
// and keeps the view where the user left it against changes that no scrolling made.
Connections {
    id: connectionItem

    property Item flickableItem: null
    property Item textAreaItem: null

    target: flickableItem

    function background() {
        return textAreaItem ? textAreaItem.background : null
    }

    function correctTextAreaSize() {
        const bg = background()
        if (!bg || !flickableItem)
            return
        bg.width = flickableItem.width
        bg.height = flickableItem.height
    }

    function isMoving() {
        if (!flickableItem)
            return false
        if (flickableItem.moving)
            return true
        return flickableItem.scrollBarActive === true
    }

    function onContentXChanged() {
        const bg = background()
        if (bg)
            bg.x = flickableItem.contentX
    }

    function onContentYChanged() {
        const bg = background()
        if (!bg)
            return
        if (isMoving())
            bg.y = flickableItem.contentY
        else
            flickableItem.contentY = bg.y
    }

    function onWidthChanged() {
        const bg = background()
        if (bg)
            bg.width = flickableItem.width
    }

    function onHeightChanged() {
        const bg = background()
        if (!bg)
            return
        bg.height = flickableItem.height
        const maxY = flickableItem.contentHeight - flickableItem.height
        if (maxY > 0 && flickableItem.contentY > maxY)
            bg.y = maxY
    }

    Component.onCompleted: correctTextAreaSize()
}
