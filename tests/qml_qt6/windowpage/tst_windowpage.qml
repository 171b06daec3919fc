import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview
import "../config"

// The "Window Settings" page on the real configuration and the real window manager over a
// temporary settings database: each control action, the value the configuration then holds
// and what reaches the window's row.
Item {
    id: window
    width: 800
    height: 1400

    Component {
        id: harnessComponent
        ConfigPageHarness {
            height: window.height
            contentPage: "ConfigPageWindow"
        }
    }

    TestCase {
        id: test
        name: "WindowPage"
        when: windowShown

        readonly property string mainId: "WID000000001"
        readonly property string subId: "WID000000011"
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

        function initTestCase() {
            verify(appconfig.save())
            verify(settingsStore.addWindowRow(subId, "Lobby", true))
            verify(settingsStore.addWindowRow("WID000000012", "Hall", true))
            verify(settingsStore.addWindowRow("WID000000013", "Yard", false))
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
            appconfig.id = mainId
            appconfig.name = "Main"
            verify(appconfig.saveWindowName())
            appconfig.topmost = false
            appconfig.windowPinning = false
        }

        function cleanup() {
            settingsStore.unlock()
            settingsStore.makeOpenable()
            child("windowNameInputFieldToolTip").close()
            harness.forceActiveFocus()
        }

        function enterName(text) {
            const field = child("windowNameTextField")
            field.forceActiveFocus()
            field.selectAll()
            field.text = text
            keyClick(Qt.Key_Return)
        }

        function test_name_data() {
            return [
                { tag: "free name", id: "WID000000001", name: "Foyer", accepted: true,
                  stored: "Foyer" },
                { tag: "free name of a sub window", id: "WID000000011", name: "Foyer",
                  accepted: true, stored: "Foyer" },
                { tag: "name of a disabled window is free", id: "WID000000001", name: "Yard",
                  accepted: true, stored: "Yard" },
                { tag: "taken", id: "WID000000001", name: "Hall", accepted: false,
                  message: "This name is already used.", stored: "Main" },
                { tag: "empty for the main window", id: "WID000000001", name: "",
                  accepted: true, stored: "" },
                { tag: "empty for a sub window", id: "WID000000011", name: "", accepted: false,
                  message: "The name cannot be empty.", stored: "Lobby" },
                { tag: "database locked by another connection", id: "WID000000001",
                  name: "Foyer", locked: true, accepted: false,
                  message: "The name could not be checked: the settings cannot be read or written.",
                  stored: "Main" },
                { tag: "database that cannot be opened", id: "WID000000001", name: "Foyer",
                  unopenable: true, accepted: false,
                  message: "The name could not be checked: the settings cannot be read or written.",
                  stored: "Main" },
            ]
        }

        // Confirming a name checks it against the other windows' rows: an accepted name is
        // stored in the row and the configuration; a rejected one, or one that could not be
        // checked, stays in the field with the reason and changes nothing.
        function test_name(data) {
            appconfig.id = data.id
            const before = data.id === subId ? "Lobby" : "Main"
            appconfig.name = before
            verify(appconfig.saveWindowName())
            if (data.locked)
                verify(settingsStore.lock())
            if (data.unopenable)
                verify(settingsStore.makeUnopenable())

            enterName(data.name)
            const tip = child("windowNameInputFieldToolTip")
            const field = child("windowNameTextField")
            settingsStore.unlock()
            verify(settingsStore.makeOpenable() || !data.unopenable)

            if (data.accepted) {
                compare(appconfig.name, data.name)
                verify(!tip.visible)
            } else {
                compare(appconfig.name, before)
                tryCompare(tip, "visible", true)
                compare(tip.text, data.message)
                verify(field.activeFocus)
                compare(field.text, data.name)
            }
            compare(settingsStore.storedColumn(data.id, "Name") || "", data.stored)
        }

        function test_typingHidesTheTip() {
            enterName("Hall")
            const tip = child("windowNameInputFieldToolTip")
            tryCompare(tip, "visible", true)
            keyClick(Qt.Key_A)
            tryCompare(tip, "visible", false)
        }

        function test_pressInPanelChecksTheName() {
            const field = child("windowNameTextField")
            field.forceActiveFocus()
            field.text = "Hall"
            child("configPageContainer").containerPressed()
            tryCompare(child("windowNameInputFieldToolTip"), "visible", true)
            verify(field.activeFocus)

            field.text = "Atrium"
            child("configPageContainer").containerPressed()
            verify(child("topmostCheckBox").activeFocus)
            compare(appconfig.name, "Atrium")
            compare(settingsStore.storedColumn(mainId, "Name"), "Atrium")
        }

        function test_topmost() {
            const box = child("topmostCheckBox")
            click(box)
            compare(appconfig.topmost, true)
            verify(appconfig.save())
            compare(settingsStore.storedSetting(mainId, "Windows", "Topmost"), true)
            click(box)
            compare(appconfig.topmost, false)
            appconfig.topmost = true
            verify(box.checked)
        }

        // Pinning is stored in the row at once; the editor is locked and the values shown.
        function test_pinning_data() {
            return [
                { tag: "click the box", target: "pinnedCheckBox" },
                { tag: "click the pin", target: "pinIcon" },
            ]
        }

        function test_pinning(data) {
            const box = child("pinnedCheckBox")
            const values = child("pinnedValues")
            click(box)
            compare(appconfig.windowPinning, true)
            compare(settingsStore.storedSetting(mainId, "Windows", "WindowPinning"), true)
            verify(!child("positionAndSizeBox").enabled)
            verify(child("pinIcon").visible)
            tryVerify(() => values.height > 1 && values.height === values.implicitHeight
                      && values.implicitHeight > 20, 1000,
                      "height " + values.height + " implicit " + values.implicitHeight)
            compare(child("pinnedText").text,
                    "[Monitor] left:0 top:0 width:0 height:0 dpi:96\n"
                    + "[Window] left:0 top:0 width:0 height:0")

            click(child(data.target))
            compare(appconfig.windowPinning, false)
            compare(settingsStore.storedSetting(mainId, "Windows", "WindowPinning"), false)
            verify(child("positionAndSizeBox").enabled)
            verify(!child("pinIcon").visible)
            tryCompare(values, "visible", false, 1000)
        }

        function test_windowType_data() {
            return [
                { tag: "main", id: "WID000000001", type: "Main", expander: true,
                  icon: "qrc:/images/window_main_" },
                { tag: "sub", id: "WID000000011", type: "Sub", expander: false,
                  icon: "qrc:/images/window_sub_" },
            ]
        }

        function test_windowType(data) {
            appconfig.id = data.id
            compare(child("typeLabel").text, data.type)
            compare(child("idLabel").text, data.id)
            verify(String(child("typeIcon").source).startsWith(data.icon))
            compare(child("subWindowManagerExpandButton").visible, data.expander)
            compare(child("subWindowManager").expanded, false)
        }

        function test_expanderOpensTheSubWindowManager() {
            const button = child("subWindowManagerExpandButton")
            click(button)
            verify(button.expanded)
            verify(child("subWindowManager").expanded)
            // The page is shorter than the view: bringing the manager into view keeps its top.
            verify(harness.frame.contentHeight < harness.frame.height)
            wait(500)
            compare(harness.frame.contentY, 0)
            click(button)
            verify(!child("subWindowManager").expanded)
        }

        function test_showingFocusesTheNameLabel() {
            child("topmostCheckBox").forceActiveFocus()
            harness.frame.configPageShown()
            verify(child("windowNameLabel").activeFocus)
        }

        function test_keyNavigation_data() {
            return [
                { tag: "name to topmost", from: "windowNameTextField", key: Qt.Key_Tab,
                  to: "topmostCheckBox" },
                { tag: "topmost into the editor", from: "topmostCheckBox", key: Qt.Key_Tab,
                  toEditor: "firstItem" },
                { tag: "back from pinning into the editor", from: "pinnedCheckBox",
                  key: Qt.Key_Backtab, toEditor: "lastItem" },
            ]
        }

        function test_keyNavigation(data) {
            child(data.from).forceActiveFocus()
            keyClick(data.key)
            const target = data.to ? child(data.to) : child("positionAndSizeBox")[data.toEditor]
            verify(target.activeFocus)
        }
    }
}
