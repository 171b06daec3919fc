import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview
import "ColorText.js" as ColorText

// One colour setting: a swatch, its colour text and a button that opens the settings
// panel's colour picker on it. Every complete colour text is stored as the transition colour.
RowLayout {
    id: root

    property alias color: backgroundColorRect.color
    property alias colorNameText: colorNameField.text
    property color textColor: "#FFFFFF"
    property string toolTipText: qsTr("Select Color")
    property string colorPickerDescription: qsTr("You can select the color.")
    property Item backgroundColorRect: backgroundColorRect
    property Item colorNameField: colorNameField
    property alias firstItem: colorNameField
    property alias lastItem: openColorChooserButton
    property var keyNavigationPrev: null
    property var keyNavigationNext: null

    function onBackgroundPressed() {
        if (colorNameField.focus)
            openColorChooserButton.forceActiveFocus()
    }

    Rectangle {
        id: backgroundColorRect
        objectName: "backgroundColorRect"
        Layout.preferredWidth: 64
        Layout.preferredHeight: 32
        color: "#000000"
        border.width: 1
        border.color: getControlForeColor()

        function getControlForeColor() {
            return Qt.rgba(root.textColor.r, root.textColor.g, root.textColor.b, root.textColor.a)
        }
    }

    TextField {
        id: colorNameField
        objectName: "colorNameField"
        property bool isProcessing: false
        text: "#000000"
        placeholderText: qsTr("#RRGGBB")
        selectByMouse: true
        Layout.preferredWidth: getTextWidth()
        KeyNavigation.tab: openColorChooserButton
        KeyNavigation.backtab: root.keyNavigationPrev

        TextMetrics {
            id: colorNameTextMetrics
            font: colorNameField.font
            text: "#GGGGGG"
        }

        function getTextWidth() {
            return colorNameTextMetrics.advanceWidth + leftPadding + rightPadding
        }

        function validateColor(hexText, res) {
            return ColorText.validateColor(hexText, res)
        }

        onTextChanged: {
            console.debug("color text changed 1")
            if (isProcessing)
                return
            isProcessing = true
            console.debug("color text changed 2")
            if (text.length > 0) {
                console.debug("color text changed 3")
                const res = { isValid: false }
                const cleaned = validateColor(text, res)
                if (res.isValid) {
                    console.debug("color text changed 4")
                    root.color = cleaned
                    if (typeof appconfig !== "undefined" && appconfig)
                        appconfig.transColorText = cleaned
                }
                text = cleaned
            }
            isProcessing = false
        }

        // A finished edit always leaves a colour: one the text names (six digits, or three
        // doubled) in lower case, else the colour the row already holds.
        onEditingFinished: {
            const named = ColorText.namedColor(text)
            if (named.length > 0)
                root.color = named
            text = Utils.colorToHexaDecimalTriple(root.color)
        }

        Component.onCompleted: Layout.preferredWidth = getTextWidth()
    }

    Button {
        id: openColorChooserButton
        objectName: "openColorChooserButton"
        icon.source: "qrc:/images/colorpalette.svg"
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        KeyNavigation.tab: root.keyNavigationNext
        KeyNavigation.backtab: colorNameField
        ToolTip.text: root.toolTipText
        ToolTip.visible: hovered
        ToolTip.delay: 1000
        ToolTip.timeout: 5000
        onClicked: {
            colorPickerCommon.currentColor = backgroundColorRect.color
            colorPickerCommon.targetItem = colorNameField
            colorPickerCommon.description = root.colorPickerDescription
            colorPickerCommon.show()
        }
    }
}
