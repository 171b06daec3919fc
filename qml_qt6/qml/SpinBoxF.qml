import QtQuick
import QtQuick.Controls

// A spin box for a real number with `decimals` places. The control itself counts whole units
// of 10^-decimals; the real* properties are the number users read and write, kept in step
// with the integer ones both ways.
SpinBox {
    id: spinbox

    property int decimals: 2
    readonly property real factor: Math.pow(10, decimals)
    property real realValue: 0.0
    property real realFrom: 0.0
    property real realTo: 100.0
    property real realStepSize: 1.0

    property bool _isValueChanging: false
    property bool _isFromChanging: false
    property bool _isToChanging: false
    property bool _isStepSizeChanging: false
    // Off until the user's values are in: before that the factor may still be 0 and the
    // integer side holds no value of the user's.
    property bool _isLinked: false

    from: 0
    value: 100
    to: 10000
    stepSize: 100

    function toUnits(real) {
        return Math.round(real * factor)
    }

    // Derives the integer side from the real one with the current factor: the range first,
    // so that the value is clamped into the new range and not the old one.
    function applyFactor() {
        _isLinked = false
        from = toUnits(realFrom)
        to = toUnits(realTo)
        stepSize = toUnits(realStepSize)
        value = toUnits(realValue)
        _isLinked = true
        realStepSizeChanged()
        realValueChanged()
        realFromChanged()
        realToChanged()
    }

    onFactorChanged: {
        if (_isLinked)
            applyFactor()
    }
    Component.onCompleted: applyFactor()

    onRealValueChanged: {
        if (_isLinked)
            value = toUnits(realValue)
    }
    onRealFromChanged: {
        if (_isLinked)
            from = toUnits(realFrom)
    }
    onRealToChanged: {
        if (_isLinked)
            to = toUnits(realTo)
    }
    onRealStepSizeChanged: {
        if (_isLinked)
            stepSize = toUnits(realStepSize)
    }

    onValueChanged: {
        if (!_isLinked || _isValueChanging)
            return
        _isValueChanging = true
        realValue = value / factor
        _isValueChanging = false
    }
    onFromChanged: {
        if (!_isLinked || _isFromChanging)
            return
        _isFromChanging = true
        realFrom = from / factor
        _isFromChanging = false
    }
    onToChanged: {
        if (!_isLinked || _isToChanging)
            return
        _isToChanging = true
        realTo = to / factor
        _isToChanging = false
    }
    onStepSizeChanged: {
        if (!_isLinked || _isStepSizeChanging)
            return
        _isStepSizeChanging = true
        realStepSize = stepSize / factor
        _isStepSizeChanging = false
    }

    validator: DoubleValidator {
        bottom: Math.min(spinbox.from, spinbox.to)
        top: Math.max(spinbox.from, spinbox.to)
        decimals: spinbox.decimals
        notation: DoubleValidator.StandardNotation
    }

    textFromValue: function (value, locale) {
        return Number(value / factor).toLocaleString(locale, 'f', decimals)
    }

    valueFromText: function (text, locale) {
        return Math.round(Number.fromLocaleString(locale, text) * factor)
    }

    // One step per wheel event, whatever the size of its delta.
    function _wheelStep(angleDelta) {
        if (angleDelta.y > 0 || angleDelta.x < 0)
            value += stepSize
        else if (angleDelta.y < 0 || angleDelta.x > 0)
            value -= stepSize
    }

    // Steps on the wheel, one per event, and keeps the page beneath from scrolling; every
    // other mouse event goes through to the spin box.
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: mouse => mouse.accepted = false
        onReleased: mouse => mouse.accepted = false
        onClicked: mouse => mouse.accepted = false
        onPositionChanged: mouse => mouse.accepted = false
        onWheel: wheel => {
            spinbox._wheelStep(wheel.angleDelta)
            wheel.accepted = true
        }
    }
}
