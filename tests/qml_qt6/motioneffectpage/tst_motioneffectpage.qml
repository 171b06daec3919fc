import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview
import "../config"

// The Motion Effect page inside the settings panel, on a real configuration and settings
// database: each control writes its setting at once, the panel's close button stores it, and
// the preview picture plays the chosen effect.
ConfigPanelScene {
    id: scene

    height: 1040

    PageTestCase {
        name: "MotionEffectPage"
        scene: scene
        pageName: "configPageMotionEffect"
        pageRow: 3

        // MfDefs values, written out.
        readonly property int typeNone: 0
        readonly property int typeScale: 1
        readonly property int typeMove: 2
        readonly property int typeRandom: 99
        readonly property int resizeEnlarge: 1
        readonly property int resizeShrink: 2
        readonly property int dirCenter: 0
        readonly property int dirLeft: 2
        readonly property int dirRight: 1
        readonly property int dirTop: 8
        readonly property int dirBottom: 4
        readonly property int dirTopLeft: 10
        readonly property int dirTopRight: 9
        readonly property int dirBottomLeft: 6
        readonly property int dirBottomRight: 5
        readonly property int dirRandom: 16

        function store(type, direction, resize) {
            appconfig.motionEffectType = type
            appconfig.motionEffectDirection = direction
            appconfig.motionEffectResizeType = resize
        }

        function compareStored(type, direction, resize) {
            compare(appconfig.motionEffectType, type, "type")
            compare(appconfig.motionEffectDirection, direction, "direction")
            compare(appconfig.motionEffectResizeType, resize, "resize type")
        }

        function compareOnDisk(type, direction, resize) {
            compare(stored("MotionEffect", "Type"), type, "stored type")
            compare(stored("MotionEffect", "Direction"), direction, "stored direction")
            compare(stored("MotionEffect", "ResizeType"), resize, "stored resize type")
        }

        function init() {
            appconfig.referMainSettings = false
            store(typeNone, dirCenter, 0)
            appconfig.motionEffectScalingFactor = 1.2
        }

        function test_withoutEffectEverythingBelowIsOff() {
            openPage()
            compare(control("checkbox_UseMotionEffect").checked, false)
            compare(control("mainLayout").enabled, false)
            compare(control("previewRow").opacity, 0.1)
            compare(control("radioButton_EffectType_Scale").checked, false)
            compare(control("radioButton_EffectType_Move").checked, false)
            compare(control("radioButton_EffectType_Random").checked, false)
            compareStored(typeNone, dirCenter, 0)
        }

        function test_tickingStartsFromScaleCenterEnlarge() {
            openPage()
            mouseClick(control("checkbox_UseMotionEffect"))
            compareStored(typeScale, dirCenter, resizeEnlarge)
            compare(control("radioButton_EffectType_Scale").checked, true)
            compare(control("radioButton_Resize_Enlarge").checked, true)
            compare(control("label_EffectType").text, "Reference Point")
            compare(control("comboBox_Direction").currentText, "Center")
            compare(control("mainLayout").enabled, true)
            compare(control("previewRow").opacity, 1.0)
            closePanel()
            compareOnDisk(typeScale, dirCenter, resizeEnlarge)
        }

        function test_untickingStoresNoneAndTheDefaultFactor() {
            store(typeMove, dirRight, resizeEnlarge)
            appconfig.motionEffectScalingFactor = 2.5
            openPage()
            mouseClick(control("checkbox_UseMotionEffect"))
            compare(appconfig.motionEffectType, typeNone)
            compare(appconfig.motionEffectScalingFactor, 1.2)
            compare(control("spinBox_ScalingFactor").contentItem.text, "1.20")
            compare(control("previewRow").opacity, 0.1)
            closePanel()
            compare(stored("MotionEffect", "Type"), typeNone)
            compare(stored("MotionEffect", "ScaleFactor"), 1.2)
        }

        // Ticking again starts from Scale, Center and Enlarge, and the list and the preview
        // show that Center too, whatever they showed before.
        function test_retickingShowsTheStoredDirection_data() {
            return [
                { tag: "after Move, Right", type: typeMove, direction: dirRight, resize: resizeEnlarge },
                { tag: "after Scale, Bottom Left, Shrink", type: typeScale, direction: dirBottomLeft,
                  resize: resizeShrink },
                { tag: "after Scale, Top", type: typeScale, direction: dirTop, resize: resizeEnlarge },
                { tag: "after Random", type: typeRandom, direction: dirRandom,
                  resize: typeRandom }
            ]
        }

        function test_retickingShowsTheStoredDirection(data) {
            store(data.type, data.direction, data.resize)
            openPage()
            const checkBox = control("checkbox_UseMotionEffect")
            mouseClick(checkBox)
            mouseClick(checkBox)
            compareStored(typeScale, dirCenter, resizeEnlarge)
            const combo = control("comboBox_Direction")
            compare(combo.currentText, "Center")
            compare(combo.currentValue, dirCenter)
            compare(control("previewImage").direction, dirCenter)
            compare(control("previewImage").currentDirection, dirCenter)
            compare(control("radioButton_Resize_Enlarge").checked, true)
            closePanel()
            compareOnDisk(typeScale, dirCenter, resizeEnlarge)
        }

        function test_effectTypes_data() {
            return [
                { tag: "Move from Center", from: [typeScale, dirCenter, resizeEnlarge],
                  button: "radioButton_EffectType_Move", type: typeMove, direction: dirLeft,
                  resize: resizeEnlarge, shown: "Left", caption: "Direction", listEnabled: true,
                  scaleTypeEnabled: false, entries: 9 },
                { tag: "Move from Top Right", from: [typeScale, dirTopRight, resizeShrink],
                  button: "radioButton_EffectType_Move", type: typeMove, direction: dirTopRight,
                  resize: resizeShrink, shown: "Top Right", caption: "Direction", listEnabled: true,
                  scaleTypeEnabled: false, entries: 9 },
                { tag: "Scale from Left", from: [typeMove, dirLeft, resizeEnlarge],
                  button: "radioButton_EffectType_Scale", type: typeScale, direction: dirLeft,
                  resize: resizeEnlarge, shown: "Left", caption: "Reference Point", listEnabled: true,
                  scaleTypeEnabled: true, entries: 10 },
                { tag: "Random from Scale", from: [typeScale, dirBottom, resizeShrink],
                  button: "radioButton_EffectType_Random", type: typeRandom,
                  direction: dirRandom, resize: typeRandom, shown: "Random",
                  caption: "Direction", listEnabled: false, scaleTypeEnabled: false,
                  entries: 1 },
                { tag: "Random from Move", from: [typeMove, dirTopLeft, resizeEnlarge],
                  button: "radioButton_EffectType_Random", type: typeRandom,
                  direction: dirRandom, resize: typeRandom, shown: "Random",
                  caption: "Direction", listEnabled: false, scaleTypeEnabled: false,
                  entries: 1 }
            ]
        }

        function test_effectTypes(data) {
            store(data.from[0], data.from[1], data.from[2])
            openPage()
            mouseClick(control(data.button))
            compareStored(data.type, data.direction, data.resize)
            const combo = control("comboBox_Direction")
            compare(combo.currentText, data.shown)
            compare(combo.count, data.entries)
            compare(control("label_EffectType").text, data.caption)
            compare(control("label_EffectType").enabled, data.listEnabled)
            compare(combo.enabled, data.listEnabled)
            compare(control("lablel_ResizeType").enabled, data.scaleTypeEnabled)
            compare(control("radioButton_Resize_Shrink").enabled, data.scaleTypeEnabled)
            compare(control("previewImage").currentAnimationType, data.type)
            compare(control("previewImage").direction, data.direction)
            closePanel()
            compareOnDisk(data.type, data.direction, data.resize)
        }

        function test_referencePointsAndDirections_data() {
            const scaleEntries = [["Center", dirCenter], ["Left", dirLeft], ["Right", dirRight],
                ["Top", dirTop], ["Bottom", dirBottom], ["Top Left", dirTopLeft],
                ["Top Right", dirTopRight], ["Bottom Left", dirBottomLeft],
                ["Bottom Right", dirBottomRight], ["Random", dirRandom]]
            const rows = []
            scaleEntries.forEach((entry, row) => rows.push({
                tag: "Scale, " + entry[0], type: typeScale, row: row, text: entry[0],
                direction: entry[1] }))
            scaleEntries.slice(1).forEach((entry, row) => rows.push({
                tag: "Move, " + entry[0], type: typeMove, row: row, text: entry[0],
                direction: entry[1] }))
            return rows
        }

        function test_referencePointsAndDirections(data) {
            store(data.type, data.direction === dirBottomRight ? dirTop : dirBottomRight, resizeShrink)
            openPage()
            choose("comboBox_Direction", data.row)
            const combo = control("comboBox_Direction")
            compare(combo.currentText, data.text)
            compare(appconfig.motionEffectDirection, data.direction)
            compare(control("previewImage").direction, data.direction)
            compare(control("previewImage").currentDirection, data.direction)
            const randomPicked = data.direction === dirRandom
            compare(appconfig.motionEffectResizeType, randomPicked ? typeRandom : resizeShrink)
            compare(control("radioButton_Resize_Random").checked, randomPicked)
            compare(control("lablel_ResizeType").enabled, data.type === typeScale && !randomPicked)
            closePanel()
            compareOnDisk(data.type, data.direction, randomPicked ? typeRandom : resizeShrink)
        }

        function test_scaleTypes_data() {
            return [
                { tag: "Shrink", button: "radioButton_Resize_Shrink", resize: resizeShrink },
                { tag: "Random", button: "radioButton_Resize_Random", resize: typeRandom },
                { tag: "Enlarge", from: resizeShrink, button: "radioButton_Resize_Enlarge",
                  resize: resizeEnlarge }
            ]
        }

        function test_scaleTypes(data) {
            store(typeScale, dirCenter, data.from !== undefined ? data.from : resizeEnlarge)
            openPage()
            mouseClick(control(data.button))
            compare(appconfig.motionEffectResizeType, data.resize)
            compare(control("previewImage").resize, data.resize)
            compare(control("previewImage").currentResize, data.resize)
            closePanel()
            compare(stored("MotionEffect", "ResizeType"), data.resize)
        }

        function test_scalingFactor_data() {
            return [
                { tag: "arrow up", from: 1.2, steps: 1, expected: 1.3, text: "1.30" },
                { tag: "arrow down, fine steps", from: 1.2, fine: true, steps: -2,
                  expected: 1.18, text: "1.18" },
                { tag: "arrow down at the bottom", from: 1.01, steps: -1, expected: 1.01,
                  text: "1.01" },
                { tag: "arrow up at the top", from: 10, steps: 1, expected: 10, text: "10.00" },
                { tag: "typed", from: 1.2, typed: "2.5", expected: 2.5, text: "2.50" },
                { tag: "Reset to Default", from: 3.75, reset: true, expected: 1.2,
                  text: "1.20" }
            ]
        }

        function test_scalingFactor(data) {
            store(typeScale, dirCenter, resizeEnlarge)
            appconfig.motionEffectScalingFactor = data.from
            openPage()
            const spinBox = control("spinBox_ScalingFactor")
            if (data.fine)
                mouseClick(control("checkBox_ScalinFactorMicroStep"))
            if (data.reset) {
                mouseClick(control("button_ResetToDefault"))
            } else if (data.typed !== undefined) {
                spinBox.contentItem.forceActiveFocus()
                spinBox.contentItem.selectAll()
                for (const character of data.typed)
                    keyClick(character)
                pressElsewhere()
                verify(control("checkBox_ScalinFactorMicroStep").activeFocus)
            } else {
                spinBox.contentItem.forceActiveFocus()
                for (let i = 0; i < Math.abs(data.steps); ++i)
                    keyClick(data.steps > 0 ? Qt.Key_Up : Qt.Key_Down)
            }
            fuzzyCompare(appconfig.motionEffectScalingFactor, data.expected, 1e-9)
            compare(spinBox.contentItem.text, data.text)
            closePanel()
            fuzzyCompare(stored("MotionEffect", "ScaleFactor"), data.expected, 1e-9)
        }

        // Loading the panel keeps what is stored, apart from the few values the page settles.
        function test_loadingShowsStoredValues_data() {
            return [
                { tag: "Scale, Top Right, Shrink, 2.5",
                  stored: [typeScale, dirTopRight, resizeShrink, 2.5], kept: [typeScale, dirTopRight, resizeShrink, 2.5],
                  ticked: true, shown: "Top Right", factorText: "2.50" },
                { tag: "Move, Bottom", stored: [typeMove, dirBottom, resizeEnlarge, 1.5],
                  kept: [typeMove, dirBottom, resizeEnlarge, 1.5], ticked: true, shown: "Bottom",
                  factorText: "1.50" },
                { tag: "Move, Center becomes Left", stored: [typeMove, dirCenter, resizeEnlarge, 1.2],
                  kept: [typeMove, dirLeft, resizeEnlarge, 1.2], ticked: true, shown: "Left",
                  factorText: "1.20" },
                { tag: "Random takes a random scale type",
                  stored: [typeRandom, dirRandom, resizeEnlarge, 1.2],
                  kept: [typeRandom, dirRandom, typeRandom, 1.2], ticked: true, shown: "Random",
                  factorText: "1.20" },
                { tag: "unknown type becomes Scale, Center, Enlarge",
                  stored: [5, dirBottom, resizeShrink, 1.2], kept: [typeScale, dirCenter, resizeEnlarge, 1.2],
                  ticked: true, shown: "Center", factorText: "1.20" },
                { tag: "factor above the range", stored: [typeScale, dirCenter, resizeEnlarge, 20],
                  kept: [typeScale, dirCenter, resizeEnlarge, 10], ticked: true, shown: "Center",
                  factorText: "10.00" },
                { tag: "factor below the range", stored: [typeScale, dirCenter, resizeEnlarge, 1],
                  kept: [typeScale, dirCenter, resizeEnlarge, 1.01], ticked: true, shown: "Center",
                  factorText: "1.01" },
                { tag: "None keeps its factor", stored: [typeNone, dirLeft, resizeShrink, 3],
                  kept: [typeNone, dirLeft, resizeShrink, 3], ticked: false, shown: "Left",
                  factorText: "3.00" }
            ]
        }

        function test_loadingShowsStoredValues(data) {
            store(data.stored[0], data.stored[1], data.stored[2])
            appconfig.motionEffectScalingFactor = data.stored[3]
            openPage()
            compareStored(data.kept[0], data.kept[1], data.kept[2])
            fuzzyCompare(appconfig.motionEffectScalingFactor, data.kept[3], 1e-9)
            compare(control("checkbox_UseMotionEffect").checked, data.ticked)
            compare(control("comboBox_Direction").currentText, data.shown)
            compare(control("spinBox_ScalingFactor").contentItem.text, data.factorText)
            closePanel()
            compareOnDisk(data.kept[0], data.kept[1], data.kept[2])
            fuzzyCompare(stored("MotionEffect", "ScaleFactor"), data.kept[3], 1e-9)
        }

        function test_previewPlaysTheChosenEffect_data() {
            return [
                { tag: "Scale, Center, Enlarge", stored: [typeScale, dirCenter, resizeEnlarge],
                  type: "Scale", direction: "Center", resize: "Enlarge" },
                { tag: "Scale, Top Left, Shrink", stored: [typeScale, dirTopLeft, resizeShrink],
                  type: "Scale", direction: "Top Left", resize: "Shrink" },
                { tag: "Move, Right", stored: [typeMove, dirRight, resizeEnlarge], type: "Move",
                  direction: "Right", resize: "" },
                { tag: "Move, Bottom Left", stored: [typeMove, dirBottomLeft, resizeEnlarge], type: "Move",
                  direction: "Bottom Left", resize: "" }
            ]
        }

        function test_previewPlaysTheChosenEffect(data) {
            store(data.stored[0], data.stored[1], data.stored[2])
            appconfig.motionEffectScalingFactor = 2
            openPage()
            const preview = control("previewImage")
            const button = control("button_StartPreview")
            control("spinBox_duration").value = 1
            mouseClick(button)
            compare(preview.running, true)
            compare(button.enabled, false)
            compare(preview.currentAnimationType, data.stored[0])
            compare(preview.currentDirection, data.stored[1])
            compare(preview.effectScaling, 2)
            compare(preview.durationSec, 1)
            compare(control("label_CurrentEffectType").text, data.type)
            compare(control("label_CurrentDirection").text, data.direction)
            compare(control("label_CurrentResizeDirection").text, data.resize)
            tryCompare(button, "enabled", true, 3000)
            compare(preview.running, false)
        }

        function test_resetStopsARun() {
            store(typeScale, dirCenter, resizeEnlarge)
            openPage()
            const preview = control("previewImage")
            mouseClick(control("button_StartPreview"))
            compare(preview.running, true)
            mouseClick(control("button_Reset"))
            compare(preview.running, false)
            compare(control("button_StartPreview").enabled, true)
            compare(preview.transform[0].scale, 1)
        }

        function test_randomPreviewShowsWhatItDrew() {
            store(typeRandom, dirRandom, typeRandom)
            openPage()
            const preview = control("previewImage")
            control("spinBox_duration").value = 1
            const pannedCaption = control("label_CurrentResizeDirection")
            for (let run = 0; run < 8; ++run) {
                mouseClick(control("button_StartPreview"))
                verify([typeScale, typeMove].includes(preview.currentAnimationType))
                verify(preview.currentDirection !== dirRandom)
                const type = control("label_CurrentEffectType").text
                const resize = pannedCaption.text
                verify(type === "Scale" || type === "Move", type)
                verify(control("label_CurrentDirection").text !== "")
                if (type === "Scale")
                    verify(resize === "Enlarge" || resize === "Shrink", resize)
                else
                    compare(resize, "")
                mouseClick(control("button_Reset"))
            }
        }

        function test_valueFlashesFromCyan() {
            store(typeScale, dirCenter, resizeEnlarge)
            openPage()
            const label = control("label_CurrentDirection")
            const blue = Qt.rgba(58 / 255, 95 / 255, 1, 1)
            tryVerify(() => Qt.colorEqual(label.color, blue), 3000)
            mouseClick(control("radioButton_EffectType_Move"))
            compare(label.text, "Left")
            verify(!Qt.colorEqual(label.color, blue))
            tryVerify(() => Qt.colorEqual(label.color, blue), 3000)
        }

        function test_previewFrameHasTheWindowShape_data() {
            return [
                { tag: "landscape", width: 1600, height: 900, frameWidth: 640 },
                { tag: "portrait", width: 1000, height: 1040, frameWidth: 640 }
            ]
        }

        function test_previewFrameHasTheWindowShape(data) {
            scene.width = data.width
            scene.height = data.height
            openPage()
            const frame = control("previewFrame")
            compare(frame.width, data.frameWidth)
            fuzzyCompare(frame.height, data.frameWidth * data.height / data.width, 1)
            scene.width = 1000
            scene.height = 1040
        }

        function test_shownPageFocusesUseMotionEffect() {
            openPage()
            verify(control("checkbox_UseMotionEffect").activeFocus)
        }

        function test_tabRing() {
            store(typeScale, dirCenter, resizeEnlarge)
            openPage()
            const ring = ["checkbox_UseMotionEffect", "radioButton_EffectType_Scale",
                "radioButton_EffectType_Move", "radioButton_EffectType_Random",
                "spinBox_ScalingFactor", "checkBox_ScalinFactorMicroStep",
                "button_ResetToDefault", "comboBox_Direction", "radioButton_Resize_Enlarge",
                "radioButton_Resize_Shrink", "radioButton_Resize_Random",
                "button_StartPreview", "button_Reset", "spinBox_duration",
                "checkbox_UseMotionEffect"]
            control(ring[0]).forceActiveFocus()
            for (let i = 1; i < ring.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(control(ring[i]).activeFocus, "Tab to " + ring[i])
            }
            for (let i = ring.length - 2; i >= 1; --i) {
                keyClick(Qt.Key_Backtab)
                verify(control(ring[i]).activeFocus, "Shift+Tab to " + ring[i])
            }
            compareStored(typeScale, dirCenter, resizeEnlarge)
        }

        function test_referringToMainSettingsDisablesThePage() {
            openPage()
            const page = control("mainLayout").parent
            compare(page.enabled, true)
            appconfig.referMainSettings = true
            compare(page.enabled, false)
        }
    }
}
