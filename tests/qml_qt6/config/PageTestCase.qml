import QtQuick
import QtTest

// The test case of one settings page in a ConfigPanelScene: opens the panel on the page, finds
// the page's controls, acts elsewhere in the panel as a user does, and reads the saved row.
TestCase {
    property Item scene: null
    // The page frame's objectName and its row in the category list.
    property string pageName: ""
    property int pageRow: 0
    readonly property string windowId: "WID000000001"

    function panelChild(name) {
        const found = findChild(scene.panel, name)
        verify(found, name)
        return found
    }

    // Looked up within the page: other pages have controls of the same names.
    function control(name) {
        const found = findChild(panelChild(pageName), name)
        verify(found, name)
        return found
    }

    function openPage() {
        scene.loadPanel()
        scene.panel.showIn()
        tryCompare(scene.panel, "x", 0)
        panelChild("categoryListView").currentIndex = pageRow
        tryCompare(panelChild(pageName), "opacity", 1)
    }

    // A press on the panel's title bar, away from every control.
    function pressElsewhere() {
        mouseClick(scene.panel, scene.panel.width / 2, 24)
    }

    // Closing the panel saves the configuration.
    function closePanel() {
        mouseClick(panelChild("closeConfigButton"))
    }

    function stored(section, key) {
        return settingsStore.storedSetting(windowId, section, key)
    }

    function comboTexts(comboName) {
        const combo = control(comboName)
        const texts = []
        for (let i = 0; i < combo.count; ++i)
            texts.push(combo.textAt(i))
        return texts
    }

    // Steps the list to the row with the arrow keys, as a user choosing by keyboard. A key
    // reaches the box only while it holds the active focus with its list closed; the events
    // handled after each key can take the focus away, so each key checks both first and a
    // failure names what held the focus instead.
    function choose(comboName, row) {
        const combo = control(comboName)
        for (let i = 0; i < 12 && combo.currentIndex !== row; ++i) {
            if (!combo.activeFocus)
                combo.forceActiveFocus()
            verify(combo.activeFocus, comboName + " lost the focus to "
                   + combo.Window.activeFocusItem)
            verify(!combo.popup.visible, comboName + " shows its list")
            keyClick(combo.currentIndex < row ? Qt.Key_Down : Qt.Key_Up)
        }
        compare(combo.currentIndex, row)
    }

    function cleanup() {
        scene.unloadPanel()
        tryCompare(scene, "unloadedPanel", null)
    }

    when: windowShown
}
