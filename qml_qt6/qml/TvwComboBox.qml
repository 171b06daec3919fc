import QtQuick
import QtQuick.Controls

// A combo box as wide as its widest entry, whose rows are as wide as the box and use its
// font. The width follows the entries, the font and the style's padding, so a longer
// translation or a reset list is never cut.
ComboBox {
    id: control

    // Room beside the text: the style's padding and indicator, and never less than 56.
    readonly property real chromeWidth: Math.max(56, leftPadding + rightPadding
                                                 + (contentItem ? contentItem.leftPadding
                                                                  + contentItem.rightPadding : 0))

    textRole: "text"
    implicitWidth: 64
    popup.topMargin: 32
    popup.bottomMargin: 32

    TextMetrics {
        id: metrics
    }

    // Measures the texts the box shows; without a model the last width stays.
    function fitToEntries() {
        if (!model)
            return
        // Set here, not bound: on a font change the binding may follow only after this runs.
        metrics.font = font
        let maxWidth = 64
        for (let i = 0; i < count; ++i) {
            metrics.text = textAt(i)
            maxWidth = Math.max(maxWidth, metrics.advanceWidth + chromeWidth)
        }
        implicitWidth = maxWidth
    }

    onModelChanged: fitToEntries()
    onCountChanged: fitToEntries()
    onFontChanged: fitToEntries()
    onChromeWidthChanged: fitToEntries()

    // An item model may change its texts without changing its row count.
    Connections {
        target: control.model && typeof control.model.rowCount === "function" ? control.model
                                                                               : null
        ignoreUnknownSignals: true

        function onDataChanged() {
            control.fitToEntries()
        }
        function onModelReset() {
            control.fitToEntries()
        }
        function onLayoutChanged() {
            control.fitToEntries()
        }
    }

    delegate: ItemDelegate {
        id: itemDelegate
        required property var model
        required property int index
        width: control.implicitWidth
        text: control.textRole ? (Array.isArray(control.model) ? model.modelData[control.textRole]
                                                               : model[control.textRole])
                               : model.modelData
        // The whole font: one given in points has no pixel size to copy.
        font: control.font
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
}
