import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview
import "ColorText.js" as ColorText

// The one colour picker of the settings panel: a palette, RGB and HSL editors and a hex
// field. Done writes the colour into `targetItem`; Cancel and a press beside the frame
// close it without writing.
Pane {
    id: controlPane

    property color currentColor: "#000000"
    property bool isProcessing: false
    property Item targetItem: null
    property alias title: controlTitle.text
    property alias description: controlDesc.text

    width: 320
    height: 320
    opacity: 1.0

    function show() {
        if (state !== "shown")
            opacity = 0
        visible = true
        state = "shown"
    }

    function hide() {
        state = "hidden"
    }

    function validateColor(hexText, res) {
        return selectedColorTextField.validateColor(hexText, res)
    }

    function nameToColor(name) {
        dummyColorRect.color = name
        const c = dummyColorRect.color
        return Qt.rgba(c.r, c.g, c.b, c.a)
    }

    function colorText(color) {
        return Utils.colorToHexaDecimalTriple(color)
    }

    onCurrentColorChanged: {
        if (isProcessing)
            return
        isProcessing = true
        selectedColorTextField.text = colorText(currentColor)
        isProcessing = false
    }

    onVisibleChanged: {
        if (!visible)
            return
        colorModel.setSelectedColor(currentColor)
        if (selectedColorTextField.text.length < 7)
            selectedColorTextField.text = colorText(currentColor)
    }

    states: [
        State {
            name: "shown"
            PropertyChanges { target: controlPane; opacity: 1.0 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: controlPane; opacity: 0.0 }
        }
    ]

    transitions: Transition {
        NumberAnimation {
            property: "opacity"
            duration: 120
            easing.type: Easing.Linear
        }
        onRunningChanged: {
            if (!running && controlPane.state === "hidden")
                controlPane.visible = false
        }
    }

    ListModel {
        id: colorModel

        function setSelected(index) {
            for (let i = 0; i < count; ++i)
                setProperty(i, "selected", i === index)
        }

        function setSelectedColor(color) {
            for (let i = 0; i < count; ++i)
                setProperty(i, "selected", Qt.colorEqual(color, nameToColor(get(i).colorName)))
        }

        Component.onCompleted: {
            const keywords = ["white", "gray", "black", "red", "green", "blue", "cyan", "magenta",
                              "yellow"]
            for (const name of keywords)
                append({ colorName: name, selected: false })
            for (let s = 9; s >= 1; --s) {
                for (let h = 0; h < 18; ++h)
                    append({ colorName: ColorText.hslText(h / 20, s / 10, 0.5), selected: false })
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: controlPane.hide()
    }

    Rectangle {
        id: dummyColorRect
        visible: false
    }

    Frame {
        id: controlRect
        objectName: "controlRect"
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        height: Math.min(parent.height, 512)
        clip: true

        // A press on the background ends the editing of a text field first.
        function onBackgroundPressed() {
            if (redTextField.focus || greenTextField.focus || blueTextField.focus
                    || hueTextField.focus || saturationTextField.focus
                    || lightnessTextField.focus)
                buttonAccept.forceActiveFocus()
            else if (selectedColorTextField.focus)
                (redSlider.visible ? redSlider : hueSlider).forceActiveFocus()
        }

        // Takes the presses none of its children takes, so none reaches the pane beneath.
        MouseArea {
            anchors.fill: parent
        }

        Flickable {
            id: centerFlickable
            objectName: "centerFlickable"

            // Counted at the full width: the bar narrows the grid, which only adds rows.
            readonly property bool scrolls: Math.ceil(controlGrid.count / Math.max(
                    1, Math.floor(width / controlGrid.cellWidth))) * controlGrid.cellHeight > height

            anchors.top: controlHeaderArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            // Whole rows of swatches: a row cut in half would hide that more follow.
            height: Math.floor(Math.max(0, controlFooterArea.y - 10 - y) / controlGrid.cellHeight)
                    * controlGrid.cellHeight
            contentWidth: width
            contentHeight: controlGrid.height
            clip: true
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: ScrollBar {
                id: swatchScrollBar
                objectName: "swatchScrollBar"
                policy: centerFlickable.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            GridView {
                id: controlGrid
                objectName: "controlGrid"
                // Beside the bar, not under it.
                width: parent.width - (centerFlickable.scrolls ? swatchScrollBar.width : 0)
                height: Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight
                interactive: false
                cellWidth: 24
                cellHeight: 24
                flow: GridView.FlowLeftToRight
                model: colorModel

                delegate: Item {
                    id: colorCell
                    required property string colorName
                    required property bool selected
                    required property int index
                    width: 24
                    height: 24

                    Rectangle {
                        id: colorCellRect
                        objectName: "colorCellRect"
                        property bool cellSelected: colorCell.selected
                        property bool hovered: false
                        width: 23
                        height: 23
                        color: colorCell.colorName
                        // At rest a thin outline in the theme's foreground, dimmed, so that a
                        // swatch of the page's own colour still shows; selected and hovered
                        // cells take the full foreground, or magenta and cyan where a cell has
                        // the foreground's colour itself.
                        readonly property color foreground: Utils.getThemeForegroundColor()
                        readonly property bool isForeground: Qt.colorEqual(colorCell.colorName,
                                                                           foreground)
                        border.width: cellSelected ? 2 : 1
                        border.color: {
                            if (cellSelected)
                                return isForeground ? Qt.rgba(1, 0, 1, 1) : foreground
                            if (hovered)
                                return isForeground ? Qt.rgba(0, 1, 1, 1) : foreground
                            return Qt.rgba(foreground.r, foreground.g, foreground.b, 0.6)
                        }

                        MouseArea {
                            id: colorCellMouseArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: colorCellRect.hovered = true
                            onExited: colorCellRect.hovered = false
                            onCanceled: colorCellRect.hovered = false
                            onClicked: {
                                selectedColorTextField.text = colorText(
                                            nameToColor(colorCell.colorName))
                                colorModel.setSelected(colorCell.index)
                            }
                        }
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                controlRect.onBackgroundPressed()
                mouse.accepted = false
            }
        }

        Column {
            id: controlHeaderArea
            z: controlGrid.z + 1
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right

            Label {
                id: controlTitle
                width: parent.width
                font.bold: true
                text: qsTr("Select Color")
            }
            Label {
                id: controlDesc
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("You can select the color.")
            }
            Item {
                width: 1
                height: 10
            }
        }

        Item {
            id: controlFooterArea
            z: controlGrid.z + 1
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: selectedColorLayout.height + colorSliderLayout.height + buttonAccept.height

            RowLayout {
                id: selectedColorLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: colorSliderLayout.top
                height: childrenRect.height

                RadioButton {
                    id: rgbRadioButton
                    objectName: "rgbRadioButton"
                    text: qsTr("RGB")
                    checked: true
                    focusPolicy: Qt.StrongFocus
                    KeyNavigation.tab: hslRadioButton
                }
                RadioButton {
                    id: hslRadioButton
                    objectName: "hslRadioButton"
                    text: qsTr("HSL")
                    focusPolicy: Qt.StrongFocus
                    KeyNavigation.tab: selectedColorTextField
                    KeyNavigation.backtab: rgbRadioButton
                    onCheckedChanged: {
                        colorSliderLayout.rgbVisible = !checked
                        colorSliderLayout.hslVisible = checked
                    }
                }
                Label {
                    id: colorLabel
                    text: qsTr("Color")
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    FontMetrics {
                        id: colorLabelMetrics
                        font: colorLabel.font
                    }
                }
                Rectangle {
                    id: selectedColorRect
                    objectName: "selectedColorRect"
                    property bool isProcessing: false
                    Layout.preferredWidth: 64
                    Layout.fillHeight: true
                    color: "black"
                    border.width: 1
                    border.color: "gray"

                    onColorChanged: {
                        if (isProcessing)
                            return
                        isProcessing = true
                        redSlider.value = color.r
                        greenSlider.value = color.g
                        blueSlider.value = color.b
                        // An achromatic colour has no hue (-1): the slider holds it at 0.
                        hueSlider.value = Math.max(0, color.hslHue)
                        saturationSlider.value = color.hslSaturation
                        lightnessSlider.value = color.hslLightness
                        for (let i = 0; i < colorModel.count; ++i) {
                            if (Qt.colorEqual(nameToColor(colorModel.get(i).colorName), color)) {
                                colorModel.setSelected(i)
                                break
                            }
                        }
                        isProcessing = false
                    }
                }
                Item {
                    Layout.preferredWidth: colorLabelMetrics.advanceWidth("#GGGGGGGGGG")
                    Layout.fillHeight: true
                    implicitHeight: selectedColorTextField.implicitHeight

                    TextField {
                        id: selectedColorTextField
                        objectName: "selectedColorTextField"
                        property bool isProcessing: false
                        width: parent.width
                        horizontalAlignment: TextInput.AlignHCenter
                        selectByMouse: true
                        placeholderText: qsTr("#RRGGBB")
                        KeyNavigation.tab: redSlider
                        KeyNavigation.backtab: hslRadioButton

                        function validateColor(hexText, res) {
                            return ColorText.validateColor(hexText, res)
                        }

                        onTextChanged: {
                            if (isProcessing)
                                return
                            isProcessing = true
                            if (text.length > 0) {
                                const res = { isValid: false }
                                const cleaned = validateColor(text, res)
                                if (res.isValid) {
                                    selectedColorRect.color = cleaned
                                    controlPane.currentColor = cleaned
                                }
                                text = cleaned
                            }
                            isProcessing = false
                        }

                        // A finished edit leaves a colour: three digits name one, anything
                        // else short of six goes back to the colour shown.
                        onEditingFinished: {
                            const res = { isValid: false }
                            validateColor(text, res)
                            if (res.isValid)
                                return
                            const named = ColorText.namedColor(text)
                            text = named.length > 0 ? named : colorText(selectedColorRect.color)
                        }
                    }
                }
            }

            GridLayout {
                id: colorSliderLayout
                objectName: "colorSliderLayout"
                property bool isChangingColor: false
                property bool rgbVisible: true
                property bool hslVisible: false

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: buttonAccept.top
                columns: 3

                function clamped(value) {
                    return Math.min(1, Math.max(0, value))
                }

                function updateCurrentRgbColor() {
                    if (isChangingColor)
                        return
                    isChangingColor = true
                    const color = Qt.rgba(clamped(redTextField.colorValue),
                                          clamped(greenTextField.colorValue),
                                          clamped(blueTextField.colorValue), 1)
                    selectedColorTextField.text = colorText(color)
                    isChangingColor = false
                }

                function updateCurrentHslColor() {
                    if (isChangingColor)
                        return
                    isChangingColor = true
                    // A hue of 360 degrees is the hue 0.
                    const hue = clamped(hueTextField.colorValue) % 1
                    selectedColorTextField.text = ColorText.hslText(
                                hue, clamped(saturationTextField.colorValue),
                                clamped(lightnessTextField.colorValue))
                    isChangingColor = false
                }

                Repeater {
                    model: 3
                    Item {
                        implicitWidth: 10
                        implicitHeight: 5
                        Layout.fillWidth: true
                    }
                }

                ChannelLabel { text: qsTr("R"); visible: colorSliderLayout.rgbVisible }
                RgbSlider {
                    id: redSlider
                    objectName: "redSlider"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: redTextField
                    KeyNavigation.backtab: selectedColorTextField
                    onDecimalValueChanged: redTextField.text = decimalValue
                }
                RgbTextField {
                    id: redTextField
                    objectName: "redTextField"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: greenSlider
                    KeyNavigation.backtab: redSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentRgbColor()
                }
                ChannelLabel { text: qsTr("G"); visible: colorSliderLayout.rgbVisible }
                RgbSlider {
                    id: greenSlider
                    objectName: "greenSlider"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: greenTextField
                    KeyNavigation.backtab: redTextField
                    onDecimalValueChanged: greenTextField.text = decimalValue
                }
                RgbTextField {
                    id: greenTextField
                    objectName: "greenTextField"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: blueSlider
                    KeyNavigation.backtab: greenSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentRgbColor()
                }
                ChannelLabel { text: qsTr("B"); visible: colorSliderLayout.rgbVisible }
                RgbSlider {
                    id: blueSlider
                    objectName: "blueSlider"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: blueTextField
                    KeyNavigation.backtab: greenTextField
                    onDecimalValueChanged: blueTextField.text = decimalValue
                }
                RgbTextField {
                    id: blueTextField
                    objectName: "blueTextField"
                    visible: colorSliderLayout.rgbVisible
                    KeyNavigation.tab: hueSlider
                    KeyNavigation.backtab: blueSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentRgbColor()
                }
                ChannelLabel { text: qsTr("H"); visible: colorSliderLayout.hslVisible }
                HslSlider {
                    id: hueSlider
                    objectName: "hueSlider"
                    hueMode: true
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: hueTextField
                    KeyNavigation.backtab: blueTextField
                    onDecimalValueChanged: hueTextField.text = decimalValue
                }
                HslTextField {
                    id: hueTextField
                    objectName: "hueTextField"
                    hueMode: true
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: saturationSlider
                    KeyNavigation.backtab: hueSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentHslColor()
                }
                ChannelLabel { text: qsTr("S"); visible: colorSliderLayout.hslVisible }
                HslSlider {
                    id: saturationSlider
                    objectName: "saturationSlider"
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: saturationTextField
                    KeyNavigation.backtab: hueTextField
                    onDecimalValueChanged: saturationTextField.text = decimalValue
                }
                HslTextField {
                    id: saturationTextField
                    objectName: "saturationTextField"
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: lightnessSlider
                    KeyNavigation.backtab: saturationSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentHslColor()
                }
                ChannelLabel { text: qsTr("L"); visible: colorSliderLayout.hslVisible }
                HslSlider {
                    id: lightnessSlider
                    objectName: "lightnessSlider"
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: lightnessTextField
                    KeyNavigation.backtab: saturationTextField
                    onDecimalValueChanged: lightnessTextField.text = decimalValue
                }
                HslTextField {
                    id: lightnessTextField
                    objectName: "lightnessTextField"
                    visible: colorSliderLayout.hslVisible
                    KeyNavigation.tab: buttonAccept
                    KeyNavigation.backtab: lightnessSlider
                    onColorValueChanged: colorSliderLayout.updateCurrentHslColor()
                }

                Item {
                    implicitWidth: 32
                    implicitHeight: 10
                }
            }

            Button {
                id: buttonAccept
                objectName: "buttonAccept"
                anchors.left: parent.left
                anchors.right: parent.horizontalCenter
                anchors.rightMargin: 1
                anchors.bottom: parent.bottom
                text: qsTr("Done")
                onClicked: {
                    controlPane.hide()
                    const target = controlPane.targetItem
                    if (!target)
                        return
                    if (target.text !== undefined)
                        target.text = colorText(controlPane.currentColor)
                    else if (target.color !== undefined)
                        target.color = controlPane.currentColor
                }
            }
            Button {
                id: butonReject
                objectName: "butonReject"
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: 1
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: qsTr("Cancel")
                onClicked: controlPane.hide()
            }
        }
    }
}
