import QtQuick

// Hue in degrees (0 to 360) in hue mode, otherwise saturation or lightness in percent.
RgbSlider {
    property bool hueMode: false
    base: hueMode ? 1 / 360 : 1 / 100
}
