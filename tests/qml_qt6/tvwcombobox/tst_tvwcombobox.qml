import QtQuick
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "TvwComboBox"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: boxComponent
        TvwComboBox {
            font.family: "Noto Sans CJK JP"
            font.pixelSize: 16
        }
    }

    function cleanup() {
        metrics.font.pixelSize = 16
    }

    Component {
        id: modelComponent
        ListModel {}
    }

    TextMetrics {
        id: metrics
        font.family: "Noto Sans CJK JP"
        font.pixelSize: 16
    }

    function modelOf(texts) {
        const model = createTemporaryObject(modelComponent, testCase)
        for (const text of texts)
            model.append({ text: text })
        return model
    }

    function advance(text) {
        metrics.text = text
        return metrics.advanceWidth
    }

    function test_widestEntryGivesWidth_data() {
        return [
            { tag: "Japanese", texts: ["なし", "フェード", "ページカール（めくり）"],
              widest: "ページカール（めくり）" },
            { tag: "Latin", texts: ["None", "Fade via Color", "Wipe"], widest: "Fade via Color" },
        ]
    }

    function test_widestEntryGivesWidth(data) {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf(data.texts)
        const expected = advance(data.widest) + 56
        verify(expected > 64)
        compare(box.implicitWidth, expected)
        compare(box.width, expected)
    }

    function test_narrowEntriesKeepMinimum() {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf([])
        compare(box.implicitWidth, 64)
        box.model = modelOf([".", ","])
        compare(box.implicitWidth, 64)
    }

    function test_widthFollowsEntries_data() {
        const longer = "A much longer entry than before"
        return [
            { tag: "a longer row appended", change: model => model.append({ text: longer }),
              widest: longer },
            { tag: "a row renamed to a longer text",
              change: model => model.setProperty(0, "text", longer), widest: longer },
            { tag: "the rows replaced", change: model => {
                    model.clear()
                    model.append({ text: "フェード（カラー経由）" })
                }, widest: "フェード（カラー経由）" },
            { tag: "the widest row removed", change: model => model.remove(1), widest: "Fade" },
        ]
    }

    function test_widthFollowsEntries(data) {
        const box = createTemporaryObject(boxComponent, testCase)
        const model = modelOf(["Fade", "Fade via Color"])
        box.model = model
        compare(box.implicitWidth, advance("Fade via Color") + 56)
        data.change(model)
        compare(box.implicitWidth, advance(data.widest) + 56)
    }

    function test_widthFollowsFont() {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf(["Fade via Color"])
        box.font.pixelSize = 24
        metrics.font.pixelSize = 24
        compare(box.implicitWidth, advance("Fade via Color") + 56)
    }

    function test_noModelKeepsWidth() {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf(["Fade via Color"])
        const measured = box.implicitWidth
        compare(measured, advance("Fade via Color") + 56)
        box.model = null
        compare(box.implicitWidth, measured)
        box.model = undefined
        compare(box.implicitWidth, measured)
    }

    // The closed box shows its widest entry whole, beside the style's indicator.
    function test_wholeTextShown_data() {
        return [
            { tag: "Latin", texts: ["None", "Fade via Color", "Wipe"] },
            { tag: "Japanese", texts: ["なし", "フェード（カラー経由）", "ワイプ"] },
        ]
    }

    function test_wholeTextShown(data) {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf(data.texts)
        box.currentIndex = 1
        compare(box.displayText, data.texts[1])
        const field = box.contentItem
        verify(field.x + field.width <= box.indicator.x,
               "the text ends before the indicator")
        verify(field.contentWidth >= advance(data.texts[1]))
        verify(field.width - field.leftPadding - field.rightPadding >= field.contentWidth,
               "the whole text fits")
    }

    function test_rowsAreAsWideAsTheBox_data() {
        return [
            { tag: "font in pixels", font: { family: "Noto Sans CJK JP", pixelSize: 16 } },
            { tag: "font in points", font: { family: "Noto Sans CJK JP", pointSize: 13 } },
        ]
    }

    function test_rowsAreAsWideAsTheBox(data) {
        const box = createTemporaryObject(boxComponent, testCase)
        box.font = Qt.font(data.font)
        box.model = modelOf(["ワイプ", "スライド"])
        box.currentIndex = 1
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        tryVerify(() => box.popup.contentItem.itemAtIndex(1) !== null)
        const row = box.popup.contentItem.itemAtIndex(1)
        compare(row.text, "スライド")
        compare(row.width, box.implicitWidth)
        compare(row.font.family, box.font.family)
        compare(row.font.pixelSize, box.font.pixelSize)
        compare(row.font.pointSize, box.font.pointSize)
        compare(row.font.bold, false)
        compare(box.popup.topMargin, 32)
        compare(box.popup.bottomMargin, 32)
        box.popup.close()
    }
}
