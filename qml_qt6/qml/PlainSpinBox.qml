import QtQuick
import QtQuick.Controls

// A whole-number spin box for positions, sizes and counts. It shows plain digits ("1100",
// "-1920"): grouped, a pixel position reads like an amount. Typed text is read as the
// locale reads numbers, with or without its group separators.
SpinBox {
    textFromValue: function (value, locale) {
        const plain = Qt.locale(locale.name)
        plain.numberOptions = Locale.OmitGroupSeparator
        return Number(value).toLocaleString(plain, 'f', 0)
    }
    valueFromText: function (text, locale) {
        return Number.fromLocaleString(locale, text)
    }
}
