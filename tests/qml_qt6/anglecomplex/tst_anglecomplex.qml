import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "AngleComplex"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        AngleComplex {}
    }

    function child(item, name) {
        return findChild(item, name)
    }

    function typeIntoSpinBox(editor, text) {
        const spinBox = child(editor, "angleSpinBox")
        spinBox.contentItem.forceActiveFocus()
        spinBox.contentItem.selectAll()
        keySequence(StandardKey.Delete)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
        return spinBox
    }

    function test_typedText_data() {
        return [
            { tag: "0", text: "0", angle: 0, shown: "0°" },
            { tag: "359", text: "359", angle: 359, shown: "359°" },
            { tag: "360", text: "360", angle: 360, shown: "360°" },
            { tag: "degree sign", text: "45°", angle: 45, shown: "45°" },
            { tag: "above the range", text: "400", angle: 360, shown: "360°" },
            { tag: "letters refused", text: "abc", angle: 90, shown: "90°" },
            { tag: "letters after digits", text: "12x", angle: 12, shown: "12°" },
        ]
    }

    function test_typedText(data) {
        const editor = createTemporaryObject(editorComponent, testCase, { angle: 90 })
        const spinBox = typeIntoSpinBox(editor, data.text)
        compare(editor.angle, data.angle)
        compare(spinBox.displayText, data.shown)
    }

    function test_ownTextReadBackWhenEditingEnds() {
        const editor = createTemporaryObject(editorComponent, testCase, { angle: 90 })
        const spinBox = child(editor, "angleSpinBox")
        spinBox.contentItem.forceActiveFocus()
        compare(spinBox.contentItem.text, "90°")
        verify(spinBox.contentItem.acceptableInput)
        keyClick(Qt.Key_Return)
        compare(editor.angle, 90)
        compare(spinBox.value, 90)
        keyClick(Qt.Key_Up)
        compare(editor.angle, 91)
    }

    function test_inputsFollowTheAngle() {
        const editor = createTemporaryObject(editorComponent, testCase, { angle: 90 })
        const spinBox = child(editor, "angleSpinBox")
        const slider = child(editor, "angleSlider")
        const image = child(editor, "angleImage")
        compare(spinBox.displayText, "90°")
        compare(slider.position, 0.25)
        compare(image.rotation, 90)

        editor.direction = 1
        compare(image.rotation, 270)

        slider.value = 123.4
        compare(editor.angle, 123.4)
        compare(spinBox.value, 123)
        compare(image.rotation, 303.4)

        spinBox.contentItem.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(editor.angle, 124)
    }

    function test_hostAngleOutsideRangeComesBackClamped() {
        const editor = createTemporaryObject(editorComponent, testCase, { angle: 100 })
        editor.angle = 400
        compare(editor.angle, 360)
        editor.angle = -20
        compare(editor.angle, 0)
    }

    function test_menuSetsDefinedAngle() {
        const editor = createTemporaryObject(editorComponent, testCase)
        const menu = child(editor, "angleDefinedMenu")
        compare(menu.count, 17)
        compare(menu.itemAt(0).text, "0°")
        compare(menu.itemAt(14).text, "315°")
        compare(menu.itemAt(16).text, "360°")
        menu.itemAt(14).triggered()
        compare(editor.angle, 315)
    }

    function test_iconFollowsTheme() {
        const editor = createTemporaryObject(editorComponent, testCase)
        editor.Universal.theme = Universal.Dark
        compare(editor.angleIconSource, "qrc:/images/angle_white.svg")
        editor.Universal.theme = Universal.Light
        compare(editor.angleIconSource, "qrc:/images/angle_black.svg")
        compare(child(editor, "angleImage").status, Image.Ready)
    }
}
