import QtQuick
import QtQuick.Controls

// The number of a colour channel, 0 to 255; `colorValue` is it as a fraction. An emptied
// field keeps the last number it held.
TextField {
    id: numberField

    property real colorValue: 0
    property bool isProcessing: false
    property int topValue: 255

    text: "0"
    validator: IntValidator {
        bottom: 0
        top: numberField.topValue
    }
    horizontalAlignment: TextInput.AlignRight
    selectByMouse: true

    onTextChanged: {
        if (isProcessing)
            return
        isProcessing = true
        const number = parseInt(text, 10)
        if (!isNaN(number))
            colorValue = number / topValue
        isProcessing = false
    }

    onActiveFocusChanged: {
        if (!activeFocus && text.length === 0)
            text = Math.round(colorValue * topValue)
    }
}
