import QtQuick
import QtQuick.Controls

// A value of the motion-effect preview's block: extra bold, and flashing from cyan to its blue
// whenever its text changes, so that each newly drawn value catches the eye.
Label {
    id: valueLabel

    readonly property color restingColor: Qt.rgba(58 / 255, 95 / 255, 1, 1)

    font.weight: Font.ExtraBold
    color: restingColor

    onTextChanged: changeTextColorAnimation.restart()

    ColorAnimation {
        id: changeTextColorAnimation
        target: valueLabel
        property: "color"
        from: "cyan"
        to: valueLabel.restingColor
        duration: 1000
    }
}
