import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview
import "../config"

// The Behavior page inside the settings panel, on a real configuration and settings database:
// each control writes its setting at once and the panel's close button stores it. The preview
// needs the player's engine and is tested in tst_behaviorpreview.cpp.
ConfigPanelScene {
    id: scene

    height: 1040

    PageTestCase {
        name: "BehaviorPage"
        scene: scene
        pageName: "configPageBehavior"
        pageRow: 2

        readonly property var wipeDirections: ["Left to Right", "Bottom to Top", "Right to Left",
            "Top to Bottom"]

        // Replaces the text of a spin box and commits it by pressing elsewhere in the panel.
        function typeInto(spinBox, text) {
            spinBox.contentItem.forceActiveFocus()
            spinBox.contentItem.selectAll()
            for (const character of text)
                keyClick(character)
            pressElsewhere()
            verify(!spinBox.contentItem.activeFocus)
        }

        function init() {
            appconfig.referMainSettings = false
            appconfig.duration = 5000
            appconfig.durationIncrementOnePerTenSec = false
            appconfig.videoUseOwnDuration = true
            appconfig.extractingDurationEmbeddedInName = true
            appconfig.transTypeNumber = 2
            appconfig.transDirections = 0
            appconfig.transDuration = 800
            appconfig.transColor = "#000000"
            appconfig.transAngle = 0
            appconfig.disableHeadTransitionOnVideo = false
        }

        function test_loadingShowsStoredValues_data() {
            return [
                { tag: "Wipe, Right to Left", type: 3, direction: 8, duration: 7500,
                  transDuration: 1500, row: 3, directions: wipeDirections, directionRow: 2,
                  durationText: "7.5", transDurationText: "1.5", colour: false, angle: false },
                { tag: "Fade via Color", type: 9, direction: 0, duration: 5000,
                  transDuration: 800, row: 2, directions: ["None"], directionRow: 0,
                  durationText: "5.0", transDurationText: "0.8", colour: true, angle: false },
                { tag: "Star, To Inside", type: 7, direction: 32, duration: 100,
                  transDuration: 60000, row: 7, directions: ["To Outside", "To Inside"],
                  directionRow: 1, durationText: "0.1", transDurationText: "60.0", colour: false,
                  angle: false },
                { tag: "Page Curl, Uncurl", type: 10, direction: 256, duration: 86400000,
                  transDuration: 100, row: 9, directions: ["Curl", "Uncurl"], directionRow: 1,
                  durationText: "86,400.0", transDurationText: "0.1", colour: false, angle: true },
                { tag: "Random", type: -1, direction: 0x40000000, duration: 10500,
                  transDuration: 2000, row: 10, directions: ["Random"], directionRow: 0,
                  durationText: "10.5", transDurationText: "2.0", colour: true, angle: false }
            ]
        }

        function test_loadingShowsStoredValues(data) {
            appconfig.transTypeNumber = data.type
            appconfig.transDirections = data.direction
            appconfig.duration = data.duration
            appconfig.transDuration = data.transDuration
            openPage()
            compare(control("transitionTypeComboBox").currentIndex, data.row)
            compare(comboTexts("transitionDirectionComboBox"), data.directions)
            compare(control("transitionDirectionComboBox").currentIndex, data.directionRow)
            compare(control("contentDuration").contentItem.text, data.durationText)
            compare(control("transitionDuration").contentItem.text, data.transDurationText)
            compare(control("transColorFields").visible, data.colour)
            compare(control("transColorLabel").visible, data.colour)
            compare(control("transAngleControl").visible, data.angle)
            compare(appconfig.transTypeNumber, data.type)
            compare(appconfig.transDirections, data.direction)
            compare(appconfig.duration, data.duration)
            compare(appconfig.transDuration, data.transDuration)
            closePanel()
            compare(stored("Transition", "Type"), data.type)
            compare(stored("Transition", "Direction"), data.direction)
            compare(stored("Content", "Duration"), data.duration)
            compare(stored("Transition", "Duration"), data.transDuration)
        }

        // A duration the spin box cannot show is shown bounded, and the bounded value is kept.
        function test_outOfRangeDurationIsBounded_data() {
            return [
                { tag: "content 0 ms", property: "duration", value: 0, control: "contentDuration",
                  text: "0.1", expected: 100 },
                { tag: "content 100000 s", property: "duration", value: 100000000,
                  control: "contentDuration", text: "86,400.0", expected: 86400000 },
                { tag: "transition 90 s", property: "transDuration", value: 90000,
                  control: "transitionDuration", text: "60.0", expected: 60000 },
                { tag: "stored content 0 ms", stored: true, property: "duration", value: 0,
                  control: "contentDuration", text: "0.1", expected: 100 },
                { tag: "stored transition 0 ms", stored: true, property: "transDuration",
                  value: 0, control: "transitionDuration", text: "0.1", expected: 100 }
            ]
        }

        function test_outOfRangeDurationIsBounded(data) {
            if (data.stored) {
                appconfig[data.property] = data.value
                openPage()
            } else {
                openPage()
                appconfig[data.property] = data.value
            }
            compare(control(data.control).contentItem.text, data.text)
            compare(appconfig[data.property], data.expected)
        }

        function test_durationEdits_data() {
            return [
                { tag: "typed content duration", control: "contentDuration", text: "12.5",
                  property: "duration", expected: 12500, section: "Content", key: "Duration" },
                { tag: "content arrow up, 1 s steps", control: "contentDuration", steps: 1,
                  property: "duration", expected: 6000, section: "Content", key: "Duration" },
                { tag: "content arrow down, 1/10 s steps", control: "contentDuration", steps: -1,
                  tenth: true, property: "duration", expected: 4900, section: "Content",
                  key: "Duration" },
                { tag: "typed transition duration", control: "transitionDuration", text: "1.5",
                  property: "transDuration", expected: 1500, section: "Transition",
                  key: "Duration" },
                { tag: "transition arrow up, 0.1 s steps", control: "transitionDuration",
                  steps: 2, property: "transDuration", expected: 1000, section: "Transition",
                  key: "Duration" }
            ]
        }

        function test_durationEdits(data) {
            openPage()
            const spinBox = control(data.control)
            if (data.tenth)
                mouseClick(control("contentDurationOnePerTenSecondIncrementsCheckBox"))
            if (data.text !== undefined) {
                typeInto(spinBox, data.text)
            } else {
                spinBox.contentItem.forceActiveFocus()
                for (let i = 0; i < Math.abs(data.steps); ++i)
                    keyClick(data.steps > 0 ? Qt.Key_Up : Qt.Key_Down)
            }
            compare(appconfig[data.property], data.expected)
            closePanel()
            compare(stored(data.section, data.key), data.expected)
        }

        function test_checkBoxes_data() {
            return [
                { tag: "1/10 second increments",
                  control: "contentDurationOnePerTenSecondIncrementsCheckBox",
                  property: "durationIncrementOnePerTenSec", expected: true, section: "Content",
                  key: "DurationIncrementOnePerTenSec" },
                { tag: "video uses its own duration", control: "videoPlaybackOwnDurationCheckBox",
                  property: "videoUseOwnDuration", expected: false, section: "Content",
                  key: "VideoOwnDuration" },
                { tag: "values in the file name", control: "usingValueInFileNameCheckBox",
                  property: "extractingDurationEmbeddedInName", expected: false,
                  section: "Content", key: "ExtractingDurationEmbededInName" },
                { tag: "no transition on video", control: "checkbox_disableTransition",
                  property: "disableHeadTransitionOnVideo", expected: true,
                  section: "Transition", key: "DisableHeadTransitionOnVideo" }
            ]
        }

        function test_checkBoxes(data) {
            openPage()
            const checkBox = control(data.control)
            compare(checkBox.checked, !data.expected)
            mouseClick(checkBox)
            compare(checkBox.checked, data.expected)
            compare(appconfig[data.property], data.expected)
            closePanel()
            compare(stored(data.section, data.key), data.expected)
        }

        function test_tenthStepsStepTheContentDuration() {
            openPage()
            const spinBox = control("contentDuration")
            mouseClick(control("contentDurationOnePerTenSecondIncrementsCheckBox"))
            compare(spinBox.realStepSize, 0.1)
            mouseClick(spinBox.up.indicator)
            compare(appconfig.duration, 5100)
            mouseClick(control("contentDurationOnePerTenSecondIncrementsCheckBox"))
            mouseClick(spinBox.up.indicator)
            compare(appconfig.duration, 6100)
            compare(spinBox.contentItem.text, "6.1")
        }

        function test_transitionTypes_data() {
            return [
                { tag: "None", row: 0, type: 0, direction: 0, directions: ["None"],
                  colour: false, angle: false },
                { tag: "Fade via Color", row: 2, type: 9, direction: 0, directions: ["None"],
                  colour: true, angle: false },
                { tag: "Wipe", row: 3, type: 3, direction: 2, directions: wipeDirections,
                  colour: false, angle: false },
                { tag: "Blind", row: 4, type: 4, direction: 2, directions: wipeDirections,
                  colour: false, angle: false },
                { tag: "Slide", row: 5, type: 5, direction: 2, directions: wipeDirections,
                  colour: false, angle: false },
                { tag: "Scroll", row: 6, type: 6, direction: 2, directions: wipeDirections,
                  colour: false, angle: false },
                { tag: "Star", row: 7, type: 7, direction: 64,
                  directions: ["To Outside", "To Inside"], colour: false, angle: false },
                { tag: "Circle", row: 8, type: 8, direction: 64,
                  directions: ["To Outside", "To Inside"], colour: false, angle: false },
                { tag: "Page Curl", row: 9, type: 10, direction: 128,
                  directions: ["Curl", "Uncurl"], colour: false, angle: true },
                { tag: "Random", row: 10, type: -1, direction: 0x40000000,
                  directions: ["Random"], colour: true, angle: false },
                { tag: "Fade after Wipe, Top to Bottom", fromType: 3, fromDirection: 4, row: 1,
                  type: 2, direction: 0, directions: ["None"], colour: false, angle: false }
            ]
        }

        function test_transitionTypes(data) {
            if (data.fromType !== undefined) {
                appconfig.transTypeNumber = data.fromType
                appconfig.transDirections = data.fromDirection
            }
            openPage()
            choose("transitionTypeComboBox", data.row)
            compare(appconfig.transTypeNumber, data.type)
            compare(appconfig.transDirections, data.direction)
            compare(comboTexts("transitionDirectionComboBox"), data.directions)
            compare(control("transitionDirectionComboBox").currentIndex, 0)
            compare(control("transColorFields").visible, data.colour)
            compare(control("transAngleControl").visible, data.angle)
            closePanel()
            compare(stored("Transition", "Type"), data.type)
            compare(stored("Transition", "Direction"), data.direction)
        }

        function test_directions_data() {
            return [
                { tag: "Wipe, Right to Left", type: 3, row: 2, direction: 8, angleDirection: 0 },
                { tag: "Slide, Bottom to Top", type: 5, row: 1, direction: 16,
                  angleDirection: 0 },
                { tag: "Circle, To Inside", type: 8, row: 1, direction: 32, angleDirection: 0 },
                { tag: "Page Curl, Uncurl", type: 10, row: 1, direction: 256,
                  angleDirection: 1 }
            ]
        }

        function test_directions(data) {
            appconfig.transTypeNumber = data.type
            openPage()
            choose("transitionDirectionComboBox", data.row)
            compare(appconfig.transDirections, data.direction)
            compare(control("transAngleControl").direction, data.angleDirection)
            closePanel()
            compare(stored("Transition", "Direction"), data.direction)
        }

        function test_curlTurnsTheAngleIconBack() {
            appconfig.transTypeNumber = 10
            appconfig.transDirections = 256
            appconfig.transAngle = 30
            openPage()
            const icon = findChild(control("transAngleControl"), "angleImage")
            compare(icon.rotation, 210)
            choose("transitionDirectionComboBox", 0)
            compare(appconfig.transDirections, 128)
            compare(icon.rotation, 30)
        }

        function test_angleEdits() {
            appconfig.transTypeNumber = 10
            openPage()
            const spinBox = findChild(control("transAngleControl"), "angleSpinBox")
            spinBox.contentItem.forceActiveFocus()
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(appconfig.transAngle, 2)
            closePanel()
            compare(stored("Transition", "TransitionAngle"), 2)
        }

        function test_colourText_data() {
            return [
                { tag: "complete", text: "#12ab34", colour: "#12ab34", stored: "#ff12ab34" },
                { tag: "without hash", text: "ff8000", colour: "#ff8000", stored: "#ffff8000" },
                { tag: "incomplete", text: "#12ab", colour: "#000000", stored: "#ff000000" }
            ]
        }

        function test_colourText(data) {
            appconfig.transTypeNumber = 9
            openPage()
            const field = findChild(control("transColorFields"), "colorNameField")
            field.forceActiveFocus()
            field.selectAll()
            for (const character of data.text)
                keyClick(character)
            compare(String(appconfig.transColor), data.colour)
            compare(appconfig.transColorText, data.colour)
            closePanel()
            compare(stored("Transition", "TransitionColor"), data.stored)
        }

        function test_pressElsewhereCommitsDurations_data() {
            return [
                { tag: "content duration", control: "contentDuration",
                  focus: "contentDurationOnePerTenSecondIncrementsCheckBox" },
                { tag: "transition duration", control: "transitionDuration",
                  focus: "transitionDirectionComboBox" }
            ]
        }

        function test_pressElsewhereCommitsDurations(data) {
            openPage()
            const spinBox = control(data.control)
            spinBox.contentItem.forceActiveFocus()
            pressElsewhere()
            verify(control(data.focus).activeFocus, data.focus)
        }

        function test_shownPageFocusesItsFirstLabel() {
            openPage()
            verify(control("contentDurationLabel").activeFocus)
        }

        function test_tabRing() {
            appconfig.transTypeNumber = 9
            openPage()
            const ring = ["contentDurationLabel", "contentDuration",
                "contentDurationOnePerTenSecondIncrementsCheckBox",
                "videoPlaybackOwnDurationCheckBox", "usingValueInFileNameCheckBox",
                "transitionTypeComboBox", "transitionDuration", "transitionDirectionComboBox",
                "colorNameField", "openColorChooserButton", "checkbox_disableTransition",
                "startPreviewTransition", "contentDurationLabel"]
            control(ring[0]).forceActiveFocus()
            for (let i = 1; i < ring.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(control(ring[i]).activeFocus, "Tab to " + ring[i])
            }
            for (let i = ring.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                verify(control(ring[i]).activeFocus, "Shift+Tab to " + ring[i])
            }
        }

        function test_referringToMainSettingsDisablesThePage() {
            openPage()
            const page = control("contentDurationLabel").parent
            compare(page.enabled, true)
            appconfig.referMainSettings = true
            compare(page.enabled, false)
        }
    }
}
