import QtQuick

// Hue in degrees in hue mode, otherwise saturation or lightness in percent.
RgbTextField {
    property bool hueMode: false
    topValue: hueMode ? 360 : 100
}
