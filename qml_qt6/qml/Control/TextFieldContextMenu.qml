import QtQuick
import QtQuick.Controls.Universal

// The right-click menu of the path fields. One menu serves every field: whichever field
// opens it is the field it acts on.
Menu {
    id: menu

    property bool textSelected: false
    property int textStartPos: 0
    property int textEndPos: 0
    property TextField textField: null

    readonly property bool hasManager: typeof manager !== "undefined" && manager !== null

    topMargin: 32
    bottomMargin: 32
    // As wide as its longest item: the style's fixed width cuts the longer captions.
    width: {
        let widest = implicitWidth
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth + leftPadding + rightPadding)
        }
        return widest
    }

    // What a field's right-button handler does: remember the field and its selection, then
    // open the menu at the pointer.
    function popupFor(field) {
        textField = field
        textStartPos = field.selectionStart
        textEndPos = field.selectionEnd
        popup()
    }

    // The menu took the focus and with it the field's selection; give both back first.
    function selectTextField() {
        textField.forceActiveFocus()
        textField.select(textStartPos, textEndPos)
    }

    onAboutToShow: {
        textSelected = textField.selectedText !== ""
        selectTextField()
    }

    CMenuItem {
        id: textFieldContextMenuItemUndo
        objectName: "textFieldContextMenuItemUndo"
        text: qsTr("Undo")
        icon.source: "qrc:/images/undo.svg"
        enabled: menu.textField !== null && menu.textField.canUndo
        onTriggered: {
            menu.textField.forceActiveFocus()
            menu.textField.undo()
        }
    }

    CMenuItem {
        id: textFieldContextMenuItemRedo
        objectName: "textFieldContextMenuItemRedo"
        text: qsTr("Redo")
        icon.source: "qrc:/images/redo.svg"
        enabled: menu.textField !== null && menu.textField.canRedo
        onTriggered: {
            menu.textField.forceActiveFocus()
            menu.textField.redo()
        }
    }

    MenuSeparator {}

    CMenuItem {
        id: textFieldContextMenuItemCut
        objectName: "textFieldContextMenuItemCut"
        text: qsTr("Cut")
        icon.source: "qrc:/images/cut.svg"
        enabled: menu.textSelected
        onTriggered: {
            menu.selectTextField()
            menu.textField.cut()
        }
    }

    CMenuItem {
        id: textFieldContextMenuItemCopy
        objectName: "textFieldContextMenuItemCopy"
        text: qsTr("Copy")
        icon.source: "qrc:/images/copy2.svg"
        enabled: menu.textSelected
        onTriggered: {
            menu.selectTextField()
            menu.textField.copy()
        }
    }

    CMenuItem {
        id: textFieldContextMenuItemPaste
        objectName: "textFieldContextMenuItemPaste"
        text: qsTr("Paste")
        icon.source: "qrc:/images/paste.svg"
        enabled: menu.hasManager && manager.hasClipboardText
        onTriggered: {
            menu.selectTextField()
            menu.textField.paste()
        }
    }

    MenuSeparator {}

    CMenuItem {
        id: textFieldContextMenuItemOpenFileBrowser
        objectName: "textFieldContextMenuItemOpenFileBrowser"
        // Named after the file manager the desktop has.
        text: {
            if (Qt.platform.os === "osx" || Qt.platform.os === "macos")
                return qsTr("Open in Finder")
            if (Qt.platform.os === "windows")
                return qsTr("Open in Explorer")
            return qsTr("Open in File Manager")
        }
        icon.source: "qrc:/images/folder.svg"
        enabled: menu.textField !== null && menu.textField.text !== ""
        onTriggered: {
            if (menu.hasManager)
                manager.openPathWithShell(menu.textField.text)
        }
    }
}
