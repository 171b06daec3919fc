import QtQuick
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "PlainSpinBox"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: boxComponent
        PlainSpinBox {
            editable: true
            from: -2147483647
            to: 2147483647
        }
    }

    function cleanup() {
        testHelper.setDefaultLocale("en_US")
    }

    function createBox(locale, value) {
        testHelper.setDefaultLocale(locale)
        return createTemporaryObject(boxComponent, testCase, { value: value })
    }

    function typeInto(box, text) {
        box.contentItem.forceActiveFocus()
        box.contentItem.selectAll()
        for (const character of text)
            keyClick(character)
        keyClick(Qt.Key_Return)
    }

    function test_shownWithoutGrouping_data() {
        return [
            { tag: "en_US width", locale: "en_US", value: 1100, shown: "1100" },
            { tag: "en_US left of the primary monitor", locale: "en_US", value: -1920, shown: "-1920" },
            { tag: "de_DE", locale: "de_DE", value: 1100, shown: "1100" },
            { tag: "ja_JP", locale: "ja_JP", value: 2147483647, shown: "2147483647" },
            { tag: "C", locale: "C", value: 3840, shown: "3840" },
        ]
    }

    function test_shownWithoutGrouping(data) {
        const box = createBox(data.locale, data.value)
        compare(box.displayText, data.shown)
        compare(box.contentItem.text, data.shown)
    }

    function test_typedTextReadAsTheLocaleReadsIt_data() {
        return [
            { tag: "en_US plain", locale: "en_US", text: "1100", value: 1100 },
            { tag: "en_US grouped", locale: "en_US", text: "1,100", value: 1100 },
            { tag: "en_US negative", locale: "en_US", text: "-1920", value: -1920 },
            { tag: "en_US negative grouped", locale: "en_US", text: "-1,920", value: -1920 },
            { tag: "de_DE plain", locale: "de_DE", text: "1100", value: 1100 },
            { tag: "de_DE grouped", locale: "de_DE", text: "1.100", value: 1100 },
            { tag: "ja_JP", locale: "ja_JP", text: "2560", value: 2560 },
            { tag: "C", locale: "C", text: "-3840", value: -3840 },
        ]
    }

    function test_typedTextReadAsTheLocaleReadsIt(data) {
        const box = createBox(data.locale, 0)
        typeInto(box, data.text)
        compare(box.value, data.value)
        compare(box.displayText, String(data.value))
    }
}
