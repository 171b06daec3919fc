import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A colour channel from 0 to 255 on a slider of 0.0 to 1.0.
Slider {
    property bool isProcessing: false
    property int decimalValue: 0
    property real base: 1 / 255

    Layout.fillWidth: true
    Layout.preferredWidth: 100
    focusPolicy: Qt.StrongFocus

    onValueChanged: {
        if (isProcessing)
            return
        isProcessing = true
        decimalValue = Math.round(value / base)
        isProcessing = false
    }
}
