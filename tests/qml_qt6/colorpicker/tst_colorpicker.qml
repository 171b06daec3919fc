import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview
import "../support/Contrast.js" as Contrast

TestCase {
    id: testCase
    name: "ColorPicker"
    width: 480
    height: 640
    visible: true
    when: windowShown

    Component {
        id: sceneComponent
        Item {
            property alias picker: colorPickerCommon
            property alias fields: transColorFields
            property alias otherField: otherField
            anchors.fill: parent

            Column {
                TextField {
                    id: beforeField
                    objectName: "beforeField"
                }
                ColorFields {
                    id: transColorFields
                    colorPickerDescription: "Transition colour"
                    keyNavigationPrev: beforeField
                    keyNavigationNext: otherField
                }
                TextField {
                    id: otherField
                    objectName: "otherField"
                    text: "#010203"
                }
            }

            ColorPicker {
                id: colorPickerCommon
                anchors.fill: parent
                visible: false
            }
        }
    }

    function cleanup() {
        Utils.theme = Universal.Dark
    }

    function byName(scene, name) {
        return findChild(scene.picker, name)
    }

    function channels(scene, names) {
        return names.map(name => byName(scene, name).text)
    }

    function rgbTexts(scene) {
        return channels(scene, ["redTextField", "greenTextField", "blueTextField"])
    }

    function hslTexts(scene) {
        return channels(scene, ["hueTextField", "saturationTextField", "lightnessTextField"])
    }

    function hexField(scene) {
        return byName(scene, "selectedColorTextField")
    }

    function hexOf(color) {
        return Utils.colorToHexaDecimalTriple(color)
    }

    function test_palette() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const grid = byName(scene, "controlGrid")
        const model = grid.model
        compare(model.count, 171)
        const keywords = ["white", "gray", "black", "red", "green", "blue", "cyan", "magenta",
                          "yellow"]
        for (let i = 0; i < 9; ++i)
            compare(model.get(i).colorName, keywords[i])
        compare(hexOf(scene.picker.nameToColor("gray")), "#808080")
        compare(hexOf(scene.picker.nameToColor("green")), "#008000")
        const rows = { 10: "#f20d0d", 11: "#f2520d", 27: "#f20ddb", 28: "#e61a1a",
                       154: "#8c7373", 171: "#8c738a" }
        for (const row in rows)
            compare(model.get(row - 1).colorName, rows[row], "row " + row)
        const seen = {}
        for (let i = 0; i < model.count; ++i) {
            const text = hexOf(scene.picker.nameToColor(model.get(i).colorName))
            verify(!seen[text], text + " twice")
            seen[text] = true
            verify(!model.get(i).selected)
        }
    }

    function test_validateColor_data() {
        return [
            { tag: "no hash", text: "12AB56", result: "#12AB56", valid: true },
            { tag: "seven digits", text: "#1234567", result: "#123456", valid: true },
            { tag: "cut before cleaning", text: "#12zz3456", result: "#1234", valid: false },
            { tag: "two hashes", text: "##123456", result: "#12345", valid: false },
            { tag: "space counts", text: "#33 66cc", result: "#3366c", valid: false },
            { tag: "empty", text: "", result: "#", valid: false },
        ]
    }

    function test_validateColor(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const res = { isValid: !data.valid }
        compare(scene.picker.validateColor(data.text, res), data.result)
        compare(res.isValid, data.valid)
    }

    // Each colour goes in as a hex text, then comes back from its RGB numbers and from its HSL
    // numbers typed into the fields; `trip` is what the HSL numbers give back.
    function test_roundTrip_data() {
        return [
            { tag: "black", hex: "#000000", rgb: ["0", "0", "0"], hsl: ["0", "0", "0"],
              trip: "#000000" },
            { tag: "white", hex: "#ffffff", rgb: ["255", "255", "255"], hsl: ["0", "0", "100"],
              trip: "#ffffff" },
            { tag: "red", hex: "#ff0000", rgb: ["255", "0", "0"], hsl: ["0", "100", "50"],
              trip: "#ff0000" },
            { tag: "yellow", hex: "#ffff00", rgb: ["255", "255", "0"], hsl: ["60", "100", "50"],
              trip: "#ffff00" },
            { tag: "lime", hex: "#00ff00", rgb: ["0", "255", "0"], hsl: ["120", "100", "50"],
              trip: "#00ff00" },
            { tag: "cyan", hex: "#00ffff", rgb: ["0", "255", "255"], hsl: ["180", "100", "50"],
              trip: "#00ffff" },
            { tag: "blue", hex: "#0000ff", rgb: ["0", "0", "255"], hsl: ["240", "100", "50"],
              trip: "#0000ff" },
            { tag: "magenta", hex: "#ff00ff", rgb: ["255", "0", "255"], hsl: ["300", "100", "50"],
              trip: "#ff00ff" },
            { tag: "grey", hex: "#808080", rgb: ["128", "128", "128"], hsl: ["0", "0", "50"],
              trip: "#808080" },
            { tag: "dark grey", hex: "#404040", rgb: ["64", "64", "64"], hsl: ["0", "0", "25"],
              trip: "#404040" },
            { tag: "light grey", hex: "#c0c0c0", rgb: ["192", "192", "192"], hsl: ["0", "0", "75"],
              trip: "#bfbfbf" },
            { tag: "abcdef", hex: "#abcdef", rgb: ["171", "205", "239"], hsl: ["210", "68", "80"],
              trip: "#a9ccef" },
        ]
    }

    function test_roundTrip(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const picker = scene.picker
        hexField(scene).text = data.hex
        compare(hexOf(picker.currentColor), data.hex)
        compare(hexOf(byName(scene, "selectedColorRect").color), data.hex)
        compare(rgbTexts(scene), data.rgb)
        compare(hslTexts(scene), data.hsl)

        hexField(scene).text = "#123456"
        byName(scene, "redTextField").text = data.rgb[0]
        byName(scene, "greenTextField").text = data.rgb[1]
        byName(scene, "blueTextField").text = data.rgb[2]
        compare(hexField(scene).text, data.hex)
        compare(hexOf(picker.currentColor), data.hex)

        byName(scene, "hslRadioButton").checked = true
        hexField(scene).text = "#123456"
        byName(scene, "hueTextField").text = data.hsl[0]
        byName(scene, "saturationTextField").text = data.hsl[1]
        byName(scene, "lightnessTextField").text = data.hsl[2]
        compare(hexField(scene).text, data.trip)
        compare(hexOf(picker.currentColor), data.trip)
    }

    function test_hexFieldKeepsTypedCase() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        hexField(scene).text = "#ABCDEF"
        compare(hexField(scene).text, "#ABCDEF")
        compare(hexOf(scene.picker.currentColor), "#abcdef")
        hexField(scene).text = "3366cc"
        compare(hexField(scene).text, "#3366cc")
        compare(hexOf(scene.picker.currentColor), "#3366cc")
        hexField(scene).text = "##3366cc"
        compare(hexField(scene).text, "#3366c")
        compare(hexOf(scene.picker.currentColor), "#3366cc")
        compare(rgbTexts(scene), ["51", "102", "204"])
    }

    function test_sliderSettlesOnColour() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        hexField(scene).text = "#123456"
        byName(scene, "redSlider").value = 0.5
        compare(hexField(scene).text, "#803456")
        compare(rgbTexts(scene), ["128", "52", "86"])
        compare(hslTexts(scene), ["333", "42", "35"])
        compare(byName(scene, "redSlider").value, 128 / 255)
    }

    function test_hue360IsHue0() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        hexField(scene).text = "#3366cc"
        byName(scene, "hueTextField").text = "360"
        compare(hexField(scene).text, "#cc3333")
        compare(byName(scene, "hueTextField").text, "0")
    }

    function test_emptiedNumberKeepsLastValue() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.visible = true
        hexField(scene).text = "#3366cc"
        const green = byName(scene, "greenTextField")
        green.forceActiveFocus()
        green.text = ""
        compare(hexOf(scene.picker.currentColor), "#3366cc")
        compare(hexField(scene).text, "#3366cc")
        byName(scene, "buttonAccept").forceActiveFocus()
        compare(green.text, "102")
        compare(hexOf(scene.picker.currentColor), "#3366cc")
    }

    function test_finishedHexEditLeavesAColour_data() {
        return [
            { tag: "three digits", text: "#ABC", result: "#aabbcc" },
            { tag: "two digits", text: "#12", result: "#3366cc" },
            { tag: "hash only", text: "#", result: "#3366cc" },
            { tag: "five digits", text: "#12345", result: "#3366cc" },
        ]
    }

    function test_finishedHexEditLeavesAColour(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.visible = true
        hexField(scene).text = "#3366cc"
        hexField(scene).forceActiveFocus()
        hexField(scene).text = data.text
        keyClick(Qt.Key_Return)
        compare(hexField(scene).text, data.result)
        compare(hexOf(scene.picker.currentColor), data.result)
        compare(hexOf(byName(scene, "selectedColorRect").color), data.result)
    }

    function test_doneWritesOnlyIntoOpener() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const button = findChild(scene.fields, "openColorChooserButton")
        scene.fields.colorNameText = "#000000"
        mouseClick(button)
        tryCompare(scene.picker, "opacity", 1)
        verify(scene.picker.visible)
        compare(scene.picker.description, "Transition colour")
        compare(hexField(scene).text, "#000000")
        verify(byName(scene, "controlGrid").model.get(2).selected)

        const cell = byName(scene, "controlGrid").itemAtIndex(9)
        mouseClick(cell, 12, 12)
        compare(hexField(scene).text, "#f20d0d")
        verify(byName(scene, "controlGrid").model.get(9).selected)
        mouseClick(byName(scene, "buttonAccept"))
        compare(scene.fields.colorNameText, "#f20d0d")
        compare(hexOf(scene.fields.color), "#f20d0d")
        compare(appconfig.transColorText, "#f20d0d")
        compare(scene.otherField.text, "#010203")
        tryCompare(scene.picker, "visible", false)
    }

    function test_cancelWritesNothing() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.fields.colorNameText = "#102030"
        mouseClick(findChild(scene.fields, "openColorChooserButton"))
        hexField(scene).text = "#ffffff"
        mouseClick(byName(scene, "butonReject"))
        compare(scene.fields.colorNameText, "#102030")
        tryCompare(scene.picker, "visible", false)
    }

    function test_pressBesideFrameCloses() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        mouseClick(byName(scene, "controlRect"), 5, 5)
        compare(scene.picker.state, "shown")
        // The frame is at most 512 high: above it the pane's own press area closes.
        mouseClick(scene.picker, scene.picker.width / 2, 30)
        compare(scene.picker.state, "hidden")
        tryCompare(scene.picker, "visible", false)
    }

    function test_showTwiceStaysOpaque() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.show()
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        verify(scene.picker.visible)
        scene.picker.hide()
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        wait(200)
        verify(scene.picker.visible)
    }

    function cell(scene, index) {
        return findChild(byName(scene, "controlGrid").itemAtIndex(index), "colorCellRect")
    }

    function test_cellBordersInDarkTheme() {
        Utils.theme = Universal.Dark
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        const white = cell(scene, 0)
        const red = cell(scene, 3)
        mouseMove(white, 12, 12)
        compare(white.border.width, 1)
        compare(white.border.color, Qt.rgba(0, 1, 1, 1))
        mouseClick(white, 12, 12)
        compare(hexField(scene).text, "#ffffff")
        compare(white.border.width, 2)
        compare(white.border.color, Qt.rgba(1, 0, 1, 1))
        mouseMove(red, 12, 12)
        compare(white.border.width, 2)
        compare(red.border.width, 1)
        compare(red.border.color, Qt.rgba(1, 1, 1, 1))
        mouseMove(red, 40, 40)
        compare(red.border.width, 1)
        verify(!Qt.colorEqual(red.border.color, Qt.rgba(1, 1, 1, 1)))
    }

    function test_everySwatchStandsOutFromThePage_data() {
        return [
            { tag: "dark", theme: Universal.Dark },
            { tag: "light", theme: Universal.Light },
        ]
    }

    // Black on the dark page and white on the light one included: every swatch at rest has an
    // outline at 3:1 or more against the page around it.
    function test_everySwatchStandsOutFromThePage(data) {
        Utils.theme = data.theme
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        const grid = byName(scene, "controlGrid")
        mouseMove(scene.picker, 1, 1)
        // The page colour of the theme: the picker's own background in the player.
        const page = Utils.getThemeBackgroundColor()
        const faint = []
        for (let i = 0; i < grid.count; ++i) {
            const swatch = cell(scene, i)
            const outline = Contrast.over(swatch.border.color, page)
            const ratio = Contrast.ratio(outline, page)
            if (swatch.border.width < 1 || ratio < 3)
                faint.push(Contrast.hex(swatch.color) + ": outline " + swatch.border.width
                           + " px, " + ratio.toFixed(2) + ":1")
        }
        verify(faint.length === 0, "Swatches lost on the page:\n  " + faint.join("\n  "))
    }

    function test_pressOnPaletteEndsTextEditing_data() {
        return [
            { tag: "hex field, RGB", field: "selectedColorTextField", hsl: false,
              focus: "redSlider" },
            { tag: "hex field, HSL", field: "selectedColorTextField", hsl: true,
              focus: "hueSlider" },
            { tag: "number field", field: "greenTextField", hsl: false, focus: "buttonAccept" },
        ]
    }

    function test_pressOnPaletteEndsTextEditing(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.show()
        tryCompare(scene.picker, "opacity", 1)
        byName(scene, "hslRadioButton").checked = data.hsl
        byName(scene, data.field).forceActiveFocus()
        mouseClick(cell(scene, 3), 12, 12)
        verify(byName(scene, data.focus).activeFocus)
        compare(hexField(scene).text, "#ff0000")
    }

    function test_tabChain() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.picker.visible = true
        byName(scene, "blueTextField").forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(byName(scene, "buttonAccept").activeFocus)
        byName(scene, "hslRadioButton").checked = true
        hexField(scene).forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(byName(scene, "hueSlider").activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(hexField(scene).activeFocus)
    }

    // The colour field alone, as the Behavior page holds it.
    function test_fieldStoresCompleteTexts() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const field = findChild(scene.fields, "colorNameField")
        const stored = createTemporaryObject(spyComponent, testCase, {
            target: appconfig, signalName: "transColorTextChanged" })
        field.forceActiveFocus()
        field.text = "#12AB3C"
        compare(stored.signalArguments[stored.count - 1][0], "#12AB3C")
        compare(hexOf(scene.fields.color), "#12ab3c")
        keyClick(Qt.Key_Return)
        compare(field.text, "#12ab3c")
        compare(appconfig.transColorText, "#12ab3c")

        field.text = "#1234567"
        compare(field.text, "#123456")
    }

    function test_fieldTabChain() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const field = findChild(scene.fields, "colorNameField")
        const button = findChild(scene.fields, "openColorChooserButton")
        field.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(button.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(scene.otherField.activeFocus)
        button.forceActiveFocus()
        keyClick(Qt.Key_Backtab)
        verify(field.activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(findChild(scene, "beforeField").activeFocus)
    }

    function test_fieldBackgroundPressEndsEdit() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const field = findChild(scene.fields, "colorNameField")
        field.forceActiveFocus()
        field.text = "#abc"
        scene.fields.onBackgroundPressed()
        verify(findChild(scene.fields, "openColorChooserButton").activeFocus)
        compare(field.text, "#aabbcc")
        compare(appconfig.transColorText, "#aabbcc")
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_fieldFinishedEditLeavesAColour_data() {
        return [
            { tag: "three digits", text: "#abc", result: "#aabbcc" },
            { tag: "empty", text: "", result: "#102030" },
            { tag: "hash only", text: "#", result: "#102030" },
            { tag: "four digits", text: "#1234", result: "#102030" },
        ]
    }

    function test_fieldFinishedEditLeavesAColour(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const field = findChild(scene.fields, "colorNameField")
        field.text = "#102030"
        field.forceActiveFocus()
        field.text = data.text
        keyClick(Qt.Key_Return)
        compare(field.text, data.result)
        compare(hexOf(scene.fields.color), data.result)
        compare(appconfig.transColorText, data.result)
    }
}
