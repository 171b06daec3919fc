import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview
import "ColorText.js" as ColorText

// The "Other Settings" page: colour of the content empty area, stretching, web cache and the
// switches that fit no other page.
ConfigPageContentLayout {
    id: itemRoot

    readonly property bool hasConfig: typeof appconfig !== "undefined" && appconfig !== null
    readonly property real indent: configPageFlickable.controlLeftSpace

    function onBackgroundPressed() {
        if (colorNameField.focus)
            backgroundColorChooserButton.forceActiveFocus()
    }

    spacing: indent
    enabled: !(hasConfig && appconfig.referMainSettings)

    Connections {
        target: configPageContainer
        function onContainerPressed() {
            itemRoot.onBackgroundPressed()
        }
    }

    Connections {
        target: configPageFlickable
        function onConfigPageShown() {
            backgroundColorRect.forceActiveFocus()
        }
    }

    ColumnLayout {
        Label {
            id: backgroundColorLabel
            text: qsTr("Color of content empty area")
        }

        RowLayout {
            Rectangle {
                id: backgroundColorRect
                objectName: "backgroundColorRect"

                function getControlForeColor() {
                    const c = backgroundColorLabel.color
                    return Qt.rgba(c.r, c.g, c.b, c.a)
                }

                Layout.preferredWidth: 64
                Layout.preferredHeight: 32
                activeFocusOnTab: true
                color: "#000000"
                border.width: 1
                border.color: getControlForeColor()
            }

            TextField {
                id: colorNameField
                objectName: "colorNameField"

                property bool isProcessing: false

                function getTextWidth() {
                    return colorNameTextMetrics.advanceWidth + leftPadding + rightPadding
                }

                text: "#000000"
                placeholderText: qsTr("#RRGGBB")
                selectByMouse: true
                width: getTextWidth()
                Layout.preferredWidth: width
                KeyNavigation.tab: backgroundColorChooserButton
                KeyNavigation.backtab: backgroundColorRect

                TextMetrics {
                    id: colorNameTextMetrics
                    font: colorNameField.font
                    text: "#GGGGGG"
                }

                onTextChanged: {
                    if (isProcessing)
                        return
                    isProcessing = true
                    if (text.length > 0) {
                        const res = { isValid: false }
                        const cleaned = ColorText.validateColor(text, res)
                        if (res.isValid)
                            backgroundColorRect.color = cleaned
                        text = cleaned
                        // The configuration keeps only a text that names a colour.
                        if (itemRoot.hasConfig)
                            appconfig.backgroundColorText = cleaned
                    }
                    isProcessing = false
                }

                onEditingFinished: {
                    const named = ColorText.namedColor(text)
                    if (named.length > 0)
                        backgroundColorRect.color = named
                    text = Utils.colorToHexaDecimalTriple(backgroundColorRect.color)
                }

                Component.onCompleted: width = getTextWidth()

                Connections {
                    target: itemRoot.hasConfig ? appconfig : null
                    function onBackgroundColorTextChanged(colorText) {
                        colorNameField.text = colorText
                    }
                }
            }

            Button {
                id: backgroundColorChooserButton
                objectName: "backgroundColorChooserButton"
                icon.source: "qrc:/images/colorpalette.svg"
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                KeyNavigation.tab: stretchComboBox
                KeyNavigation.backtab: colorNameField
                ToolTip.text: qsTr("Select the background color")
                ToolTip.visible: hovered
                ToolTip.delay: 1000
                ToolTip.timeout: 5000
                onClicked: {
                    colorPickerCommon.currentColor = backgroundColorRect.color
                    colorPickerCommon.targetItem = colorNameField
                    colorPickerCommon.description =
                            qsTr("You can select the color of the content free area and background.")
                    colorPickerCommon.show()
                }
            }
        }
    }

    ColumnLayout {
        Label {
            text: qsTr("Stretch Content")
        }

        RowLayout {
            Item {
                id: stretchIconArea
                Layout.preferredWidth: stretchComboBox.height
                Layout.preferredHeight: stretchComboBox.height

                Button {
                    id: stretchCurrentImage
                    objectName: "stretchCurrentImage"

                    property alias source: stretchCurrentImage.icon.source

                    x: -0.1 * width
                    y: -0.05 * height
                    flat: true
                    focusPolicy: Qt.NoFocus
                    background: Item {}
                    icon.width: 0.9 * stretchIconArea.width
                    icon.height: 0.9 * stretchIconArea.height
                    icon.color: "transparent"
                }
            }

            ComboBox {
                id: stretchComboBox
                objectName: "stretchComboBox"

                function setCurrentIndexByKey(keyText) {
                    for (let i = 0; i < stretchList.count; ++i) {
                        if (stretchList.get(i).key === keyText) {
                            currentIndex = i
                            return
                        }
                    }
                }

                implicitWidth: 240
                Layout.preferredWidth: 240
                focusPolicy: Qt.StrongFocus
                model: stretchList
                textRole: "name"
                popup.topMargin: 32
                popup.bottomMargin: 32
                KeyNavigation.tab: httpCacheDisk
                KeyNavigation.backtab: backgroundColorChooserButton

                onCurrentIndexChanged: {
                    if (currentIndex < 0)
                        return
                    const row = stretchList.get(currentIndex)
                    stretchCurrentImage.source = row.imagesource
                    if (itemRoot.hasConfig)
                        appconfig.contentStretch = appconfig.contentStretchByText(row.key)
                }

                Connections {
                    target: itemRoot.hasConfig ? appconfig : null
                    function onContentStretchChanged(stretchNumber) {
                        stretchComboBox.setCurrentIndexByKey(
                                    appconfig.contentStretchTextByNumber(stretchNumber))
                    }
                }

                delegate: Item {
                    id: stretchRow
                    objectName: "stretchRow" + index

                    required property int index
                    required property string name
                    required property string imagesource
                    required property string desc
                    property bool highlighted: false

                    Connections {
                        target: stretchComboBox.popup
                        function onOpened() {
                            stretchRow.highlighted = stretchRow.index === stretchComboBox.currentIndex
                        }
                    }

                    width: stretchComboBox.width
                    height: stretchComboBox.height + stretchRowLabel.font.pixelSize

                    Rectangle {
                        anchors.fill: parent
                        color: stretchRow.highlighted ? Utils.getThemeAccentColor() : "transparent"
                    }

                    Rectangle {
                        id: hoverLayer
                        anchors.fill: parent
                        color: "transparent"
                        Behavior on color {
                            ColorAnimation { duration: 100 }
                        }
                    }

                    RowLayout {
                        anchors.fill: parent

                        Button {
                            Layout.preferredHeight: stretchRow.height
                            flat: true
                            focusPolicy: Qt.NoFocus
                            background: Item {}
                            icon.source: stretchRow.imagesource
                            icon.color: "transparent"
                        }

                        Label {
                            id: stretchRowLabel
                            Layout.fillWidth: true
                            Layout.preferredHeight: stretchRow.height
                            verticalAlignment: Text.AlignVCenter
                            text: stretchRow.name
                        }
                    }

                    ToolTip {
                        id: stretchRowToolTip
                        delay: 1000
                        timeout: 5000
                        text: stretchRow.desc
                    }

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onEntered: {
                            hoverLayer.color = Utils.getHoverColor()
                            stretchRowToolTip.visible = true
                        }
                        onPressed: {
                            stretchRowToolTip.visible = false
                            hoverLayer.color = Utils.getPressedColor()
                        }
                        onExited: {
                            stretchRowToolTip.visible = false
                            hoverLayer.color = "transparent"
                        }
                        onCanceled: {
                            stretchRowToolTip.visible = false
                            hoverLayer.color = "transparent"
                        }
                        onClicked: {
                            stretchComboBox.currentIndex = stretchRow.index
                            stretchComboBox.popup.close()
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Label {
            text: qsTr("Web Cache")
        }

        RowLayout {
            id: httpCacheRow

            property int toolTipDelay: 1000

            Connections {
                target: itemRoot.hasConfig ? appconfig : null
                function onHttpCacheTypeChanged(cacheType) {
                    console.log("onHttpCacheTypeChanged:" + cacheType)
                    const button = [httpCacheMemory, httpCacheDisk, httpCacheNone][cacheType]
                    if (button)
                        button.checked = true
                }
            }

            HttpCacheButton {
                id: httpCacheDisk
                objectName: "httpCacheDisk"
                text: qsTr("On Disk")
                cacheType: 1
                ToolTip.text: qsTr("The cache will remain even after Tessaview is terminated.")
                KeyNavigation.tab: httpCacheMemory
                KeyNavigation.backtab: stretchComboBox
            }
            HttpCacheButton {
                id: httpCacheMemory
                objectName: "httpCacheMemory"
                text: qsTr("On Memory")
                cacheType: 0
                ToolTip.text: qsTr("The cache will disappear when Tessaview is closed.")
                KeyNavigation.tab: httpCacheNone
                KeyNavigation.backtab: httpCacheDisk
            }
            HttpCacheButton {
                id: httpCacheNone
                objectName: "httpCacheNone"
                text: qsTr("No Cache")
                cacheType: 2
                ToolTip.text: qsTr("The cache will not be used.")
                KeyNavigation.tab: pdfOnlyFirstPage
                KeyNavigation.backtab: httpCacheMemory
            }
        }
    }

    SettingCheckBox {
        id: pdfOnlyFirstPage
        objectName: "pdfOnlyFirstPage"
        text: qsTr("Show Only First Page in PDF")
        setting: "pdfOnlyFirstPage"
        KeyNavigation.tab: muted
        KeyNavigation.backtab: httpCacheNone
    }
    SettingCheckBox {
        id: muted
        objectName: "muted"
        text: qsTr("Mute")
        setting: "muted"
        KeyNavigation.tab: hideCursor
        KeyNavigation.backtab: pdfOnlyFirstPage
    }
    SettingCheckBox {
        id: hideCursor
        objectName: "hideCursor"
        text: qsTr("Hide Mouse Pointer on This App")
        setting: "hideCursor"
        KeyNavigation.tab: correctingImageOrientationWithExif
        KeyNavigation.backtab: muted
    }
    SettingCheckBox {
        id: correctingImageOrientationWithExif
        objectName: "correctingImageOrientationWithExif"
        text: qsTr("Correct Image Orientation with EXIF")
        setting: "correctingImageOrientationWithExif"
        KeyNavigation.tab: expandVideoPlaybackBuffer
        KeyNavigation.backtab: hideCursor
    }

    ColumnLayout {
        spacing: 0
        SettingCheckBox {
            id: expandVideoPlaybackBuffer
            objectName: "expandVideoPlaybackBuffer"
            text: qsTr("Expand the Video Playback Buffer")
            setting: "expandVideoPlaybackBuffer"
            KeyNavigation.tab: autoStart
            KeyNavigation.backtab: correctingImageOrientationWithExif
        }
        SettingNote {
            Layout.maximumWidth: itemRoot.width
            indent: itemRoot.indent
            text: qsTr("Enabling this may improve video playback quality at low resolutions. However, performance may be reduced.")
        }
    }

    SettingCheckBox {
        id: autoStart
        objectName: "autoStart"
        text: qsTr("Auto Start after Sign-in")
        setting: "autoStart"
        visible: itemRoot.hasConfig && !appconfig.isSubType && !appconfig.isStoreAppMode()
        KeyNavigation.tab: contrastAdjustmentBt2020
        KeyNavigation.backtab: expandVideoPlaybackBuffer
    }

    SettingCheckBox {
        id: contrastAdjustmentBt2020
        objectName: "contrastAdjustmentBt2020"
        text: qsTr("Contrast Adjustment - BT.2020 Only")
        setting: "contrastAdjustmentBt2020"
        KeyNavigation.tab: usingFFmpeg
        KeyNavigation.backtab: autoStart
    }

    ColumnLayout {
        spacing: 0
        SettingCheckBox {
            id: usingFFmpeg
            objectName: "usingFFmpeg"
            text: qsTr("Using FFmpeg for Video Playback")
            setting: "usingFFmpeg"
            savesAtOnce: true
            KeyNavigation.tab: hideControlBarAtRegularIntervals
            KeyNavigation.backtab: contrastAdjustmentBt2020
        }
        SettingNote {
            Layout.maximumWidth: itemRoot.width
            indent: itemRoot.indent
            text: qsTr("Enabling this may improve video playback. If you have a \"WMV\" video, turn this off. Otherwise the video will play very slowly.\nTessaview should be restarted after changing the check.")
        }
    }

    ColumnLayout {
        spacing: 0
        SettingCheckBox {
            id: hideControlBarAtRegularIntervals
            objectName: "hideControlBarAtRegularIntervals"
            text: qsTr("Hide the Control Bar at Regular Intervals")
            setting: "hideControlBarAtRegularIntervals"
            KeyNavigation.tab: preventMonitorPowerOff
            KeyNavigation.backtab: usingFFmpeg
        }
        SettingNote {
            Layout.maximumWidth: itemRoot.width
            indent: itemRoot.indent
            text: qsTr("Enabling this improves the hiding sensitivity of the control bar. Enable this if the control bar does not disappear after starting Tessaview.")
        }
    }

    ColumnLayout {
        spacing: 0
        SettingCheckBox {
            id: preventMonitorPowerOff
            objectName: "preventMonitorPowerOff"
            text: qsTr("Prevent Monitor Power Off")
            setting: "preventMonitorPowerOff"
            KeyNavigation.tab: checkBox_keysRequiredToShowControlBar
            KeyNavigation.backtab: hideControlBarAtRegularIntervals
        }
        SettingNote {
            Layout.maximumWidth: itemRoot.width
            indent: itemRoot.indent
            text: qsTr("When enabled, prevent monitor power off and sleep by OS settings.")
        }
    }

    ColumnLayout {
        spacing: 0
        SettingCheckBox {
            id: checkBox_keysRequiredToShowControlBar
            objectName: "checkBox_keysRequiredToShowControlBar"
            Layout.maximumWidth: itemRoot.width
            text: qsTr("Pressing Key with a Click Required to Show the Control Bar")
            setting: "keysRequiredToShowControlBar"
            savesAtOnce: true
            KeyNavigation.tab: modifierCtrl
            KeyNavigation.backtab: preventMonitorPowerOff
        }

        RowLayout {
            id: modifierRow
            objectName: "modifierRow"

            property bool changing: false

            // Shows the stored keys; the guard keeps the boxes from writing them back half-set.
            function showKeys() {
                if (!itemRoot.hasConfig)
                    return
                changing = true
                const keys = appconfig.keysForToShowControlBar
                for (const box of [modifierCtrl, modifierShift, modifierAlt, modifierMeta])
                    box.checked = (keys & box.modifier) !== 0
                changing = false
            }

            function checkedChanged() {
                if (!itemRoot.hasConfig || changing)
                    return
                changing = true
                const before = appconfig.keysForToShowControlBar
                let keys = Qt.NoModifier
                if (modifierAlt.checked)
                    keys |= Qt.AltModifier
                if (modifierCtrl.checked)
                    keys |= Qt.ControlModifier
                if (modifierShift.checked)
                    keys |= Qt.ShiftModifier
                if (modifierMeta.checked)
                    keys |= Qt.MetaModifier
                // The setting never becomes empty: with no box left, Ctrl is ticked again.
                if (keys === Qt.NoModifier) {
                    modifierCtrl.checked = true
                    keys = Qt.ControlModifier
                }
                appconfig.keysForToShowControlBar = keys
                if (keys !== before)
                    appconfig.save()
                changing = false
            }

            Component.onCompleted: showKeys()

            Connections {
                target: itemRoot.hasConfig ? appconfig : null
                function onKeysForToShowControlBarChanged() {
                    modifierRow.showKeys()
                }
            }

            visible: checkBox_keysRequiredToShowControlBar.checked

            Item {
                Layout.preferredWidth: 2 * itemRoot.indent
            }
            ModifierCheckBox {
                id: modifierCtrl
                objectName: "modifierCtrl"
                text: qsTr("Ctrl")
                modifier: Qt.ControlModifier
                KeyNavigation.tab: modifierShift
                KeyNavigation.backtab: checkBox_keysRequiredToShowControlBar
            }
            ModifierCheckBox {
                id: modifierShift
                objectName: "modifierShift"
                text: qsTr("Shift")
                modifier: Qt.ShiftModifier
                KeyNavigation.tab: modifierAlt
                KeyNavigation.backtab: modifierCtrl
            }
            ModifierCheckBox {
                id: modifierAlt
                objectName: "modifierAlt"
                text: qsTr("Alt")
                modifier: Qt.AltModifier
                KeyNavigation.tab: modifierMeta
                KeyNavigation.backtab: modifierShift
            }
            ModifierCheckBox {
                id: modifierMeta
                objectName: "modifierMeta"
                // The key's name on the keyboards of the desktop.
                text: Qt.platform.os === "windows" ? qsTr("Windows") : qsTr("Super")
                modifier: Qt.MetaModifier
                KeyNavigation.tab: backgroundColorRect
                KeyNavigation.backtab: modifierAlt
            }
        }
    }

    Text {
        id: debuggingLabel
        objectName: "debuggingLabel"
        text: qsTr("Debugging")
        font.family: Utils.getFontFamily()
        color: debuggingOption.visible ? Utils.getThemeForegroundColor()
                                       : Utils.getThemeBackgroundColor()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: debuggingOption.visible = !debuggingOption.visible
        }
    }

    Item {
        id: debuggingOption
        objectName: "debuggingOption"
        Layout.alignment: Qt.AlignLeft
        Layout.leftMargin: 24
        Layout.preferredHeight: 80
        Layout.fillWidth: true
        visible: false

        SettingCheckBox {
            objectName: "navigationEnabled"
            anchors.top: parent.top
            text: qsTr("Navigation Buttons")
            setting: "navigationEnabled"
        }
    }

    // One choice of the web cache; the row above holds the shared tool-tip delay.
    component HttpCacheButton: RadioButton {
        property int cacheType: 0

        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: parent.toolTipDelay
        onCheckedChanged: {
            if (checked && typeof appconfig !== "undefined" && appconfig)
                appconfig.httpCacheType = cacheType
        }
    }

    // One modifier key of the row above, which rebuilds the setting from all four.
    component ModifierCheckBox: CheckBox {
        property int modifier: Qt.NoModifier

        focusPolicy: Qt.StrongFocus
        onCheckedChanged: parent.checkedChanged()
    }

    ListModel {
        id: stretchList
        ListElement {
            key: "Fill"
            name: qsTr("Fill")
            imagesource: "qrc:/images/stretch_fill.svg"
            desc: qsTr("The content is resized to fill the display area.\nThe aspect ratio is not preserved.")
        }
        ListElement {
            key: "Uniform"
            name: qsTr("Uniform")
            imagesource: "qrc:/images/stretch_uniform.svg"
            desc: qsTr("The content is resized to fill the display area while\n it preserves its native aspect ratio.")
        }
        ListElement {
            key: "UniformToFill"
            name: qsTr("Uniform to Fill")
            imagesource: "qrc:/images/stretch_uniformtofill.svg"
            desc: qsTr("The content is resized to fill the display area while\n it preserves its native aspect ratio.\nIf the aspect ratio of the display area differs from the source,\n the source content is clipped to fit in the display area dimensions.")
        }
    }
}
