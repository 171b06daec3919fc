import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview
import "../config"

// The "Other Settings" page on the real configuration of the main window: each control
// action, the value the configuration then holds and what reaches the settings row.
Item {
    id: window
    width: 800
    height: 1400

    Component {
        id: harnessComponent
        ConfigPageHarness {
            height: window.height
            contentPage: "ConfigPageOthers"
        }
    }

    TestCase {
        id: test
        name: "OthersPage"
        when: windowShown

        readonly property string mainId: "WID000000001"
        property var harness: null

        // A click of its own: two at one place within the double-click time make a double
        // click, which a button does not take as a second toggle.
        function click(item) {
            wait(Qt.styleHints.mouseDoubleClickInterval + 10)
            mouseClick(item)
        }

        function child(name) {
            const found = findChild(harness, name)
            verify(found, name)
            return found
        }

        // The panel builds its pages with the setter lock on and then re-announces every
        // setting; the page is built once, as in the player.
        function initTestCase() {
            appconfig.lockSetter()
            harness = harnessComponent.createObject(window)
            appconfig.unLockSetter()
            appconfig.raiseAllPropertySignals()
            verify(harness)
            waitForRendering(harness)
        }

        function cleanupTestCase() {
            harness.destroy()
        }

        function init() {
            appconfig.backgroundColorText = "#102030"
            appconfig.contentStretch = 2
            appconfig.httpCacheType = 1
            appconfig.usingFFmpeg = false
            appconfig.keysRequiredToShowControlBar = false
            appconfig.keysForToShowControlBar = Qt.ControlModifier
            settle()
            harness.colorPicker.visible = false
            harness.forceActiveFocus()
        }

        function cleanup() {
            appconfig.duration = 5000
            appconfig.id = mainId
        }

        // Stores the configuration and leaves one change unsaved: a stored duration of 1234
        // afterwards shows that the page saved.
        function settle() {
            appconfig.duration = 5000
            verify(appconfig.save())
            appconfig.duration = 1234
        }

        function storedColour() {
            return settingsStore.storedSetting(mainId, "Content", "BackgroundColor")
        }

        function test_firstValuesComeFromTheConfiguration() {
            compare(child("colorNameField").text, "#102030")
            compare(child("stretchComboBox").currentIndex, 2)
            compare(child("httpCacheDisk").checked, true)
        }

        function test_colourText_data() {
            return [
                { tag: "six digits without number sign", text: "1a2b3c", field: "#1a2b3c",
                  config: "#1a2b3c", swatch: "#1a2b3c", finished: "#1a2b3c", stored: "#ff1a2b3c" },
                { tag: "a longer text is cut to six digits", text: "#ABCDEF12", field: "#ABCDEF",
                  config: "#abcdef", swatch: "#abcdef", finished: "#abcdef", stored: "#ffabcdef" },
                { tag: "a stray letter leaves no colour", text: "#12g4567", field: "#12456",
                  config: "#102030", swatch: "#102030", finished: "#102030", stored: "#ff102030" },
                { tag: "three digits count doubled", text: "#1a2", field: "#1a2",
                  config: "#11aa22", swatch: "#102030", finished: "#11aa22", stored: "#ff11aa22" },
                { tag: "emptied text changes nothing", text: "", field: "",
                  config: "#102030", swatch: "#102030", finished: "#102030", stored: "#ff102030" },
            ]
        }

        // A pasted text arrives as one change; Enter finishes the edit.
        function test_colourText(data) {
            const field = child("colorNameField")
            const swatch = child("backgroundColorRect")
            field.forceActiveFocus()
            field.text = data.text
            compare(field.text, data.field)
            compare(appconfig.backgroundColorText, data.config)
            compare(String(swatch.color), data.swatch)

            keyClick(Qt.Key_Return)
            compare(field.text, data.finished)
            compare(String(swatch.color), data.finished)
            compare(appconfig.backgroundColorText, data.finished)
            verify(appconfig.save())
            compare(storedColour(), data.stored)
        }

        function test_typedColourTakesEffectAtOnce() {
            const field = child("colorNameField")
            click(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            compare(appconfig.backgroundColorText, "#102030")
            for (const key of "405060")
                keyClick(key)
            compare(field.text, "#405060")
            compare(appconfig.backgroundColorText, "#405060")
            compare(String(child("backgroundColorRect").color), "#405060")
        }

        function test_pressInPanelEndsColourEditing() {
            const field = child("colorNameField")
            field.forceActiveFocus()
            field.text = "#1a2"
            configPageContainerOf().containerPressed()
            verify(child("backgroundColorChooserButton").activeFocus)
            compare(field.text, "#11aa22")
        }

        function configPageContainerOf() {
            return child("configPageContainer")
        }

        function test_picker_data() {
            return [
                { tag: "done", button: "buttonAccept", field: "#336699", config: "#336699" },
                { tag: "cancel", button: "butonReject", field: "#102030", config: "#102030" },
            ]
        }

        function test_picker(data) {
            const picker = harness.colorPicker
            click(child("backgroundColorChooserButton"))
            verify(picker.visible)
            compare(picker.targetItem, child("colorNameField"))
            compare(String(picker.currentColor), "#102030")
            compare(picker.description,
                    "You can select the color of the content free area and background.")
            picker.currentColor = "#336699"
            click(findChild(picker, data.button))
            compare(child("colorNameField").text, data.field)
            compare(appconfig.backgroundColorText, data.config)
        }

        function test_stretchChoice_data() {
            return [
                { tag: "fill", row: 0, stretch: 0, icon: "qrc:/images/stretch_fill.svg" },
                { tag: "uniform", row: 1, stretch: 1, icon: "qrc:/images/stretch_uniform.svg" },
                { tag: "uniform to fill", row: 2, stretch: 2,
                  icon: "qrc:/images/stretch_uniformtofill.svg" },
            ]
        }

        // Chosen in the open list: the row of the current choice is marked when it opens.
        function test_stretchChoice(data) {
            appconfig.contentStretch = 1
            const combo = child("stretchComboBox")
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            const current = findChild(combo.popup.contentItem, "stretchRow1")
            verify(current)
            tryVerify(() => current.highlighted)
            verify(!findChild(combo.popup.contentItem, "stretchRow0").highlighted)
            click(findChild(combo.popup.contentItem, "stretchRow" + data.row))
            tryCompare(combo.popup, "visible", false)
            compare(appconfig.contentStretch, data.stretch)
            compare(String(child("stretchCurrentImage").source), data.icon)
            verify(appconfig.save())
            compare(settingsStore.storedSetting(mainId, "Others", "ContentStretch"), data.stretch)
        }

        function test_stretchFollowsConfiguration_data() {
            return [
                { tag: "uniform", stored: 1, row: 1 },
                { tag: "common has no row", stored: -1, row: 2 },
                { tag: "out of range is fill", stored: 7, row: 0 },
            ]
        }

        function test_stretchFollowsConfiguration(data) {
            appconfig.contentStretch = data.stored
            compare(child("stretchComboBox").currentIndex, data.row)
        }

        function test_webCache_data() {
            return [
                { tag: "on memory", button: "httpCacheMemory", cacheType: 0 },
                { tag: "no cache", button: "httpCacheNone", cacheType: 2 },
                { tag: "on disk", button: "httpCacheDisk", cacheType: 1 },
            ]
        }

        function test_webCache(data) {
            appconfig.httpCacheType = data.cacheType === 1 ? 0 : 1
            click(child(data.button))
            verify(child(data.button).checked)
            compare(appconfig.httpCacheType, data.cacheType)
            verify(appconfig.save())
            compare(settingsStore.storedSetting(mainId, "Others", "HttpCacheType"), data.cacheType)
        }

        function test_webCacheFollowsConfiguration_data() {
            return [
                { tag: "memory", cacheType: 0, checked: "httpCacheMemory" },
                { tag: "none", cacheType: 2, checked: "httpCacheNone" },
                { tag: "out of range keeps the choice", cacheType: 5, checked: "httpCacheDisk" },
            ]
        }

        function test_webCacheFollowsConfiguration(data) {
            appconfig.httpCacheType = data.cacheType
            verify(child(data.checked).checked)
        }

        function test_checkBox_data() {
            return [
                { tag: "pdf", box: "pdfOnlyFirstPage", key: "PdfOnlyFirstPage", saves: false },
                { tag: "mute", box: "muted", key: "Muted", saves: false },
                { tag: "cursor", box: "hideCursor", key: "HideCursor", saves: false },
                { tag: "exif", box: "correctingImageOrientationWithExif",
                  key: "CorrectingImageOrientationWithExif", saves: false },
                { tag: "buffer", box: "expandVideoPlaybackBuffer",
                  key: "ExpandVidePlaybackBuffer", saves: false },
                { tag: "bt2020", box: "contrastAdjustmentBt2020",
                  key: "ContrastAdjustmentBt2020", saves: false },
                { tag: "ffmpeg", box: "usingFFmpeg", key: "UsingFFmpeg", saves: true },
                { tag: "bar intervals", box: "hideControlBarAtRegularIntervals",
                  key: "HideControlBarAtRegularIntervals", saves: false },
                { tag: "power", box: "preventMonitorPowerOff", key: "PreventMonitorPowerOff",
                  saves: false },
                { tag: "keys required", box: "checkBox_keysRequiredToShowControlBar",
                  setting: "keysRequiredToShowControlBar", key: "KeysReuiredToShowControlBar",
                  saves: true },
            ]
        }

        // Each click writes the setting; a box that saves at once stores it each time; a
        // change made elsewhere still reaches the box after the clicks.
        function test_checkBox(data) {
            const box = child(data.box)
            const setting = data.setting || data.box
            const before = appconfig[setting]
            compare(box.checked, before)
            for (const expected of [!before, before]) {
                click(box)
                compare(appconfig[setting], expected)
                compare(settingsStore.storedDuration(mainId), data.saves ? 1234 : 5000)
                if (data.saves)
                    compare(settingsStore.storedSetting(mainId, "Others", data.key), expected)
            }
            appconfig[setting] = !before
            compare(box.checked, !before)
            appconfig[setting] = before
        }

        function test_autoStartOnlyForMainWindow_data() {
            return [
                { tag: "main window", id: "WID000000001", visible: true },
                { tag: "sub window", id: "WID000000011", visible: false },
            ]
        }

        function test_autoStartOnlyForMainWindow(data) {
            appconfig.id = data.id
            compare(child("autoStart").visible, data.visible)
        }

        function test_modifiers_data() {
            return [
                { tag: "the only key cannot be unticked", stored: Qt.ControlModifier,
                  box: "modifierCtrl", keys: Qt.ControlModifier, ctrl: true, saved: false },
                { tag: "shift joins ctrl", stored: Qt.ControlModifier, box: "modifierShift",
                  keys: Qt.ControlModifier | Qt.ShiftModifier, ctrl: true, saved: true },
                { tag: "ctrl leaves alt", stored: Qt.ControlModifier | Qt.AltModifier,
                  box: "modifierCtrl", keys: Qt.AltModifier, ctrl: false, saved: true },
                { tag: "windows key", stored: Qt.ControlModifier, box: "modifierMeta",
                  keys: Qt.ControlModifier | Qt.MetaModifier, ctrl: true, saved: true },
            ]
        }

        function test_modifiers(data) {
            appconfig.keysRequiredToShowControlBar = true
            appconfig.keysForToShowControlBar = data.stored
            settle()
            tryVerify(() => child("modifierRow").visible)
            click(child(data.box))
            compare(appconfig.keysForToShowControlBar, data.keys)
            compare(child("modifierCtrl").checked, data.ctrl)
            compare(settingsStore.storedDuration(mainId), data.saved ? 1234 : 5000)
        }

        // The boxes carry the names the keys have on this desktop's keyboards.
        function test_modifierNames() {
            compare(["modifierCtrl", "modifierShift", "modifierAlt", "modifierMeta"].map(
                        name => child(name).text), ["Ctrl", "Shift", "Alt", "Super"])
        }

        // Two keys stored together are shown together; showing them writes nothing back.
        function test_modifiersFollowConfiguration() {
            appconfig.keysForToShowControlBar = Qt.ShiftModifier | Qt.AltModifier
            compare(child("modifierCtrl").checked, false)
            compare(child("modifierShift").checked, true)
            compare(child("modifierAlt").checked, true)
            compare(child("modifierMeta").checked, false)
            compare(appconfig.keysForToShowControlBar, Qt.ShiftModifier | Qt.AltModifier)
        }

        function test_untickingKeysRequiredHidesTheRow() {
            appconfig.keysRequiredToShowControlBar = true
            appconfig.keysForToShowControlBar = Qt.ShiftModifier
            settle()
            const box = child("checkBox_keysRequiredToShowControlBar")
            tryVerify(() => child("modifierRow").visible)
            click(box)
            compare(appconfig.keysRequiredToShowControlBar, false)
            verify(!child("modifierRow").visible)
            compare(settingsStore.storedDuration(mainId), 1234)
            compare(appconfig.keysForToShowControlBar, Qt.ShiftModifier)
        }

        function test_debuggingBlock() {
            const label = child("debuggingLabel")
            const block = child("debuggingOption")
            verify(!block.visible)
            verify(Qt.colorEqual(label.color, Utils.getThemeBackgroundColor()))
            child("colorNameField").forceActiveFocus()
            click(label)
            verify(block.visible)
            verify(Qt.colorEqual(label.color, Utils.getThemeForegroundColor()))
            const navigation = child("navigationEnabled")
            click(navigation)
            compare(appconfig.navigationEnabled, true)
            click(navigation)
            compare(appconfig.navigationEnabled, false)
            click(label)
            verify(!block.visible)
        }

        function test_keyNavigation_data() {
            return [
                { tag: "field to button", from: "colorNameField", key: Qt.Key_Tab,
                  to: "backgroundColorChooserButton" },
                { tag: "button to stretch", from: "backgroundColorChooserButton",
                  key: Qt.Key_Tab, to: "stretchComboBox" },
                { tag: "no cache to pdf", from: "httpCacheNone", key: Qt.Key_Tab,
                  to: "pdfOnlyFirstPage" },
                { tag: "buffer to auto start", from: "expandVideoPlaybackBuffer",
                  key: Qt.Key_Tab, to: "autoStart" },
                { tag: "back from bar intervals", from: "hideControlBarAtRegularIntervals",
                  key: Qt.Key_Backtab, to: "usingFFmpeg" },
                { tag: "hidden keys wrap to the swatch",
                  from: "checkBox_keysRequiredToShowControlBar", key: Qt.Key_Tab,
                  to: "backgroundColorRect" },
                { tag: "back from the field to the swatch", from: "colorNameField",
                  key: Qt.Key_Backtab, to: "backgroundColorRect" },
                { tag: "sub window skips auto start", from: "expandVideoPlaybackBuffer",
                  key: Qt.Key_Tab, to: "contrastAdjustmentBt2020", id: "WID000000011" },
                { tag: "keys shown", from: "checkBox_keysRequiredToShowControlBar",
                  key: Qt.Key_Tab, to: "modifierCtrl", keysRequired: true },
                { tag: "windows to the swatch", from: "modifierMeta", key: Qt.Key_Tab,
                  to: "backgroundColorRect", keysRequired: true },
            ]
        }

        function test_keyNavigation(data) {
            if (data.id)
                appconfig.id = data.id
            appconfig.keysRequiredToShowControlBar = data.keysRequired === true
            child(data.from).forceActiveFocus()
            keyClick(data.key)
            verify(child(data.to).activeFocus, data.to)
        }

        function test_showingFocusesTheSwatch() {
            child("muted").forceActiveFocus()
            harness.frame.configPageShown()
            verify(child("backgroundColorRect").activeFocus)
        }

        function test_referringToMainSettingsDisablesThePage() {
            appconfig.referMainSettings = true
            verify(!child("muted").enabled)
            appconfig.referMainSettings = false
            verify(child("muted").enabled)
        }
    }
}
