import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

// The Basic page inside the real panel, on a real configuration and the real back end.
Item {
    id: window
    width: 900
    height: 1400

    Pane {
        id: rootPane
        function hideTopBottomBar() {
        }
        width: window.width
        height: window.height
        padding: 0

        Item {
            id: topBar
            width: parent.width
            height: 40
        }

        Item {
            id: configArea
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height

            Config {
                id: panel
                width: parent.width
                height: parent.height
                visible: false
            }
        }
    }

    // Puts text on the system clipboard, as another program would.
    TextField {
        id: clipboardSource
        visible: false
        function put(text) {
            clipboardSource.text = text
            clipboardSource.selectAll()
            clipboardSource.copy()
            manager.hasClipboardText = true
        }
    }

    SignalSpy {
        id: dataDirSpy
        target: appconfig
        signalName: "dataDirPathChanged"
    }

    TestCase {
        id: test
        name: "BasicPage"
        when: windowShown

        // Folders every Debian system has.
        readonly property string folderA: "/usr"
        readonly property string folderB: "/usr/share"
        readonly property string missing: "/usr/share/no-such-folder-here"

        function child(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function menuItem(menu, name) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).objectName === name)
                    return menu.itemAt(i)
            }
            fail("no menu item " + name)
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        // Gives the validations of every keystroke time to answer.
        function settle() {
            wait(150)
        }

        function initTestCase() {
            panel.showIn()
            tryCompare(panel, "x", 0)
        }

        function init() {
            // Leaving a field commits it; let that settle before the configuration is reset.
            child("themeCheckBoxLight").forceActiveFocus()
            settle()
            appconfig.id = "WID000000001"
            appconfig.dataDirPathValidation = true
            appconfig.logFolderPathValidation = true
            appconfig.dataDirPath = folderA
            appconfig.enableLogging = true
            manager.hasClipboardText = false
            // The field keeps what a test left in it when the configuration did not change.
            child("dataFolderTextField").text = folderA
            tryCompare(child("dataFolderCautionImage"), "visible", false)
            settle()
            compare(appconfig.dataDirPath, folderA)
            dataDirSpy.clear()
        }

        function test_themeButtonsWriteAndSaveAtOnce_data() {
            return [
                { tag: "Light", button: "themeCheckBoxLight", style: 0 },
                { tag: "Dark", button: "themeCheckBoxDark", style: 1 },
                { tag: "System", button: "themeCheckBoxSystem", style: 2 }
            ]
        }

        function test_themeButtonsWriteAndSaveAtOnce(data) {
            appconfig.themeStyle = data.style === 1 ? 0 : 1
            mouseClick(child(data.button))
            compare(appconfig.themeStyle, data.style)
            compare(manager.storedSettings(appconfig).themeStyle, data.style)
            // Clicking the checked button again changes nothing.
            mouseClick(child(data.button))
            compare(appconfig.themeStyle, data.style)
            compare(child(data.button).checked, true)
        }

        function test_typedFolderIsStoredOnlyWhenCommitted_data() {
            return [
                { tag: "validated, Enter", validation: true, commit: "enter" },
                { tag: "validated, focus leaves", validation: true, commit: "background" },
                { tag: "unvalidated, Enter", validation: false, commit: "enter" },
                { tag: "unvalidated, focus leaves", validation: false, commit: "background" }
            ]
        }

        function test_typedFolderIsStoredOnlyWhenCommitted(data) {
            appconfig.dataDirPathValidation = data.validation
            const field = child("dataFolderTextField")
            mouseClick(field)
            field.selectAll()
            // "/usr" on the way to "/usr/share" names a folder too.
            typeText(folderB)
            settle()
            compare(field.text, folderB)
            compare(appconfig.dataDirPath, folderA)
            compare(dataDirSpy.count, 0)

            if (data.commit === "enter")
                keyClick(Qt.Key_Return)
            else
                child("configPageContainer").containerPressed()
            tryCompare(appconfig, "dataDirPath", folderB)
            compare(dataDirSpy.count, 1)
            if (data.commit === "background")
                verify(child("dataFolderChooserButton").activeFocus)
        }

        function test_invalidFolderWarnsAndKeepsStoredOne() {
            const field = child("dataFolderTextField")
            mouseClick(field)
            field.selectAll()
            typeText(missing)
            keyClick(Qt.Key_Return)
            tryCompare(child("dataFolderCautionImage"), "visible", true)
            settle()
            compare(appconfig.dataDirPath, folderA)

            // An empty field is no folder either.
            field.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            tryCompare(child("dataFolderCautionImage"), "visible", true)
            compare(field.text, "")
            settle()
            compare(appconfig.dataDirPath, folderA)
            compare(dataDirSpy.count, 0)
        }

        function test_switchingValidationOffHidesWarningAndStoresNothingUntilChanged() {
            const field = child("dataFolderTextField")
            mouseClick(field)
            field.selectAll()
            typeText(missing)
            keyClick(Qt.Key_Return)
            tryCompare(child("dataFolderCautionImage"), "visible", true)

            mouseClick(child("dataDirPathValidation"))
            compare(appconfig.dataDirPathValidation, false)
            compare(child("dataFolderCautionImage").visible, false)
            settle()
            compare(appconfig.dataDirPath, folderA)

            // On again: the shown text is validated at once.
            mouseClick(child("dataDirPathValidation"))
            compare(appconfig.dataDirPathValidation, true)
            tryCompare(child("dataFolderCautionImage"), "visible", true)
            compare(appconfig.dataDirPath, folderA)
        }

        function test_programmaticEntriesCommitAtOnce_data() {
            return [
                { tag: "drop", validation: true },
                { tag: "drop, unvalidated", validation: false },
                { tag: "chooser", validation: true },
                { tag: "chooser, unvalidated", validation: false },
                { tag: "paste button", validation: true },
                { tag: "paste button, unvalidated", validation: false },
                { tag: "context menu", validation: true },
                { tag: "context menu, unvalidated", validation: false }
            ]
        }

        function test_programmaticEntriesCommitAtOnce(data) {
            appconfig.dataDirPathValidation = data.validation
            const field = child("dataFolderTextField")
            const kind = data.tag.split(",")[0]
            if (kind === "drop") {
                // What the drop target does with a dropped folder.
                field.clear()
                field.text = folderB
            } else if (kind === "chooser") {
                // The folder chooser's answer, handed back as the back end does.
                verify(manager.callWithPath(child("dataFolderChooserButton"),
                                            "setDataFolderPath", folderB))
            } else if (kind === "paste button") {
                clipboardSource.put(folderB)
                const paste = child("dataFolderPasteButton")
                tryCompare(paste, "visible", true)
                mouseClick(paste)
                verify(field.activeFocus)
            } else {
                clipboardSource.put(folderB)
                const menu = child("textFieldContextMenu")
                field.selectAll()
                menu.popupFor(field)
                tryCompare(menu, "opened", true)
                mouseClick(menuItem(menu, "textFieldContextMenuItemPaste"))
                tryCompare(menu, "visible", false)
            }
            compare(field.text, folderB)
            tryCompare(appconfig, "dataDirPath", folderB)
            settle()
            // The emptied field on the way was never stored.
            compare(dataDirSpy.count, 1)
            compare(dataDirSpy.signalArguments[0][0], folderB)
        }

        function test_configurationReachesFieldOnlyWhileNotEditing() {
            const field = child("dataFolderTextField")
            appconfig.dataDirPath = folderB
            compare(field.text, folderB)

            mouseClick(field)
            appconfig.dataDirPath = "/tmp"
            compare(field.text, folderB)
            // Leaving the field commits what it shows.
            child("configPageContainer").containerPressed()
            tryCompare(appconfig, "dataDirPath", folderB)
            appconfig.dataDirPath = "/tmp"
            compare(field.text, "/tmp")
        }

        function test_playOrderAndDepthSaveAtOnce() {
            appconfig.shufflePlayback = false
            appconfig.directoryHierarchyDepth = 3
            const spin = child("folderHierarchyDepthSpinBox")
            compare(spin.value, 3)
            compare(spin.enabled, true)

            mouseClick(child("orderCheckBoxShuffle"))
            compare(appconfig.shufflePlayback, true)
            compare(manager.storedSettings(appconfig).shufflePlayback, true)
            compare(spin.enabled, false)
            compare(appconfig.directoryHierarchyDepth, 3)

            mouseClick(child("orderCheckBoxName"))
            compare(appconfig.shufflePlayback, false)
            compare(spin.enabled, true)
            spin.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(appconfig.directoryHierarchyDepth, 4)
            compare(manager.storedSettings(appconfig).directoryHierarchyDepth, 4)
        }

        function test_typedDepthStaysInRange_data() {
            return [
                { tag: "0", typed: "0", low: 1, high: 10 },
                { tag: "11", typed: "11", low: 1, high: 10 },
                { tag: "7", typed: "7", low: 7, high: 7 }
            ]
        }

        function test_typedDepthStaysInRange(data) {
            appconfig.shufflePlayback = false
            appconfig.directoryHierarchyDepth = 3
            const spin = child("folderHierarchyDepthSpinBox")
            spin.forceActiveFocus()
            spin.contentItem.selectAll()
            typeText(data.typed)
            // A press on the panel commits the number and moves on to "Random".
            child("configPageContainer").containerPressed()
            verify(child("orderCheckBoxShuffle").activeFocus)
            verify(spin.value >= data.low && spin.value <= data.high, "depth " + spin.value)
            compare(appconfig.directoryHierarchyDepth, spin.value)
        }

        function test_subWindowOptionsOnlyOnSubWindows() {
            const refer = child("referMainSettingsCheckBox")
            const autoStart = child("automaticStartupByMainWindowCheckBox")
            compare(refer.visible, false)
            compare(autoStart.visible, false)

            appconfig.id = "WID000000011"
            appconfig.referMainSettings = false
            appconfig.autoStart = false
            verify(appconfig.save())
            compare(refer.visible, true)
            compare(autoStart.visible, true)
            // The rows take their places at the next polish.
            waitForRendering(refer)
            mouseClick(autoStart)
            compare(appconfig.autoStart, true)
            compare(manager.storedSettings(appconfig).autoStart, true)
            mouseClick(refer)
            compare(appconfig.referMainSettings, true)
            mouseClick(refer)
            compare(appconfig.referMainSettings, false)
            mouseClick(autoStart)
            compare(appconfig.autoStart, false)
            // The configuration reloads half a second after a change of the option.
            wait(800)
        }

        function test_tabChain_data() {
            return [
                { tag: "Light to Dark", from: "themeCheckBoxLight", key: Qt.Key_Tab,
                  to: "themeCheckBoxDark" },
                { tag: "Light right to Dark", from: "themeCheckBoxLight", key: Qt.Key_Right,
                  to: "themeCheckBoxDark" },
                { tag: "System to data folder", from: "themeCheckBoxSystem", key: Qt.Key_Tab,
                  to: "dataFolderTextField" },
                { tag: "System left to Dark", from: "themeCheckBoxSystem", key: Qt.Key_Left,
                  to: "themeCheckBoxDark" },
                { tag: "data folder to chooser", from: "dataFolderTextField", key: Qt.Key_Tab,
                  to: "dataFolderChooserButton" },
                { tag: "chooser past hidden paste", from: "dataFolderChooserButton",
                  key: Qt.Key_Tab, to: "dataDirPathValidation" },
                { tag: "validation to Name", from: "dataDirPathValidation", key: Qt.Key_Tab,
                  to: "orderCheckBoxName" },
                { tag: "Name to depth", from: "orderCheckBoxName", key: Qt.Key_Tab,
                  to: "folderHierarchyDepthSpinBox" },
                { tag: "depth to Random", from: "folderHierarchyDepthSpinBox", key: Qt.Key_Tab,
                  to: "orderCheckBoxShuffle" },
                { tag: "Random past hidden options to logging", from: "orderCheckBoxShuffle",
                  key: Qt.Key_Tab, to: "loggingCheckBox" }
            ]
        }

        function test_tabChain(data) {
            appconfig.shufflePlayback = false
            child(data.from).forceActiveFocus()
            keyClick(data.key)
            verify(child(data.to).activeFocus, data.to + " has the focus")
        }

        function test_loggingSwitchFoldsItsArea() {
            const area = child("logFolderArea")
            tryVerify(() => area.implicitHeight > 100)
            appconfig.logRetentionDays = 12
            mouseClick(child("loggingCheckBox"))
            compare(appconfig.enableLogging, false)
            tryCompare(area, "implicitHeight", 0)
            mouseClick(child("loggingCheckBox"))
            compare(appconfig.enableLogging, true)
            tryVerify(() => area.implicitHeight > 100)
            compare(child("logRetentionDaysSpinBox").value, 12)
        }

        function test_retentionIsClampedAndWrittenBack_data() {
            return [
                { tag: "0", stored: 0, shown: 1 },
                { tag: "400", stored: 400, shown: 366 },
                { tag: "90", stored: 90, shown: 90 }
            ]
        }

        function test_retentionIsClampedAndWrittenBack(data) {
            appconfig.logRetentionDays = 31
            appconfig.logRetentionDays = data.stored
            compare(child("logRetentionDaysSpinBox").value, data.shown)
            tryCompare(appconfig, "logRetentionDays", data.shown)
        }

        function test_logFolderStoredOnCommit_data() {
            return [
                { tag: "validated", validation: true },
                { tag: "unvalidated", validation: false }
            ]
        }

        function test_logFolderStoredOnCommit(data) {
            appconfig.logFolderPath = folderA
            appconfig.logFolderPathValidation = data.validation
            const field = child("logFolderTextField")
            compare(field.text, folderA)
            mouseClick(field)
            field.selectAll()
            typeText(folderB)
            settle()
            compare(appconfig.logFolderPath, folderA)
            keyClick(Qt.Key_Return)
            tryCompare(appconfig, "logFolderPath", folderB)
            // The log folder follows the configuration even while edited.
            appconfig.logFolderPath = "/tmp"
            compare(field.text, "/tmp")
        }

        function test_logFolderResetToDefault_data() {
            return [
                { tag: "validated, no such folder", validation: true, stored: "/usr" },
                { tag: "unvalidated", validation: false, stored: "default" }
            ]
        }

        function test_logFolderResetToDefault(data) {
            appconfig.logFolderPath = folderA
            appconfig.logFolderPathValidation = data.validation
            mouseClick(child("logFolderResetToDefaultButton"))
            compare(child("logFolderTextField").text, appconfig.logFolderDefaultPath)
            settle()
            compare(appconfig.logFolderPath, data.stored === "default"
                    ? appconfig.logFolderDefaultPath : data.stored)
            compare(child("logFolderCautionImage").visible, data.validation)
        }

        function test_logOptionsWriteTheConfiguration() {
            appconfig.logContentStart = false
            mouseClick(child("logContentStartCheckBox"))
            compare(appconfig.logContentStart, true)
            mouseClick(child("logFolderPathValidationCheckBox"))
            compare(appconfig.logFolderPathValidation, false)
            compare(child("logPathDescToolTip").wid, "WID000000001")
        }
    }
}
