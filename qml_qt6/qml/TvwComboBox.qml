import QtQuick
import QtQuick.Controls

// A combo box as wide as its widest entry, measured when a model is assigned, whose rows
// are as wide as the box and use its font.
ComboBox {
    id: control

    textRole: "text"
    implicitWidth: 64
    popup.topMargin: 32
    popup.bottomMargin: 32

    TextMetrics {
        id: metrics
        font: control.font
    }

    // Item models give their rows under the display role; a plain array its elements (or
    // their textRole member), a number that many empty rows.
    function displayTexts(model) {
        if (typeof model === "number")
            return []
        if (Array.isArray(model))
            return model.map(entry => typeof entry === "object" && entry !== null
                                      ? String(entry[control.textRole]) : String(entry))
        const texts = []
        if (model.rowCount === undefined || model.index === undefined)
            return texts
        const count = model.rowCount()
        for (let i = 0; i < count; ++i)
            texts.push(String(model.data(model.index(i, 0), Qt.DisplayRole)))
        return texts
    }

    onModelChanged: {
        if (!model)
            return
        let maxWidth = 64
        for (const text of displayTexts(model)) {
            metrics.text = text
            maxWidth = Math.max(maxWidth, metrics.advanceWidth + 56)
        }
        implicitWidth = maxWidth
    }

    delegate: ItemDelegate {
        id: itemDelegate
        required property var model
        required property int index
        width: control.implicitWidth
        text: control.textRole ? (Array.isArray(control.model) ? model.modelData[control.textRole]
                                                               : model[control.textRole])
                               : model.modelData
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
}
