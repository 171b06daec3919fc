import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtQuick.Layouts
import QtCore
import Tessaview

ConfigPageContentLayout {
    id: configPageBasic

    readonly property bool hasConfig: typeof appconfig !== "undefined" && appconfig !== null
    readonly property bool hasConfigManager: typeof configManager !== "undefined"
                                             && configManager !== null

    // A press anywhere on the panel ends text editing.
    function onBackgroundPressed() {
        if (dataFolderField.textField.focus)
            dataFolderField.chooserButton.forceActiveFocus()
        if (typeof schedulePathField !== "undefined" && schedulePathField.textField.focus)
            schedulePathField.chooserButton.forceActiveFocus()
        if (folderHierarchyDepthSpinBox.focus)
            orderCheckBoxShuffle.forceActiveFocus()
    }

    Connections {
        target: configPageFlickable

        function onVisibleChanged() {
            if (configPageFlickable.visible)
                themeCheckBoxLight.forceActiveFocus()
        }

        function onConfigPageShown() {
            themeCheckBoxLight.forceActiveFocus()
        }
    }

    Connections {
        target: configPageContainer

        function onContainerPressed() {
            configPageBasic.onBackgroundPressed()
        }
    }

    TextFieldContextMenu {
        id: textFieldContextMenu
        objectName: "textFieldContextMenu"
    }

    Label {
        text: qsTr("Theme")
    }

    RowLayout {
        id: themeChexBoxLayout

        property var themeStyle: configPageBasic.hasConfig ? appconfig.themeStyle : Universal.Dark
        property bool themeStyleLocked: false

        // The theme is saved at once, not with the panel.
        function changeThemeStyle(ts) {
            if (themeStyleLocked)
                return
            themeStyleLocked = true
            if (configPageBasic.hasConfig) {
                appconfig.themeStyle = ts
                appconfig.save()
            }
            themeStyleLocked = false
        }

        Item {
            implicitWidth: controlLeftSpace
            implicitHeight: implicitWidth
        }

        RadioButton {
            id: themeCheckBoxLight
            objectName: "themeCheckBoxLight"
            text: qsTr("Light")
            focusPolicy: Qt.StrongFocus
            checked: themeChexBoxLayout.themeStyle === 0
            onCheckedChanged: {
                if (checked)
                    themeChexBoxLayout.changeThemeStyle(0)
            }
            KeyNavigation.tab: themeCheckBoxDark
            KeyNavigation.right: themeCheckBoxDark
        }

        RadioButton {
            id: themeCheckBoxDark
            objectName: "themeCheckBoxDark"
            text: qsTr("Dark")
            focusPolicy: Qt.StrongFocus
            checked: themeChexBoxLayout.themeStyle === 1
            onCheckedChanged: {
                if (checked)
                    themeChexBoxLayout.changeThemeStyle(1)
            }
            KeyNavigation.tab: themeCheckBoxSystem
            KeyNavigation.backtab: themeCheckBoxLight
            KeyNavigation.left: themeCheckBoxLight
        }

        RadioButton {
            id: themeCheckBoxSystem
            objectName: "themeCheckBoxSystem"
            text: qsTr("System")
            focusPolicy: Qt.StrongFocus
            checked: themeChexBoxLayout.themeStyle === 2
            onCheckedChanged: {
                if (checked)
                    themeChexBoxLayout.changeThemeStyle(2)
            }
            KeyNavigation.tab: dataFolderField.textField
            KeyNavigation.backtab: themeCheckBoxDark
            KeyNavigation.left: themeCheckBoxDark
        }
    }

    Item {
        implicitHeight: 32
        implicitWidth: implicitHeight
    }

    Label {
        text: qsTr("Data Folder")
    }

    ValidatedPathField {
        id: dataFolderField
        objectName: "dataFolder"
        Layout.fillWidth: true
        cautionCellWidth: controlLeftSpace
        validationEnabled: dataDirPathValidation.checked
        configuredPath: configPageBasic.hasConfig ? appconfig.dataDirPath : ""
        placeholderText: qsTr("Specify the data folder path, or drag and drop the folder")
        cautionText: qsTr("The specified folder path is invalid.")
        pasteToolTip: qsTr("Paste to the data folder field from Clipboard")
        contextMenu: textFieldContextMenu

        onChooserClicked: {
            if (!configPageBasic.hasConfigManager)
                return
            const documents = StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
            const start = textField.text !== ""
                    ? textField.text : configManager.getLocalPathFromUrl(documents.toString())
            configManager.openDirectoryChooser(chooserButton, start)
        }
        onPathAccepted: path => {
            if (configPageBasic.hasConfig)
                appconfig.dataDirPath = path
        }
    }

    CheckBox {
        id: dataDirPathValidation
        objectName: "dataDirPathValidation"
        Layout.leftMargin: controlLeftSpace
        text: qsTr("Enable Data Folder Path Validation")
        focusPolicy: Qt.StrongFocus
        checked: configPageBasic.hasConfig ? appconfig.dataDirPathValidation : true
        onCheckedChanged: {
            if (configPageBasic.hasConfig)
                appconfig.dataDirPathValidation = checked
        }
        KeyNavigation.tab: orderCheckBoxName
    }

    Item {
        implicitHeight: 32
        implicitWidth: implicitHeight
    }

    Label {
        text: qsTr("Contents Playback Order")
    }

    // The two orders side by side where the pane is wide enough, else one above the other.
    GridLayout {
        id: orderChexBoxLayout

        readonly property bool sideBySide: width >= controlLeftSpace
                                           + Math.max(orderCheckBoxName.implicitWidth,
                                                      24 + hierarchyDepthLabel.implicitWidth)
                                           + 24 + Math.max(orderCheckBoxShuffle.implicitWidth,
                                                           24 + subfoldersNote.implicitWidth)
                                           + 5 * columnSpacing

        Layout.fillWidth: true
        columns: sideBySide ? 6 : 3

        Item {
            Layout.row: 0
            Layout.column: 0
            implicitWidth: controlLeftSpace
            implicitHeight: implicitWidth
        }

        RadioButton {
            id: orderCheckBoxName
            objectName: "orderCheckBoxName"
            Layout.row: 0
            Layout.column: 1
            Layout.columnSpan: 2
            text: qsTr("Name")
            focusPolicy: Qt.StrongFocus
            checked: configPageBasic.hasConfig ? !appconfig.shufflePlayback : true
            onCheckedChanged: {
                if (checked && configPageBasic.hasConfig) {
                    appconfig.shufflePlayback = false
                    appconfig.save()
                }
            }
            KeyNavigation.tab: folderHierarchyDepthSpinBox
            KeyNavigation.right: orderCheckBoxShuffle
        }

        Item {
            Layout.row: 1
            Layout.column: 1
            implicitWidth: 24
        }

        Label {
            id: hierarchyDepthLabel
            Layout.row: 1
            Layout.column: 2
            text: qsTr("Folder Hierarchy Depth")
            enabled: orderCheckBoxName.checked
        }

        SpinBox {
            id: folderHierarchyDepthSpinBox
            objectName: "folderHierarchyDepthSpinBox"
            Layout.row: 2
            Layout.column: 2
            Layout.alignment: Qt.AlignHCenter
            from: 1
            to: 10
            stepSize: 1
            editable: true
            focusPolicy: Qt.StrongFocus
            enabled: orderCheckBoxName.checked
            value: configPageBasic.hasConfig ? appconfig.directoryHierarchyDepth : 1
            onValueChanged: {
                if (configPageBasic.hasConfig) {
                    appconfig.directoryHierarchyDepth = value
                    appconfig.save()
                }
            }
            // The text input, not the spin box, receives the keys.
            Component.onCompleted: {
                contentItem.KeyNavigation.tab = orderCheckBoxShuffle
                contentItem.KeyNavigation.backtab = orderCheckBoxName
            }
        }

        Item {
            Layout.row: 0
            Layout.column: 3
            implicitWidth: 24
            visible: orderChexBoxLayout.sideBySide
        }

        RadioButton {
            id: orderCheckBoxShuffle
            objectName: "orderCheckBoxShuffle"
            Layout.row: orderChexBoxLayout.sideBySide ? 0 : 3
            Layout.column: orderChexBoxLayout.sideBySide ? 4 : 1
            Layout.columnSpan: 2
            text: qsTr("Random")
            focusPolicy: Qt.StrongFocus
            checked: configPageBasic.hasConfig ? appconfig.shufflePlayback : false
            onCheckedChanged: {
                if (checked && configPageBasic.hasConfig) {
                    appconfig.shufflePlayback = true
                    appconfig.save()
                }
            }
            KeyNavigation.tab: referMainSettingsCheckBox
            KeyNavigation.backtab: folderHierarchyDepthSpinBox
            KeyNavigation.left: orderCheckBoxName
        }

        Item {
            Layout.row: 1
            Layout.column: 4
            implicitWidth: 24
            visible: orderChexBoxLayout.sideBySide
        }

        Label {
            id: subfoldersNote
            Layout.row: orderChexBoxLayout.sideBySide ? 1 : 4
            Layout.column: orderChexBoxLayout.sideBySide ? 5 : 2
            Layout.fillWidth: true
            text: qsTr("- Subfolders are not included -")
            font.pointSize: Utils.getFontPointSize() * 0.9
            wrapMode: Text.WordWrap
        }
    }

    Item {
        implicitHeight: 32
        implicitWidth: implicitHeight
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        visible: configPageBasic.hasConfig && appconfig.isSubType

        CheckBox {
            id: referMainSettingsCheckBox
            objectName: "referMainSettingsCheckBox"
            text: qsTr("Refer to the main window settings")
            focusPolicy: Qt.StrongFocus
            checked: configPageBasic.hasConfig ? appconfig.referMainSettings : false
            // The binding mirroring the configuration must not save and reload.
            onCheckedChanged: {
                if (!configPageBasic.hasConfig || appconfig.referMainSettings === checked)
                    return
                appconfig.referMainSettings = checked
                appconfig.save()
                appconfig.reloadLator()
            }
            KeyNavigation.tab: automaticStartupByMainWindowCheckBox
        }

        RowLayout {
            Item {
                implicitWidth: 2 * controlLeftSpace
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("When enabled, the main window settings are used, with some exceptions.")
                font.pointSize: Utils.getFontPointSizeSmall()
                wrapMode: Text.WordWrap
            }
        }
    }

    CheckBox {
        id: automaticStartupByMainWindowCheckBox
        objectName: "automaticStartupByMainWindowCheckBox"
        text: qsTr("Automatic startup by the main window")
        focusPolicy: Qt.StrongFocus
        visible: configPageBasic.hasConfig && appconfig.isSubType
        checked: configPageBasic.hasConfig ? appconfig.autoStart : false
        // Writes only this flag, whatever else is pending.
        onCheckedChanged: {
            if (!configPageBasic.hasConfig)
                return
            appconfig.autoStart = checked
            appconfig.saveAutoStart()
        }
        KeyNavigation.tab: loggingCheckBox
    }

    CheckBox {
        id: loggingCheckBox
        objectName: "loggingCheckBox"
        text: qsTr("Enable Logging")
        focusPolicy: Qt.StrongFocus
        checked: configPageBasic.hasConfig ? appconfig.enableLogging : false
        onCheckedChanged: {
            if (configPageBasic.hasConfig)
                appconfig.enableLogging = checked
        }
        KeyNavigation.tab: typeof usingScheduleCheckbox !== "undefined" ? usingScheduleCheckbox
                                                                         : null
    }

    // Unfolds while logging is on; closing it keeps every value.
    Item {
        id: logFolderArea
        objectName: "logFolderArea"
        Layout.fillWidth: true
        Layout.leftMargin: controlLeftSpace
        // Clipped only while it folds: open, a row wider than a narrow page stays reachable
        // by scrolling the page sideways.
        clip: implicitHeight < logFolderLayout.height
        implicitHeight: 0

        states: [
            State {
                name: "shown"
                when: loggingCheckBox.checked
                PropertyChanges {
                    target: logFolderArea
                    implicitHeight: logFolderLayout.height
                }
            },
            State {
                name: "normal"
                when: !loggingCheckBox.checked
                PropertyChanges {
                    target: logFolderArea
                    implicitHeight: 0
                }
            }
        ]

        Behavior on implicitHeight {
            NumberAnimation {
                duration: 200
                easing.type: Easing.Linear
            }
        }

        ColumnLayout {
            id: logFolderLayout
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            RowLayout {
                Label {
                    id: logPathLabel
                    text: qsTr("Log Folder Path")
                }

                Rectangle {
                    id: logPathDescArea
                    implicitWidth: 16
                    implicitHeight: 16
                    radius: 3
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(logPathLabel.color.r, logPathLabel.color.g,
                                          logPathLabel.color.b, 0.5)

                    Label {
                        id: logPathDescLabel
                        anchors.centerIn: parent
                        text: "?"
                    }

                    HoverHandler {
                        id: logPathDescAreaHoverHandler
                    }

                    ToolTip {
                        id: logPathDescToolTip
                        objectName: "logPathDescToolTip"
                        property string wid: configPageBasic.hasConfig ? appconfig.id : ""
                        text: qsTr("Within the specified folder, a subfolder named after the window ID -<strong>%1</strong>- is created, and log files are stored there.").arg(wid)
                        visible: logPathDescAreaHoverHandler.hovered
                        delay: 100
                    }

                    states: [
                        State {
                            name: "normal"
                            when: !logPathDescAreaHoverHandler.hovered
                            PropertyChanges {
                                target: logPathDescArea
                                color: "transparent"
                            }
                        },
                        State {
                            name: "hovered"
                            when: logPathDescAreaHoverHandler.hovered
                            PropertyChanges {
                                target: logPathDescArea
                                color: Qt.rgba(logPathLabel.color.r, logPathLabel.color.g,
                                               logPathLabel.color.b, 0.3)
                            }
                        }
                    ]

                    Behavior on color {
                        ColorAnimation {
                            duration: 100
                        }
                    }
                }
            }

            ValidatedPathField {
                id: logFolderField
                objectName: "logFolder"
                Layout.fillWidth: true
                validationEnabled: logFolderPathValidationCheckBox.checked
                configuredPath: configPageBasic.hasConfig ? appconfig.logFolderPath : ""
                followsConfigWhileFocused: true
                placeholderText: qsTr("Enter the log folder path or drag and drop a folder")
                cautionText: qsTr("The specified log folder path is invalid.")
                pasteToolTip: qsTr("Paste to the log folder path field from Clipboard")
                contextMenu: textFieldContextMenu

                onChooserClicked: {
                    if (!configPageBasic.hasConfigManager)
                        return
                    const start = textField.text !== "" || !configPageBasic.hasConfig
                            ? textField.text : appconfig.logFolderDefaultPath
                    configManager.openDirectoryChooser(chooserButton, start)
                }
                // Unchecked folders are stored with forward slashes, checked ones as shown.
                onPathAccepted: (path, validated) => {
                    if (!configPageBasic.hasConfig)
                        return
                    appconfig.logFolderPath = validated || !configPageBasic.hasConfigManager
                            ? path : configManager.fromNativeSeparators(path)
                }

                Button {
                    id: logFolderResetToDefaultButton
                    objectName: "logFolderResetToDefaultButton"
                    icon.source: "qrc:/images/reset_to_default.svg"
                    focusPolicy: Qt.StrongFocus
                    ToolTip.text: qsTr("Reset to default path")
                    ToolTip.visible: hovered
                    ToolTip.delay: 1000
                    ToolTip.timeout: 5000
                    onClicked: {
                        if (configPageBasic.hasConfig)
                            logFolderField.setPath(
                                        logFolderField.nativePath(appconfig.logFolderDefaultPath))
                    }
                }
            }

            CheckBox {
                id: logFolderPathValidationCheckBox
                objectName: "logFolderPathValidationCheckBox"
                Layout.leftMargin: 16
                text: qsTr("Validate Log Folder Path")
                checked: configPageBasic.hasConfig ? appconfig.logFolderPathValidation : true
                onCheckedChanged: {
                    if (configPageBasic.hasConfig)
                        appconfig.logFolderPathValidation = checked
                }
            }

            Item {
                implicitWidth: 10
                implicitHeight: 10
            }

            Label {
                text: qsTr("Log Retention (Days)")
            }

            RowLayout {
                Layout.leftMargin: 16 + logFolderField.spacing
                spacing: 0

                SpinBox {
                    id: logRetentionDaysSpinBox
                    objectName: "logRetentionDaysSpinBox"
                    from: 1
                    to: 366
                    stepSize: 1
                    editable: true
                    value: configPageBasic.hasConfig ? appconfig.logRetentionDays : 31
                    // A stored value out of range shows clamped and is written back so, once
                    // the binding that brought it has finished.
                    onValueChanged: Qt.callLater(storeValue)

                    function storeValue() {
                        if (configPageBasic.hasConfig)
                            appconfig.logRetentionDays = value
                    }
                }

                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 5
                    text: qsTr("Automatically deletes logs after the number of days specified here.")
                    wrapMode: Text.WordWrap
                }
            }

            CheckBox {
                id: logContentStartCheckBox
                objectName: "logContentStartCheckBox"
                Layout.topMargin: 8
                Layout.leftMargin: -5
                text: qsTr("Log content start")
                checked: configPageBasic.hasConfig ? appconfig.logContentStart : false
                onCheckedChanged: {
                    if (configPageBasic.hasConfig)
                        appconfig.logContentStart = checked
                }
            }

            Item {
                implicitWidth: 1
                implicitHeight: 10
            }
        }
    }

    // Schedule section
    CheckBox {
        id: usingScheduleCheckbox
        objectName: "usingScheduleCheckbox"
        Layout.topMargin: 16
        focusPolicy: Qt.StrongFocus
        text: qsTr("Use Schedule")
        checked: configPageBasic.hasConfig ? appconfig.usingSchedule : false
        KeyNavigation.tab: defaultScheduleRadioButton
        onCheckedChanged: {
            if (configPageBasic.hasConfig)
                appconfig.usingSchedule = checked
        }
        // The playback switches at once, so the choice is kept at once too.
        onClicked: {
            if (!configPageBasic.hasConfig)
                return
            appconfig.usingSchedule = checked
            appconfig.save()
        }
    }

    Label {
        id: usingScheduleDescLabel
        objectName: "usingScheduleDescLabel"

        property string manualUrl: configPageBasic.hasConfig ? appconfig.manualUrl : ""
        property string linkColor: dummyLabel.color.toString()
        property bool isLinkHovered: false

        Layout.fillWidth: true
        Layout.leftMargin: controlLeftSpace * 1.8
        // Rows of controls above may be wider than a narrow pane; the text wraps to the pane.
        Layout.maximumWidth: configPageBasic.width - Layout.leftMargin
        Layout.topMargin: -5
        Layout.bottomMargin: 8
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
        // 95 % of the label font, which the window may give in points rather than pixels.
        font: dummyLabel.font.pixelSize > 0
              ? Qt.font({ family: dummyLabel.font.family,
                          pixelSize: Math.trunc(dummyLabel.font.pixelSize * 0.95) })
              : Qt.font({ family: dummyLabel.font.family,
                          pointSize: dummyLabel.font.pointSize * 0.95 })
        text: qsTr("To create or edit a schedule file, please use the <b>Tessaview Scheduler</b>. For details, refer to the <a href=\"%1\" style=\"color:%2;\">online manual</a>.")
              .arg(manualUrl).arg(linkColor)

        onHoveredLinkChanged: isLinkHovered = hoveredLink !== ""
        onIsLinkHoveredChanged: {
            if (!configPageBasic.hasConfigManager)
                return
            configManager.changeCursorShape(isLinkHovered ? Qt.PointingHandCursor : Qt.ArrowCursor)
            linkColor = isLinkHovered ? "orange" : dummyLabel.color.toString()
        }
        onLinkActivated: link => {
            linkColor = "orangered"
            Qt.openUrlExternally(link)
        }

        Connections {
            target: configPageBasic.hasConfig ? appconfig : null

            function onThemeStyleChanged() {
                usingScheduleDescLabel.linkColor = dummyLabel.color.toString()
            }
        }
    }

    // Supplies the theme's label colour and font; takes no room in the column.
    Label {
        id: dummyLabel
        visible: false
    }

    Rectangle {
        id: usingScheduleLayoutArea
        objectName: "usingScheduleLayoutArea"
        Layout.fillWidth: true
        Layout.leftMargin: controlLeftSpace
        color: "transparent"
        // Clipped only while it folds, as the log folder's area.
        clip: implicitHeight < scheduleLayouBottomItem.bottomY + 16
        implicitHeight: 0

        states: [
            State {
                name: "shown"
                when: usingScheduleCheckbox.checked
                PropertyChanges {
                    target: usingScheduleLayoutArea
                    implicitHeight: scheduleLayouBottomItem.bottomY + 16
                }
            },
            State {
                name: "hidden"
                when: !usingScheduleCheckbox.checked
                PropertyChanges {
                    target: usingScheduleLayoutArea
                    implicitHeight: 0
                }
            }
        ]

        Behavior on implicitHeight {
            NumberAnimation {
                duration: 200
                easing.type: Easing.Linear
            }
        }

        ColumnLayout {
            id: usingScheduleLayout
            anchors.bottom: parent.bottom
            width: parent.width
            height: Utils.getColumnLayoutHeight(usingScheduleLayout)

            CheckBox {
                objectName: "useDefaultPathIfEmptyScheduleCheckBox"
                Layout.leftMargin: -5
                Layout.fillWidth: true
                // The long caption wraps to the pane.
                Component.onCompleted: contentItem.wrapMode = Text.WordWrap
                text: qsTr("Use default data folder when schedule type is \"Not Scheduled\"")
                checked: configPageBasic.hasConfig ? appconfig.useDefaultPathIfEmptySchedule : true
                onCheckedChanged: {
                    if (configPageBasic.hasConfig)
                        appconfig.useDefaultPathIfEmptySchedule = checked
                }
            }

            Label {
                Layout.topMargin: 10
                text: qsTr("Schedule File Source")
            }

            RowLayout {
                id: scheduleFileSourceRow
                Layout.preferredHeight: Utils.getRowLayoutHeight(scheduleFileSourceRow)

                Item {
                    implicitWidth: controlLeftSpace
                }
                RadioButton {
                    id: defaultScheduleRadioButton
                    objectName: "defaultScheduleRadioButton"
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("Default")
                    checked: configPageBasic.hasConfig ? appconfig.useDefaultScheduleFile : true
                    KeyNavigation.tab: specifyScheduleFileRadioButton
                    onCheckedChanged: {
                        if (configPageBasic.hasConfig)
                            appconfig.useDefaultScheduleFile = checked
                    }
                }
                RadioButton {
                    id: specifyScheduleFileRadioButton
                    objectName: "specifyScheduleFileRadioButton"
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("Specify file")
                    checked: configPageBasic.hasConfig ? !appconfig.useDefaultScheduleFile : false
                    KeyNavigation.tab: schedulePathField.textField
                }
            }

            Rectangle {
                id: schedulePathLayoutArea
                objectName: "schedulePathLayoutArea"
                Layout.fillWidth: true
                Layout.leftMargin: controlLeftSpace * 2
                color: "transparent"
                clip: true
                implicitHeight: 0

                states: State {
                    name: "shown"
                    when: usingScheduleCheckbox.checked && specifyScheduleFileRadioButton.checked
                    PropertyChanges {
                        target: schedulePathLayoutArea
                        implicitHeight: schedulePathLayout.height
                    }
                }

                Behavior on implicitHeight {
                    NumberAnimation {
                        duration: 200
                        easing.type: Easing.Linear
                    }
                }

                ColumnLayout {
                    id: schedulePathLayout
                    anchors.bottom: parent.bottom
                    width: parent.width

                    ValidatedPathField {
                        id: schedulePathField
                        objectName: "schedulePathField"
                        Layout.fillWidth: true
                        forFiles: true
                        validationEnabled: scheduleFilePathValidationCheckBox.checked
                        configuredPath: configPageBasic.hasConfig ? appconfig.schedulePath : ""
                        followsConfigWhileFocused: true
                        placeholderText: qsTr("Specify the schedule file path, or drag and drop the file")
                        cautionText: qsTr("The specified schedule file path is invalid.")
                        pasteToolTip: qsTr("Paste to the schedule file field from Clipboard")
                        chooserIcon: "qrc:/images/select_file.svg"
                        contextMenu: textFieldContextMenu

                        onChooserClicked: {
                            if (configPageBasic.hasConfigManager)
                                configManager.openScheduleFileChooser(chooserButton, textField.text)
                        }
                        onPathAccepted: path => {
                            if (configPageBasic.hasConfig)
                                appconfig.schedulePath = path
                        }
                    }

                    CheckBox {
                        id: scheduleFilePathValidationCheckBox
                        objectName: "scheduleFilePathValidationCheckBox"
                        text: qsTr("Validate Schedule File Path")
                        checked: configPageBasic.hasConfig ? appconfig.scheduleFilePathValidation
                                                           : true
                        onCheckedChanged: {
                            if (configPageBasic.hasConfig)
                                appconfig.scheduleFilePathValidation = checked
                        }
                    }
                }
            }

            Label {
                Layout.topMargin: 8
                text: qsTr("Holiday Source")
            }

            // One above the other where the pane is too narrow for both.
            GridLayout {
                id: holidaySourceRow

                readonly property bool sideBySide: width >= controlLeftSpace
                                                   + holidayInScheduleRadioButton.implicitWidth
                                                   + holidayInCommonFileRadiaButton.implicitWidth
                                                   + 2 * columnSpacing

                Layout.fillWidth: true
                columns: sideBySide ? 3 : 2

                Item {
                    implicitWidth: controlLeftSpace
                }
                RadioButton {
                    id: holidayInScheduleRadioButton
                    objectName: "holidayInScheduleRadioButton"
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("From Schedule File")
                    checked: configPageBasic.hasConfig ? appconfig.holidayInSchedule : true
                    KeyNavigation.tab: holidayInCommonFileRadiaButton
                    onCheckedChanged: {
                        if (configPageBasic.hasConfig)
                            appconfig.holidayInSchedule = checked
                    }
                }
                RadioButton {
                    id: holidayInCommonFileRadiaButton
                    objectName: "holidayInCommonFileRadiaButton"
                    Layout.row: holidaySourceRow.sideBySide ? 0 : 1
                    Layout.column: 1 + (holidaySourceRow.sideBySide ? 1 : 0)
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("From Shared File")
                    checked: configPageBasic.hasConfig ? !appconfig.holidayInSchedule : false
                    KeyNavigation.tab: themeCheckBoxLight
                }
            }

            Label {
                id: scheduleCheckerLabel
                Layout.topMargin: 10
                text: qsTr("View Schedule")
            }

            Item {
                id: scheduleCheckerArea
                Layout.fillWidth: true
                Layout.leftMargin: 10
                clip: true
                implicitHeight: scheduleCheckerBorder.implicitHeight

                Rectangle {
                    id: scheduleCheckerBorder
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    color: "transparent"
                    border.width: 1
                    border.color: "gray"
                    implicitHeight: scheduleChecker.implicitHeight + 10
                    height: implicitHeight

                    ScheduleChecker {
                        id: scheduleChecker
                        objectName: "scheduleChecker"
                        anchors.top: parent.top
                        anchors.topMargin: 5
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                    }
                }
            }

            RowLayout {
                id: launchSchedulerLayout
                Layout.fillWidth: true
                Layout.topMargin: 10

                Button {
                    id: launchSchedulerButton
                    objectName: "launchSchedulerButton"
                    text: qsTr("Tessaview Scheduler")
                    icon.source: "qrc:/images/app_scheduler_icon.svg"
                    icon.width: 16
                    icon.height: 16
                    icon.color: "transparent"
                    ToolTip.text: qsTr("Launches the Tessaview scheduler")
                    ToolTip.visible: hovered
                    ToolTip.delay: 1000
                    ToolTip.timeout: 5000
                    onClicked: {
                        schedulerNotFoundMessageArea.isShown = false
                        if (typeof manager !== "undefined" && manager)
                            manager.openScheduler()
                    }
                }
                Label {
                    id: requiresLabel
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: qsTr("requires separate installation")
                }
            }

            MessageWithAnimationItem {
                id: schedulerNotFoundMessageArea
                objectName: "schedulerNotFoundMessageArea"
                Layout.fillWidth: true
                message: qsTr("Tessaview Scheduler not found. Please check if it is installed.")
            }

            Item {
                id: scheduleLayouBottomItem
                objectName: "scheduleLayouBottomItem"
                property real bottomY: y + height
                implicitWidth: 16
                implicitHeight: 10
            }
        }

        Connections {
            target: typeof manager !== "undefined" ? manager : null

            function onOpenSchedulerFailed() {
                schedulerNotFoundMessageArea.isShown = true
            }

            function onOpenSchedulerSucceeded() {
                schedulerNotFoundMessageArea.isShown = false
            }
        }
    }
}
