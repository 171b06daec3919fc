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

    function test_widthMeasuredOnlyWhenModelAssigned() {
        const box = createTemporaryObject(boxComponent, testCase)
        const model = modelOf(["Fade"])
        box.model = model
        const measured = box.implicitWidth
        compare(measured, advance("Fade") + 56)
        model.append({ text: "A much longer entry than before" })
        compare(box.implicitWidth, measured)
        box.model = null
        compare(box.implicitWidth, measured)
        box.model = undefined
        compare(box.implicitWidth, measured)
    }

    function test_rowsAreAsWideAsTheBox() {
        const box = createTemporaryObject(boxComponent, testCase)
        box.model = modelOf(["ワイプ", "スライド"])
        box.currentIndex = 1
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        tryVerify(() => box.popup.contentItem.itemAtIndex(1) !== null)
        const row = box.popup.contentItem.itemAtIndex(1)
        compare(row.text, "スライド")
        compare(row.width, box.implicitWidth)
        compare(row.font.family, box.font.family)
        compare(row.font.pixelSize, 16)
        compare(row.font.bold, false)
        compare(box.popup.topMargin, 32)
        compare(box.popup.bottomMargin, 32)
        box.popup.close()
    }
}
