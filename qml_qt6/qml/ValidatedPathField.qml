import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A path field of the settings pages: a warning cell, the text field, a chooser button and a
// paste button. The text is validated off the GUI thread on every change, so the warning follows
// the typing, but a path is handed on (pathAccepted) only when the edit is committed: Enter,
// the focus leaving, a drop, the chooser, the paste button, setPath() or an edit made through
// the context menu. Half-typed paths never reach the configuration.
RowLayout {
    id: pathField

    // Folders (directoryPathValidated) or files (filePathValidated).
    property bool forFiles: false
    property bool validationEnabled: true
    // The stored path; each change shows it with native separators, while the field holds the
    // focus only when followsConfigWhileFocused is set.
    property string configuredPath: ""
    property bool followsConfigWhileFocused: false
    property real cautionCellWidth: 16
    property alias placeholderText: textField.placeholderText
    property alias cautionText: cautionToolTip.text
    property alias chooserIcon: chooserButton.icon.source
    property string pasteToolTip: ""
    property Menu contextMenu: null

    property alias textField: textField
    property alias cautionImage: cautionImage
    property alias chooserButton: chooserButton
    property alias pasteButton: pasteButton

    // The user's typing not yet committed.
    property bool editing: false
    // The current text was committed and is handed on once it validates.
    property bool committed: false

    readonly property bool hasConfigManager: typeof configManager !== "undefined"
                                             && configManager !== null
    readonly property bool hasManager: typeof manager !== "undefined" && manager !== null

    // The chooser button was clicked; the owner opens its chooser on chooserButton, whose
    // setDataFolderPath / setFilePath take the answer.
    signal chooserClicked()
    // A committed path to store: validated (as shown) or, with validation off, unchecked.
    signal pathAccepted(string path, bool validated)

    function nativePath(path) {
        return hasConfigManager ? configManager.toNativeSeparators(path) : path
    }

    function validate() {
        if (!validationEnabled || !hasConfigManager)
            return
        if (forFiles)
            configManager.validateFilePathAsync(textField.text, textField)
        else
            configManager.validateDirectoryPathAsync(textField.text, textField)
    }

    function commit() {
        editing = false
        committed = true
        if (validationEnabled) {
            validate()
            return
        }
        cautionImage.visible = false
        pathAccepted(textField.text, false)
    }

    // Replaces the text and commits it, as a drop or the chooser does.
    function setPath(path) {
        textField.text = path
        commit()
    }

    function showConfiguredPath() {
        if (followsConfigWhileFocused || !textField.focus)
            textField.text = nativePath(configuredPath)
    }

    // Text changes that were no typing (drop, chooser, configuration) commit once they have
    // settled; a drop clears the field first, and that empty text must not be stored.
    function settle() {
        if (!editing)
            commit()
    }

    onConfiguredPathChanged: showConfiguredPath()
    onValidationEnabledChanged: {
        if (validationEnabled)
            commit()
        else
            cautionImage.visible = false
    }
    Component.onCompleted: showConfiguredPath()

    Connections {
        target: pathField.hasConfigManager ? configManager : null

        function onDirectoryPathValidated(path, isValid, target) {
            if (!pathField.forFiles)
                pathField.applyValidation(path, isValid, target)
        }

        function onFilePathValidated(path, isValid, target) {
            if (pathField.forFiles)
                pathField.applyValidation(path, isValid, target)
        }
    }

    // Only the answer for the text the field holds now counts; earlier ones arrive in any order.
    function applyValidation(path, isValid, target) {
        if (target !== textField || path !== textField.text)
            return
        if (!validationEnabled) {
            cautionImage.visible = false
            return
        }
        cautionImage.visible = !isValid
        if (isValid && committed)
            pathAccepted(path, true)
    }

    Connections {
        target: pathField.contextMenu
        property string textBefore: ""

        function onAboutToShow() {
            textBefore = textField.text
        }

        function onClosed() {
            if (pathField.contextMenu.textField === textField && textField.text !== textBefore)
                pathField.commit()
        }
    }

    Item {
        id: cautionCell
        implicitWidth: pathField.cautionCellWidth
        implicitHeight: implicitWidth

        Image {
            id: cautionImage
            objectName: pathField.objectName + "CautionImage"
            anchors.centerIn: parent
            width: 16
            height: 16
            source: "qrc:/images/caution3.svg"
            sourceSize: Qt.size(16, 16)
            mipmap: true
            visible: false

            HoverHandler {
                id: cautionHover
            }

            ToolTip {
                id: cautionToolTip
                visible: cautionHover.hovered && cautionImage.visible
                delay: 1000
                timeout: 5000
            }
        }
    }

    TextField {
        id: textField
        objectName: pathField.objectName + "TextField"
        Layout.fillWidth: true
        selectByMouse: true
        hoverEnabled: true

        onTextEdited: {
            pathField.editing = true
            pathField.committed = false
        }
        onTextChanged: {
            pathField.validate()
            Qt.callLater(pathField.settle)
        }
        onEditingFinished: pathField.commit()
        onHoveredChanged: {
            if (pathField.hasConfigManager)
                configManager.changeCursorShape(hovered ? Qt.IBeamCursor : Qt.ArrowCursor)
        }

        DropUrl {
            handleDir: !pathField.forFiles
            handleFile: pathField.forFiles
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: {
                if (pathField.contextMenu)
                    pathField.contextMenu.popupFor(textField)
            }
        }
    }

    Button {
        id: chooserButton
        objectName: pathField.objectName + "ChooserButton"
        icon.source: "qrc:/images/folder.svg"
        focusPolicy: Qt.StrongFocus
        ToolTip.text: qsTr("Browse...")
        ToolTip.visible: hovered
        ToolTip.delay: 1000
        ToolTip.timeout: 5000

        onClicked: pathField.chooserClicked()

        // The folder chooser's answer.
        function setDataFolderPath(path: string) {
            pathField.setPath(pathField.nativePath(path))
        }

        // The file chooser's answer: the chosen file, all selected, with the focus.
        function setFilePath(path: string) {
            pathField.setPath(pathField.nativePath(path))
            textField.selectAll()
            textField.forceActiveFocus()
        }
    }

    Button {
        id: pasteButton
        objectName: pathField.objectName + "PasteButton"
        icon.source: "qrc:/images/paste.svg"
        focusPolicy: Qt.StrongFocus
        visible: pathField.hasManager && manager.hasClipboardText
        ToolTip.text: pathField.pasteToolTip
        ToolTip.visible: hovered
        ToolTip.delay: 1000
        ToolTip.timeout: 5000

        onClicked: {
            textField.clear()
            textField.paste()
            textField.forceActiveFocus()
            pathField.commit()
        }
    }
}
