import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "TextFieldContextMenu"
    width: 500
    height: 500
    visible: true
    when: windowShown

    // Stands in for the window's application manager, which owns the clipboard state and
    // opens paths on the desktop.
    QtObject {
        id: manager
        property bool hasClipboardText: false
        property var openedPaths: []
        function openPathWithShell(path) {
            openedPaths.push(path)
            return true
        }
    }

    TextField { id: dataField; y: 10; width: 300; text: "/srv/content/today" }
    TextField { id: logField; y: 60; width: 300; text: "/var/log/tessaview" }
    TextField { id: clipboardField; y: 110; width: 300 }

    TextFieldContextMenu { id: textFieldContextMenu }

    function init() {
        dataField.text = "/srv/content/today"
        logField.text = "/var/log/tessaview"
        manager.hasClipboardText = false
        manager.openedPaths = []
    }

    function cleanup() {
        textFieldContextMenu.close()
        tryCompare(textFieldContextMenu, "visible", false)
    }

    function putOnClipboard(text) {
        clipboardField.text = text
        clipboardField.selectAll()
        clipboardField.copy()
        manager.hasClipboardText = true
    }

    function clipboardText() {
        clipboardField.text = ""
        clipboardField.paste()
        return clipboardField.text
    }

    function entry(name) {
        return findChild(textFieldContextMenu.contentItem, "textFieldContextMenuItem" + name)
    }

    // Right-clicks the field with the given range selected (start == end: only a cursor).
    function openOn(field, start, end) {
        field.forceActiveFocus()
        field.select(start, end)
        textFieldContextMenu.popupFor(field)
        tryCompare(textFieldContextMenu, "opened", true)
    }

    function choose(name) {
        const item = entry(name)
        verify(item.enabled, name + " is enabled")
        mouseClick(item)
        tryCompare(textFieldContextMenu, "visible", false)
    }

    function test_entriesFollowFieldAndClipboard() {
        openOn(dataField, 4, 4)
        verify(!entry("Cut").enabled)
        verify(!entry("Copy").enabled)
        verify(!entry("Paste").enabled)
        verify(entry("OpenFileBrowser").enabled)
        compare(entry("OpenFileBrowser").text, "Open in File Manager")
        manager.hasClipboardText = true
        verify(entry("Paste").enabled)
        textFieldContextMenu.close()

        dataField.text = ""
        openOn(dataField, 0, 0)
        verify(!entry("OpenFileBrowser").enabled)
        verify(!entry("Undo").enabled)
        verify(!entry("Redo").enabled)
    }

    function test_pasteReplacesTheSelectionItWasOpenedWith_data() {
        return [
            { tag: "over a selection", start: 5, end: 12, text: "/srv/media/today" },
            { tag: "at the cursor", start: 4, end: 4, text: "/srvmedia/content/today" },
        ]
    }

    function test_pasteReplacesTheSelectionItWasOpenedWith(data) {
        putOnClipboard("media")
        openOn(dataField, data.start, data.end)
        choose("Paste")
        compare(dataField.text, data.text)
        verify(dataField.activeFocus)
    }

    function test_cutAndCopy() {
        openOn(dataField, 4, 12)
        verify(entry("Cut").enabled)
        verify(entry("Copy").enabled)
        choose("Copy")
        compare(dataField.text, "/srv/content/today")
        compare(clipboardText(), "/content")

        openOn(dataField, 0, 4)
        choose("Cut")
        compare(dataField.text, "/content/today")
        compare(clipboardText(), "/srv")
    }

    function test_undoAndRedo() {
        dataField.forceActiveFocus()
        dataField.cursorPosition = dataField.length
        keyClick("2")
        compare(dataField.text, "/srv/content/today2")
        openOn(dataField, 0, 0)
        choose("Undo")
        compare(dataField.text, "/srv/content/today")
        verify(dataField.activeFocus)
        openOn(dataField, 0, 0)
        verify(entry("Redo").enabled)
        choose("Redo")
        compare(dataField.text, "/srv/content/today2")
    }

    function test_openHandsTheWholeTextToTheDesktop() {
        openOn(dataField, 5, 7)
        choose("OpenFileBrowser")
        compare(manager.openedPaths, ["/srv/content/today"])
        compare(dataField.text, "/srv/content/today")
    }

    function test_menuActsOnTheFieldThatOpenedItLast() {
        putOnClipboard("X")
        openOn(dataField, 0, 4)
        textFieldContextMenu.close()
        openOn(logField, 5, 8)
        choose("Paste")
        compare(logField.text, "/var/X/tessaview")
        compare(dataField.text, "/srv/content/today")

        openOn(logField, 0, 0)
        choose("OpenFileBrowser")
        compare(manager.openedPaths, ["/var/X/tessaview"])
    }
}
