import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal
import Tessaview

// One sub window of the panel, read from its row of the sub-window list: a display view and
// an edit view of the same values. Only what the user does is written to the row and handed
// to the window manager; values arriving from the row are shown and nothing more.
Item {
    id: subWinMgrItemRoot

    property bool editMode: initialEdit
    property bool isRunning: running
    property var ctrlObject: null
    property int maxValue: 2147483647
    property int minValue: -2147483647
    property bool isFocus: focusScope.focus
    // The wide layout puts the rectangle, the start button and the edit button on one row: it
    // needs some 640 pixels in English; narrower cards stack them.
    readonly property bool wideLayout: width > 680
    readonly property bool darkTheme: Universal.theme === Universal.Dark

    signal focusStateChanged(int index, var rect, bool f)

    function setFocus(enabled) {
        focusScope.focus = enabled
    }

    // Moving the focus off a field finishes its pending edit.
    function onBackgroundPressed() {
        if (subWindowNameInputField.activeFocus)
            windowStateComboBox.forceActiveFocus()
        else if (leftSpinBox.activeFocus || topSpinBox.activeFocus || widthSpinBox.activeFocus
                 || heightSpinBox.activeFocus)
            windowPinningCheckBox.forceActiveFocus()
    }

    function stateText(state) {
        switch (state) {
        case 0:
            return qsTr("Normal")
        case 1:
            return qsTr("Minimized")
        case 2:
            return qsTr("Maximized")
        case 4:
            return qsTr("Full Screen")
        default:
            return qsTr("Unknown")
        }
    }

    // Selector entries: Normal, Full Screen, Maximized, Minimized.
    readonly property var selectorStates: [0, 4, 2, 1]

    function selectorIndexOf(state) {
        const index = selectorStates.indexOf(state)
        return index < 0 ? 0 : index
    }

    function idText() {
        return wid ? qsTr("ID: ") + wid : ""
    }

    // Assigning to the delegate's model object reaches the row's setData.
    function writeRole(role, value) {
        model[role] = value
    }

    function applyRectField(field, value) {
        const rect = Qt.rect(windowRect.x, windowRect.y, windowRect.width, windowRect.height)
        rect[field] = value
        writeRole("windowRect", rect)
        windowManager.applySubWindowRect(wid)
        focusScope.focus = true
    }

    width: 320
    implicitHeight: subWinMgrItem.height + 16

    Component {
        id: playStopStatus

        RowLayout {
            Image {
                sourceSize: Qt.size(16, 16)
                source: subWinMgrItemRoot.isRunning ? "qrc:/images/play_green.svg"
                                                    : "qrc:/images/stop_red.svg"
            }
            Label {
                text: subWinMgrItemRoot.isRunning ? qsTr("Running") : qsTr("Not Running")
            }
        }
    }

    Component {
        id: pinningIcon

        Image {
            visible: windowPinning
            sourceSize: Qt.size(20, 20)
            rotation: 30
            source: subWinMgrItemRoot.darkTheme ? "qrc:/images/pin_white.svg"
                                                : "qrc:/images/pin_black.svg"
        }
    }

    Component {
        id: displayShiftMenu

        DisplayShiftMenu {}
    }

    Menu {
        id: contextMenu
        objectName: "contextMenu"

        property var subMenu: null

        onAboutToShow: {
            if (!subWinMgrItemRoot.isRunning)
                return
            subMenu = displayShiftMenu.createObject(contextMenu, {
                                                        "windowId": wid,
                                                        "windowRect": windowRect
                                                    })
            addMenu(subMenu)
        }
        onAboutToHide: {
            if (!subMenu)
                return
            removeMenu(subMenu)
            subMenu = null
        }

        MenuItem {
            objectName: "editModeMenuItem"
            text: subWinMgrItemRoot.editMode ? qsTr("Finish Editing") : qsTr("Edit Properties")
            onTriggered: subWinMgrItemRoot.editMode = !subWinMgrItemRoot.editMode
        }
        MenuItem {
            objectName: "startStopMenuItem"
            text: subWinMgrItemRoot.isRunning ? qsTr("Quit Sub Window") : qsTr("Start Sub Window")
            enabled: !startStopButton.pending
            onTriggered: startStopButton.startOrStop()
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton)
                contextMenu.popup()
        }
        onClicked: focusScope.focus = true
    }

    FocusScope {
        id: focusScope

        anchors.fill: parent
        onFocusChanged: subWinMgrItemRoot.focusStateChanged(index, Qt.rect(subWinMgrItemRoot.x,
                                                                            subWinMgrItemRoot.y,
                                                                            subWinMgrItemRoot.width,
                                                                            subWinMgrItemRoot.height),
                                                             focus)

        Item {
            id: subWinMgrItem

            implicitWidth: displayView.width
            implicitHeight: subWinMgrItemRoot.editMode ? editView.height : displayView.height

            Label {
                id: dummyForRect
                visible: false
                text: qsTr("Height:") + "0000"
            }

            GridLayout {
                id: displayView
                objectName: "displayView"

                columns: 5
                columnSpacing: subWinMgrItemRoot.wideLayout ? 32 : 16
                opacity: 0
                visible: opacity > 0
                state: subWinMgrItemRoot.editMode ? "hidden" : "shown"
                states: [
                    State {
                        name: "hidden"
                        PropertyChanges { displayView.opacity: 0 }
                    },
                    State {
                        name: "shown"
                        PropertyChanges { displayView.opacity: 1 }
                    }
                ]
                transitions: Transition {
                    NumberAnimation { property: "opacity"; duration: 100 }
                }

                Label {
                    id: configNameLabel
                    objectName: "configNameLabel"
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: subWinMgrItemRoot.wideLayout ? 4 : 2
                    textFormat: Text.PlainText
                    text: windowName
                }
                ColumnLayout {
                    Layout.row: 1
                    Layout.column: 0
                    Layout.rowSpan: 2
                    Layout.alignment: Qt.AlignTop
                    Label {
                        id: configIdLabel
                        objectName: "configIdLabel"
                        textFormat: Text.PlainText
                        text: subWinMgrItemRoot.idText()
                        color: Qt.rgba(configNameLabel.color.r, configNameLabel.color.g,
                                       configNameLabel.color.b, 0.6)
                        font.pixelSize: Math.floor(configNameLabel.font.pixelSize * 0.8)
                    }
                    Label {
                        objectName: "stateLabel"
                        text: subWinMgrItemRoot.stateText(windowState)
                    }
                }
                Label {
                    Layout.row: 1
                    Layout.column: 1
                    Layout.minimumWidth: dummyForRect.width
                    text: qsTr("Left:") + windowRect.x
                }
                Label {
                    Layout.row: 2
                    Layout.column: 1
                    Layout.minimumWidth: dummyForRect.width
                    text: qsTr("Top:") + windowRect.y
                }
                Label {
                    Layout.row: 1
                    Layout.column: 2
                    Layout.minimumWidth: dummyForRect.width
                    text: qsTr("Width:") + windowRect.width
                }
                Label {
                    Layout.row: 2
                    Layout.column: 2
                    Layout.minimumWidth: dummyForRect.width
                    text: qsTr("Height:") + windowRect.height
                }
                Label {
                    objectName: "autoStartLabel"
                    Layout.row: subWinMgrItemRoot.wideLayout ? 1 : 3
                    Layout.column: subWinMgrItemRoot.wideLayout ? 3 : 1
                    text: qsTr("Auto Start")
                    color: Qt.rgba(configNameLabel.color.r, configNameLabel.color.g,
                                   configNameLabel.color.b, autoStart ? 1.0 : 0.1)
                }
                Loader {
                    Layout.row: subWinMgrItemRoot.wideLayout ? 2 : 3
                    Layout.column: subWinMgrItemRoot.wideLayout ? 3 : 0
                    sourceComponent: playStopStatus
                }
                RowLayout {
                    Layout.row: 0
                    Layout.column: subWinMgrItemRoot.wideLayout ? 4 : 2
                    Layout.rowSpan: subWinMgrItemRoot.wideLayout ? 3 : 1
                    Layout.alignment: Qt.AlignTop | Qt.AlignRight
                    Loader {
                        Layout.rightMargin: 16
                        sourceComponent: pinningIcon
                    }
                    Button {
                        id: editButton
                        objectName: "editButton"
                        focusPolicy: Qt.StrongFocus
                        icon.source: subWinMgrItemRoot.darkTheme ? "qrc:/images/edit_white.svg"
                                                                 : "qrc:/images/edit_black.svg"
                        ToolTip.text: qsTr("Edit properties")
                        ToolTip.delay: 1000
                        ToolTip.timeout: 5000
                        ToolTip.visible: hovered
                        KeyNavigation.tab: exitButton
                        onClicked: subWinMgrItemRoot.editMode = true
                    }
                }
            }

            ColumnLayout {
                id: editView
                objectName: "editView"

                // The card's width, so that its right-hand buttons stay on the card.
                width: subWinMgrItemRoot.width
                opacity: 0
                visible: opacity > 0
                state: subWinMgrItemRoot.editMode ? "shown" : "hidden"
                states: [
                    State {
                        name: "hidden"
                        PropertyChanges { editView.opacity: 0 }
                    },
                    State {
                        name: "shown"
                        PropertyChanges { editView.opacity: 1 }
                    }
                ]
                transitions: Transition {
                    NumberAnimation { property: "opacity"; duration: 100 }
                }

                GridLayout {
                    columns: 5
                    Layout.maximumWidth: 512

                    ColumnLayout {
                        Layout.row: 0
                        Layout.column: 0
                        Layout.columnSpan: subWinMgrItemRoot.wideLayout ? 4 : 2
                        Layout.alignment: Qt.AlignLeft | Qt.AlignBottom
                        Label {
                            textFormat: Text.PlainText
                            text: subWinMgrItemRoot.idText()
                            color: configIdLabel.color
                            font.pixelSize: configIdLabel.font.pixelSize
                        }
                        Label {
                            text: qsTr("Sub Window Name")
                        }
                    }
                    RowLayout {
                        Layout.row: 0
                        Layout.column: subWinMgrItemRoot.wideLayout ? 4 : 2
                        Layout.columnSpan: subWinMgrItemRoot.wideLayout ? 1 : 2
                        Layout.alignment: Qt.AlignRight
                        Loader {
                            Layout.rightMargin: 16
                            sourceComponent: pinningIcon
                        }
                        Button {
                            id: exitButton
                            objectName: "exitButton"
                            focusPolicy: Qt.StrongFocus
                            icon.source: Utils.getIconPath("cross")
                            ToolTip.text: qsTr("Finish edit mode")
                            ToolTip.delay: 1000
                            ToolTip.timeout: 5000
                            ToolTip.visible: hovered
                            KeyNavigation.tab: subWindowNameInputField
                            KeyNavigation.backtab: editButton
                            onClicked: {
                                windowManager.forceEmitPropertyChanged(wid, "windowName")
                                subWinMgrItemRoot.editMode = false
                            }
                        }
                    }
                    TextField {
                        id: subWindowNameInputField
                        objectName: "subWindowNameInputField"

                        property bool validating: false

                        Layout.columnSpan: 4
                        Layout.leftMargin: 16
                        Layout.fillWidth: true
                        text: windowName
                        placeholderText: qsTr("Input the sub window name.")
                        KeyNavigation.tab: windowStateComboBox
                        KeyNavigation.backtab: exitButton
                        onTextChanged: subWindowNameInputFieldToolTip.hide()
                        onEditingFinished: {
                            if (editView.state === "hidden" || validating)
                                return
                            validating = true
                            const candidate = text
                            const code = windowManager.validateWindowName(candidate, wid, true)
                            if (code === 0) {
                                subWinMgrItemRoot.writeRole("windowName", candidate)
                                windowManager.saveSubWindowName(wid)
                            } else {
                                subWindowNameInputFieldToolTip.show(windowManager.getMessage(code))
                                forceActiveFocus()
                            }
                            validating = false
                        }

                        ToolTip {
                            id: subWindowNameInputFieldToolTip
                            objectName: "subWindowNameInputFieldToolTip"
                            timeout: -1
                            contentItem: Label {
                                textFormat: Text.PlainText
                                text: subWindowNameInputFieldToolTip.text
                            }
                            background: Rectangle {
                                color: subWinMgrItemRoot.darkTheme ? "black" : "white"
                                border.color: "orange"
                                border.width: 2
                            }
                        }
                    }
                    RowLayout {
                        Layout.columnSpan: 4
                        Label {
                            text: qsTr("Window State")
                        }
                        ComboBox {
                            id: windowStateComboBox
                            objectName: "windowStateComboBox"
                            focusPolicy: Qt.StrongFocus
                            model: [qsTr("Normal"), qsTr("Full Screen"), qsTr("Maximized"),
                                qsTr("Minimized")]
                            currentIndex: subWinMgrItemRoot.selectorIndexOf(windowState)
                            popup.topMargin: 32
                            popup.bottomMargin: 32
                            KeyNavigation.tab: leftSpinBox
                            onActivated: index => {
                                subWinMgrItemRoot.writeRole("windowState",
                                                            subWinMgrItemRoot.selectorStates[index])
                                windowManager.applySubWindowState(wid)
                            }
                        }
                    }
                    CheckBox {
                        id: windowPinningCheckBox
                        objectName: "windowPinningCheckBox"

                        property bool pinning: windowPinning

                        Layout.row: subWinMgrItemRoot.wideLayout ? 1 : 5
                        Layout.column: subWinMgrItemRoot.wideLayout ? 4 : 0
                        Layout.columnSpan: 2
                        Layout.alignment: subWinMgrItemRoot.wideLayout ? Qt.AlignLeft
                                                                       : Qt.AlignLeft | Qt.AlignBottom
                        Layout.leftMargin: subWinMgrItemRoot.wideLayout ? 32 : 0
                        text: qsTr("Pinned")
                        focusPolicy: Qt.StrongFocus
                        checked: pinning
                        KeyNavigation.tab: autoStartCheckBox
                        KeyNavigation.backtab: heightSpinBox
                        onToggled: {
                            subWinMgrItemRoot.writeRole("windowPinning", checked)
                            windowManager.applySubWindowPinning(wid)
                        }
                    }
                    CheckBox {
                        id: autoStartCheckBox
                        objectName: "autoStartCheckBox"

                        property bool isAutoStart: autoStart

                        Layout.row: subWinMgrItemRoot.wideLayout ? 2 : 5
                        Layout.column: subWinMgrItemRoot.wideLayout ? 4 : 2
                        Layout.columnSpan: subWinMgrItemRoot.wideLayout ? 1 : 2
                        Layout.alignment: subWinMgrItemRoot.wideLayout ? Qt.AlignLeft
                                                                       : Qt.AlignLeft | Qt.AlignBottom
                        Layout.leftMargin: subWinMgrItemRoot.wideLayout ? 32 : 0
                        text: qsTr("Auto Start")
                        checked: isAutoStart
                        KeyNavigation.tab: startStopButton
                        KeyNavigation.backtab: windowPinningCheckBox
                        onToggled: {
                            subWinMgrItemRoot.writeRole("autoStart", checked)
                            windowManager.saveSubWindowAutoStart(wid)
                        }
                    }
                    Label {
                        Layout.row: 3
                        Layout.column: 0
                        text: qsTr("Left")
                    }
                    PlainSpinBox {
                        id: leftSpinBox
                        objectName: "leftSpinBox"
                        Layout.row: 3
                        Layout.column: 1
                        Layout.fillWidth: true
                        Layout.minimumWidth: 70
                        editable: true
                        enabled: !windowPinningCheckBox.checked
                        from: subWinMgrItemRoot.minValue
                        to: subWinMgrItemRoot.maxValue
                        value: windowRect.x
                        onValueModified: subWinMgrItemRoot.applyRectField("x", value)
                        Component.onCompleted: contentItem.KeyNavigation.backtab = windowStateComboBox
                    }
                    Label {
                        Layout.row: 3
                        Layout.column: 2
                        Layout.leftMargin: 16
                        text: qsTr("Width")
                    }
                    PlainSpinBox {
                        id: widthSpinBox
                        objectName: "widthSpinBox"
                        Layout.row: 3
                        Layout.column: 3
                        Layout.fillWidth: true
                        Layout.minimumWidth: 70
                        editable: true
                        enabled: !windowPinningCheckBox.checked
                        from: 0
                        to: subWinMgrItemRoot.maxValue
                        value: windowRect.width
                        onValueModified: subWinMgrItemRoot.applyRectField("width", value)
                    }
                    Label {
                        Layout.row: 4
                        Layout.column: 0
                        text: qsTr("Top")
                    }
                    PlainSpinBox {
                        id: topSpinBox
                        objectName: "topSpinBox"
                        Layout.row: 4
                        Layout.column: 1
                        Layout.fillWidth: true
                        editable: true
                        enabled: !windowPinningCheckBox.checked
                        from: subWinMgrItemRoot.minValue
                        to: subWinMgrItemRoot.maxValue
                        value: windowRect.y
                        onValueModified: subWinMgrItemRoot.applyRectField("y", value)
                    }
                    Label {
                        Layout.row: 4
                        Layout.column: 2
                        Layout.leftMargin: 16
                        text: qsTr("Height")
                    }
                    PlainSpinBox {
                        id: heightSpinBox
                        objectName: "heightSpinBox"
                        Layout.row: 4
                        Layout.column: 3
                        Layout.fillWidth: true
                        editable: true
                        enabled: !windowPinningCheckBox.checked
                        from: 0
                        to: subWinMgrItemRoot.maxValue
                        value: windowRect.height
                        onValueModified: subWinMgrItemRoot.applyRectField("height", value)
                        Component.onCompleted: contentItem.KeyNavigation.tab = windowPinningCheckBox
                    }
                    // Narrow cards give the start and delete buttons a row of their own.
                    RowLayout {
                        Layout.row: subWinMgrItemRoot.wideLayout ? 3 : 6
                        Layout.column: subWinMgrItemRoot.wideLayout ? 4 : 0
                        Layout.rowSpan: subWinMgrItemRoot.wideLayout ? 2 : 1
                        Layout.columnSpan: subWinMgrItemRoot.wideLayout ? 1 : 4
                        Layout.alignment: Qt.AlignRight | Qt.AlignBottom
                        Layout.leftMargin: 24
                        ColumnLayout {
                            Loader {
                                sourceComponent: playStopStatus
                            }
                            Button {
                                id: startStopButton
                                objectName: "startStopButton"

                                // The request under way: "start", "stop" or none. It ends as
                                // soon as anything shows its outcome, whatever comes first.
                                property string request: ""
                                readonly property bool pending: request !== ""

                                function startOrStop() {
                                    request = subWinMgrItemRoot.isRunning ? "stop" : "start"
                                    if (request === "stop")
                                        windowManager.stopWindowProcess(wid)
                                    else
                                        windowManager.startWindowProcess(wid)
                                }

                                function endRequest(ended) {
                                    if (request === ended)
                                        request = ""
                                }

                                text: subWinMgrItemRoot.isRunning ? qsTr("Quit") : qsTr("Start")
                                enabled: !pending
                                ToolTip.text: subWinMgrItemRoot.isRunning ? qsTr("Quit sub window")
                                                                          : qsTr("Start sub window")
                                ToolTip.delay: 1000
                                ToolTip.timeout: 5000
                                ToolTip.visible: hovered
                                KeyNavigation.tab: deleteButton
                                KeyNavigation.backtab: autoStartCheckBox
                                onClicked: startOrStop()

                                Connections {
                                    target: subWinMgrItemRoot
                                    function onIsRunningChanged() {
                                        startStopButton.endRequest(subWinMgrItemRoot.isRunning
                                                                   ? "start" : "stop")
                                    }
                                }
                                Connections {
                                    target: windowManager
                                    // A process that answers settles either request: a stop
                                    // may be asked again while it still runs.
                                    function onWindowProcessConnectionSucceed(id) {
                                        if (id === wid)
                                            startStopButton.request = ""
                                    }
                                    function onWindowProcessConnectionFailed(id) {
                                        if (id === wid)
                                            startStopButton.endRequest("stop")
                                    }
                                    function onFailedToStartWindowProcess(id) {
                                        if (id === wid)
                                            startStopButton.endRequest("start")
                                    }
                                    function onFailedToStopWindowProcess(id) {
                                        if (id === wid)
                                            startStopButton.endRequest("stop")
                                    }
                                }
                            }
                        }
                        Button {
                            id: deleteButton
                            objectName: "deleteButton"
                            Layout.alignment: Qt.AlignBottom
                            icon.source: Utils.getIconPath("trash")
                            ToolTip.text: qsTr("Delete sub window")
                            ToolTip.delay: 1000
                            ToolTip.timeout: 5000
                            ToolTip.visible: hovered
                            KeyNavigation.tab: editButton
                            KeyNavigation.backtab: startStopButton
                            onClicked: {
                                if (windowManager)
                                    windowManager.deleteSubWindowItemAfterStopping(wid)
                            }
                        }
                    }
                }
            }
        }
    }
}
