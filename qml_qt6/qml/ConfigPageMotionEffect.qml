import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtQuick.Layouts
import com.morlande.MotionEffect 1.0
import MfImageItem 1.0
import Tessaview

// The slow zoom or pan of still images: type, scaling factor, reference point or direction and
// scale type, tried out on a sample picture shaped like the window. Every control writes its
// setting at once.
ConfigPageContentLayout {
    id: itemRoot

    readonly property real indent: configPageFlickable.controlLeftSpace

    function hasConfig() {
        return typeof appconfig !== "undefined" && appconfig !== null
    }

    // Leaves a spin box so that what was typed into it is committed.
    function onBackgroundPressed() {
        if (spinBox_ScalingFactor.activeFocus)
            checkBox_ScalinFactorMicroStep.forceActiveFocus()
        else if (spinBox_duration.activeFocus)
            checkbox_UseMotionEffect.forceActiveFocus()
    }

    // Starts a type anew from Scale, Center and Enlarge unless a known type is stored.
    function useMotionEffectToggled(use) {
        if (!hasConfig())
            return
        if (!use) {
            appconfig.motionEffectType = MfDefs.AnimationType_None
            spinBox_ScalingFactor.setToDefaultValue()
            return
        }
        const type = appconfig.motionEffectType
        if (type === MfDefs.AnimationType_Scale || type === MfDefs.AnimationType_Move
                || type === MfDefs.AnimationType_Random)
            return
        appconfig.motionEffectType = MfDefs.AnimationType_Scale
        appconfig.motionEffectDirection = MfDefs.Direction_Center
        appconfig.motionEffectResizeType = MfDefs.Resize_Enlarge
        // The list may not change with the type, so it is pointed at the new direction here.
        comboBox_Direction.applyDirection(MfDefs.Direction_Center)
    }

    function effectTypeChosen(type) {
        if (type === MfDefs.AnimationType_Random) {
            comboBox_Direction.setSelectedByValue(MfDefs.Direction_Random)
            resizeTypeChosen(MfDefs.Resize_Random)
        }
        previewImage.currentAnimationType = type
        if (hasConfig())
            appconfig.motionEffectType = type
    }

    function resizeTypeChosen(resize) {
        if (hasConfig())
            appconfig.motionEffectResizeType = resize
        previewImage.resize = resize
        previewImage.currentResize = resize
    }

    spacing: indent
    enabled: !(hasConfig() && appconfig.referMainSettings)

    // A stored type the page does not know is ticked but has no type: it starts anew.
    Component.onCompleted: {
        if (checkbox_UseMotionEffect.checked)
            useMotionEffectToggled(true)
    }

    Connections {
        target: configPageContainer
        function onContainerPressed() {
            itemRoot.onBackgroundPressed()
        }
    }

    Connections {
        target: configPageFlickable
        function onConfigPageShown() {
            checkbox_UseMotionEffect.forceActiveFocus()
        }
    }

    Connections {
        target: itemRoot.hasConfig() ? appconfig : null
        // Bounded here: the spin box would show a stored factor beyond its range bounded but
        // keep the factor unchanged, and so never store what it shows.
        function onMotionEffectScalingFactorChanged(factor) {
            const spinBox = spinBox_ScalingFactor
            spinBox.realValue = Math.min(Math.max(factor, spinBox.realFrom), spinBox.realTo)
        }
    }

    Label {
        Layout.fillWidth: true
        // The rows of controls below are wider than a narrow pane; the text wraps to the pane.
        Layout.maximumWidth: itemRoot.width
        text: qsTr("This feature gives motion to the display of images and PDFs.")
        wrapMode: Text.WordWrap
    }

    CheckBox {
        id: checkbox_UseMotionEffect
        objectName: "checkbox_UseMotionEffect"
        text: qsTr("Use Motion Effect")
        focusPolicy: Qt.StrongFocus
        checked: itemRoot.hasConfig()
                 && appconfig.motionEffectType !== MfDefs.AnimationType_None
        KeyNavigation.tab: radioButton_EffectType_Scale
        onToggled: itemRoot.useMotionEffectToggled(checked)
    }

    RowLayout {
        id: mainLayout
        objectName: "mainLayout"
        Layout.fillWidth: true
        enabled: checkbox_UseMotionEffect.checked

        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
            Layout.alignment: Qt.AlignTop
        }

        ColumnLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("Effect Type")
            }

            RowLayout {
                id: effectTypeRadioButtonLayout

                Item {
                    Layout.preferredWidth: itemRoot.indent
                    Layout.preferredHeight: itemRoot.indent
                }

                ButtonGroup {
                    id: effectTypeGroup
                }

                RadioButton {
                    id: radioButton_EffectType_Scale
                    objectName: "radioButton_EffectType_Scale"

                    readonly property int effectType: MfDefs.AnimationType_Scale

                    text: qsTr("Scale")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: effectTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectType === effectType
                    KeyNavigation.tab: radioButton_EffectType_Move
                    KeyNavigation.backtab: checkbox_UseMotionEffect
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.effectTypeChosen(effectType)
                    }
                }

                RadioButton {
                    id: radioButton_EffectType_Move
                    objectName: "radioButton_EffectType_Move"

                    readonly property int effectType: MfDefs.AnimationType_Move

                    text: qsTr("Move")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: effectTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectType === effectType
                    KeyNavigation.tab: radioButton_EffectType_Random
                    KeyNavigation.backtab: radioButton_EffectType_Scale
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.effectTypeChosen(effectType)
                    }
                }

                RadioButton {
                    id: radioButton_EffectType_Random
                    objectName: "radioButton_EffectType_Random"

                    readonly property int effectType: MfDefs.AnimationType_Random

                    text: qsTr("Random")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: effectTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectType === effectType
                    KeyNavigation.tab: spinBox_ScalingFactor
                    KeyNavigation.backtab: radioButton_EffectType_Move
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.effectTypeChosen(effectType)
                    }
                }
            }

            Label {
                text: qsTr("Scaling Factor")
            }

            // Flows on to a second line in a narrow pane; the arrow stays with the step it
            // points from.
            Flow {
                Layout.fillWidth: true
                spacing: 5

                SpinBoxF {
                    id: spinBox_ScalingFactor
                    objectName: "spinBox_ScalingFactor"

                    property bool realValueChanging: false
                    readonly property real defaultValue: itemRoot.hasConfig()
                                                         ? appconfig.motionEffectDefaultScalingFactor
                                                         : 1.2

                    function setToDefaultValue() {
                        realValue = defaultValue
                    }

                    editable: true
                    decimals: 2
                    realFrom: 1.01
                    realTo: 10.0
                    realStepSize: 0.1
                    realValue: itemRoot.hasConfig() ? appconfig.motionEffectScalingFactor : 1.2
                    KeyNavigation.tab: checkBox_ScalinFactorMicroStep
                    KeyNavigation.backtab: radioButton_EffectType_Random

                    // A stored factor written back is ignored as unchanged unless the range
                    // bounded it.
                    onRealValueChanged: {
                        if (realValueChanging || !itemRoot.hasConfig())
                            return
                        realValueChanging = true
                        appconfig.motionEffectScalingFactor = realValue
                        realValueChanging = false
                    }
                }

                Row {
                    spacing: 5
                    height: spinBox_ScalingFactor.height

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: itemRoot.indent
                        height: itemRoot.indent
                        mipmap: true
                        source: Universal.theme === Universal.Dark
                                ? "qrc:/images/leftindicate_thin_white.svg"
                                : "qrc:/images/leftindicate_thin_black.svg"
                    }

                    CheckBox {
                        id: checkBox_ScalinFactorMicroStep
                        objectName: "checkBox_ScalinFactorMicroStep"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Step by 0.01")
                        focusPolicy: Qt.StrongFocus
                        KeyNavigation.tab: button_ResetToDefault
                        KeyNavigation.backtab: spinBox_ScalingFactor
                        // Set, not bound: the spin box writes its step back, which would end a
                        // binding.
                        onCheckedChanged: spinBox_ScalingFactor.realStepSize = checked ? 0.01
                                                                                       : 0.1
                    }
                }

                Item {
                    width: button_ResetToDefault.implicitWidth
                    height: spinBox_ScalingFactor.height

                    Button {
                        id: button_ResetToDefault
                        objectName: "button_ResetToDefault"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Reset to Default")
                        focusPolicy: Qt.StrongFocus
                        KeyNavigation.tab: comboBox_Direction
                        KeyNavigation.backtab: checkBox_ScalinFactorMicroStep
                        onClicked: spinBox_ScalingFactor.setToDefaultValue()
                    }
                }
            }

            Label {
                id: label_EffectType
                objectName: "label_EffectType"
                text: radioButton_EffectType_Scale.checked ? qsTr("Reference Point")
                                                           : qsTr("Direction")
                enabled: !radioButton_EffectType_Random.checked
            }

            RowLayout {
                enabled: label_EffectType.enabled

                Item {
                    Layout.preferredWidth: itemRoot.indent
                    Layout.preferredHeight: itemRoot.indent
                }

                ComboBox {
                    id: comboBox_Direction
                    objectName: "comboBox_Direction"

                    property var modelScale: []
                    property var modelMove: []
                    property var modelRandom: []
                    // Which list the stored type calls for; the list is replaced only when this
                    // changes, and so always after the type is stored.
                    readonly property string listName: {
                        if (!itemRoot.hasConfig())
                            return "scale"
                        if (appconfig.motionEffectType === MfDefs.AnimationType_Move)
                            return "move"
                        if (appconfig.motionEffectType === MfDefs.AnimationType_Random)
                            return "random"
                        return "scale"
                    }
                    property bool listsFilled: false

                    function getCurrentModel() {
                        if (listName === "move")
                            return modelMove
                        if (listName === "random")
                            return modelRandom
                        return modelScale
                    }

                    function positionOf(list, value) {
                        return list.findIndex(entry => entry.value === value)
                    }

                    function setSelectedByValue(value) {
                        const list = getCurrentModel()
                        const index = Math.max(positionOf(list, value), 0)
                        currentIndex = index
                        if (index < list.length && itemRoot.hasConfig()) {
                            appconfig.motionEffectDirection = list[index].value
                            console.debug("selected value: " + list[index].value)
                        }
                    }

                    // Selects the direction and gives it to the preview and the configuration;
                    // a direction the list lacks stays stored while the first entry shows.
                    function applyDirection(direction) {
                        setSelectedByValue(direction)
                        previewImage.direction = direction
                        previewImage.currentDirection = direction
                        if (itemRoot.hasConfig())
                            appconfig.motionEffectDirection = direction
                    }

                    function storedDirection() {
                        if (!itemRoot.hasConfig())
                            return MfDefs.Direction_Center
                        const direction = appconfig.motionEffectDirection
                        // A pan needs a side to go to.
                        if (direction === MfDefs.Direction_Center
                                && appconfig.motionEffectType === MfDefs.AnimationType_Move)
                            return MfDefs.Direction_Left
                        return direction
                    }

                    function listReplaced() {
                        const direction = storedDirection()
                        console.debug("ModelChanged: " + direction)
                        applyDirection(direction)
                    }

                    implicitWidth: 160
                    Layout.preferredWidth: 160
                    popup.topMargin: 32
                    popup.bottomMargin: 32
                    focusPolicy: Qt.StrongFocus
                    textRole: "text"
                    valueRole: "value"
                    KeyNavigation.tab: radioButton_Resize_Enlarge
                    KeyNavigation.backtab: button_ResetToDefault

                    onListNameChanged: {
                        if (listsFilled)
                            model = getCurrentModel()
                    }
                    onModelChanged: {
                        if (listsFilled)
                            listReplaced()
                    }
                    onActivated: {
                        const value = currentValue
                        console.debug("onActivated(s):" + value)
                        if (itemRoot.hasConfig())
                            appconfig.motionEffectDirection = value
                        if (value === MfDefs.Direction_Random)
                            itemRoot.resizeTypeChosen(MfDefs.Resize_Random)
                        previewImage.direction = value
                        previewImage.currentDirection = value
                        console.debug("onActivated(e):" + value)
                    }

                    Component.onCompleted: {
                        const center = { value: MfDefs.Direction_Center, text: qsTr("Center") }
                        const sides = [
                            { value: MfDefs.Direction_Left, text: qsTr("Left") },
                            { value: MfDefs.Direction_Right, text: qsTr("Right") },
                            { value: MfDefs.Direction_Top, text: qsTr("Top") },
                            { value: MfDefs.Direction_Bottom, text: qsTr("Bottom") },
                            { value: MfDefs.Direction_TopLeft, text: qsTr("Top Left") },
                            { value: MfDefs.Direction_TopRight, text: qsTr("Top Right") },
                            { value: MfDefs.Direction_BottomLeft, text: qsTr("Bottom Left") },
                            { value: MfDefs.Direction_BottomRight, text: qsTr("Bottom Right") }
                        ]
                        const random = { value: MfDefs.Direction_Random, text: qsTr("Random") }
                        modelScale = [center].concat(sides, [random])
                        modelMove = sides.concat([random])
                        modelRandom = [random]
                        listsFilled = true
                        model = getCurrentModel()
                    }
                }
            }

            Label {
                id: lablel_ResizeType
                objectName: "lablel_ResizeType"
                text: qsTr("Scale Type")
                enabled: radioButton_EffectType_Scale.checked
                         && comboBox_Direction.currentValue !== MfDefs.Direction_Random
            }

            RowLayout {
                enabled: lablel_ResizeType.enabled

                Item {
                    Layout.preferredWidth: itemRoot.indent
                    Layout.preferredHeight: itemRoot.indent
                }

                ButtonGroup {
                    id: resizeTypeGroup
                }

                RadioButton {
                    id: radioButton_Resize_Enlarge
                    objectName: "radioButton_Resize_Enlarge"

                    readonly property int resizeType: MfDefs.Resize_Enlarge

                    text: qsTr("Enlarge")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: resizeTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectResizeType === resizeType
                    KeyNavigation.tab: radioButton_Resize_Shrink
                    KeyNavigation.backtab: comboBox_Direction
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.resizeTypeChosen(resizeType)
                    }
                }

                RadioButton {
                    id: radioButton_Resize_Shrink
                    objectName: "radioButton_Resize_Shrink"

                    readonly property int resizeType: MfDefs.Resize_Shrink

                    text: qsTr("Shrink")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: resizeTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectResizeType === resizeType
                    KeyNavigation.tab: radioButton_Resize_Random
                    KeyNavigation.backtab: radioButton_Resize_Enlarge
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.resizeTypeChosen(resizeType)
                    }
                }

                RadioButton {
                    id: radioButton_Resize_Random
                    objectName: "radioButton_Resize_Random"

                    readonly property int resizeType: MfDefs.Resize_Random

                    text: qsTr("Random")
                    focusPolicy: Qt.StrongFocus
                    ButtonGroup.group: resizeTypeGroup
                    checked: itemRoot.hasConfig() && appconfig.motionEffectResizeType === resizeType
                    KeyNavigation.tab: button_StartPreview
                    KeyNavigation.backtab: radioButton_Resize_Shrink
                    onCheckedChanged: {
                        if (checked)
                            itemRoot.resizeTypeChosen(resizeType)
                    }
                }
            }

            Item {
                Layout.preferredWidth: itemRoot.indent
                Layout.preferredHeight: itemRoot.indent
            }

            Label {
                text: qsTr("Preview Motion Effect")
            }

            RowLayout {
                id: previewControlRow
                Layout.fillWidth: true

                Item {
                    Layout.preferredWidth: itemRoot.indent
                    Layout.preferredHeight: itemRoot.indent
                    Layout.alignment: Qt.AlignTop
                }

                // The buttons, the duration and the effect shown flow on to further lines in a
                // narrow pane.
                Flow {
                    Layout.fillWidth: true
                    spacing: 5

                    Row {
                        spacing: 5
                        height: previewDurationColumn.implicitHeight

                        Button {
                            id: button_StartPreview
                            objectName: "button_StartPreview"
                            text: qsTr("Start Preview")
                            height: parent.height
                            enabled: !previewImage.running
                            focusPolicy: Qt.StrongFocus
                            KeyNavigation.tab: button_Reset
                            KeyNavigation.backtab: radioButton_Resize_Random
                            onClicked: previewImage.start()
                        }

                        Button {
                            id: button_Reset
                            objectName: "button_Reset"
                            text: qsTr("Reset")
                            height: parent.height
                            focusPolicy: Qt.StrongFocus
                            KeyNavigation.tab: spinBox_duration
                            KeyNavigation.backtab: button_StartPreview
                            onClicked: previewImage.resetMatrix()
                        }
                    }

                    ColumnLayout {
                        id: previewDurationColumn

                        RowLayout {
                            id: previewDurationRow

                            Label {
                                id: previewDurationLabel
                                text: qsTr("Duration")
                            }

                            SpinBox {
                                id: spinBox_duration
                                objectName: "spinBox_duration"
                                from: 1
                                to: 30
                                value: 5
                                editable: false
                                focusPolicy: Qt.StrongFocus
                                KeyNavigation.tab: checkbox_UseMotionEffect
                                KeyNavigation.backtab: button_Reset
                            }

                            Label {
                                text: qsTr("sec.")
                            }
                        }

                        Label {
                            Layout.fillWidth: true
                            Layout.maximumWidth: previewDurationRow.implicitWidth
                            text: qsTr("- This duration is specified only for Preview. -")
                            font.pixelSize: Math.trunc(previewDurationLabel.font.pixelSize * 0.7)
                            wrapMode: Text.WordWrap
                        }
                    }

                    ColumnLayout {
                        id: currentEffectInfoLayout

                        readonly property int fontSize: Math.trunc(
                                                            previewDurationLabel.font.pixelSize * 0.7)

                        RowLayout {
                            Label {
                                text: qsTr("Effect Type:")
                                font.pixelSize: currentEffectInfoLayout.fontSize
                            }

                            EffectValueLabel {
                                id: label_CurrentEffectType
                                objectName: "label_CurrentEffectType"
                                font.pixelSize: currentEffectInfoLayout.fontSize
                                text: {
                                    const type = previewImage.currentAnimationType
                                    for (const button of [radioButton_EffectType_Scale,
                                                          radioButton_EffectType_Move,
                                                          radioButton_EffectType_Random]) {
                                        if (button.effectType === type)
                                            return button.text
                                    }
                                    return ""
                                }
                            }

                            Label {
                                text: qsTr("Direction:")
                                font.pixelSize: currentEffectInfoLayout.fontSize
                            }

                            EffectValueLabel {
                                id: label_CurrentDirection
                                objectName: "label_CurrentDirection"
                                font.pixelSize: currentEffectInfoLayout.fontSize
                                text: {
                                    const entry = comboBox_Direction.modelScale.find(
                                                    entry => entry.value === previewImage.currentDirection)
                                    return entry ? entry.text : ""
                                }
                            }
                        }

                        RowLayout {
                            Label {
                                text: qsTr("Scale Type:")
                                font.pixelSize: currentEffectInfoLayout.fontSize
                                enabled: label_CurrentResizeDirection.text !== ""
                            }

                            EffectValueLabel {
                                id: label_CurrentResizeDirection
                                objectName: "label_CurrentResizeDirection"
                                font.pixelSize: currentEffectInfoLayout.fontSize
                                text: {
                                    if (previewImage.currentAnimationType !== MfDefs.AnimationType_Scale)
                                        return ""
                                    for (const button of [radioButton_Resize_Enlarge,
                                                          radioButton_Resize_Shrink,
                                                          radioButton_Resize_Random]) {
                                        if (button.resizeType === previewImage.currentResize)
                                            return button.text
                                    }
                                    return ""
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        id: previewRow
        objectName: "previewRow"
        opacity: mainLayout.enabled ? 1.0 : 0.1

        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
            Layout.alignment: Qt.AlignTop
        }

        Rectangle {
            id: previewFrame
            objectName: "previewFrame"
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            // The window's shape, so the preview moves as the content will.
            Layout.preferredHeight: rootPane.width > 0 ? width * rootPane.height / rootPane.width
                                                       : width
            color: "transparent"
            border.width: 2
            border.color: "gray"

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                color: "transparent"
                clip: true

                MfImage {
                    id: previewImage
                    objectName: "previewImage"
                    x: 0
                    y: 0
                    width: parent.width
                    height: parent.height
                    fillMode: Image.PreserveAspectCrop
                    source: "qrc:/images/sampleC.svg"
                    animationType: itemRoot.hasConfig() ? appconfig.motionEffectType
                                                        : MfDefs.AnimationType_None
                    direction: comboBox_Direction.currentValue ?? MfDefs.Direction_Center
                    resize: itemRoot.hasConfig() ? appconfig.motionEffectResizeType
                                                 : MfDefs.Resize_None
                    effectScaling: spinBox_ScalingFactor.realValue
                    durationSec: spinBox_duration.value
                }
            }
        }
    }
}
