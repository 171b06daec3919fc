import QtQuick
import QtTest

// Drives the cards of the sub-window panel on page (a SubWindowPage) with mouse and keys.
TestCase {
    required property Item page
    readonly property var listView: findChild(page.panel, "subWinMgrListView")

    // Roles of the sub-window list.
    readonly property int runningRole: 259
    readonly property int windowRectRole: 261
    readonly property int windowNameRole: 262
    readonly property int autoStartRole: 263
    readonly property int windowStateRole: 264
    readonly property int windowPinningRole: 265

    function roleOf(row, role) {
        return subWindowItemModel.data(subWindowItemModel.index(row, 0), role)
    }

    function card(row) {
        return findChild(listView.itemAtIndex(row), "subWindowCard")
    }

    function control(row, name) {
        return findChild(card(row), name)
    }

    function compareRect(actual, expected) {
        compare([actual.x, actual.y, actual.width, actual.height], expected)
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function typeInto(spinBox, text) {
        spinBox.contentItem.forceActiveFocus()
        spinBox.contentItem.selectAll()
        typeText(text)
        keyClick(Qt.Key_Return)
    }

    // The list moves the cards below an opened card at its next polish, which a loaded machine
    // can hold back past the fade-in: until then the next card lies over the opened one's lower
    // controls and takes their clicks.
    function editCard(row) {
        card(row).editMode = true
        tryCompare(control(row, "editView"), "opacity", 1)
        verify(waitForItemPolished(listView), "the cards laid out below the opened card")
    }

    function startStopButtonOf(row, timeout) {
        editCard(row)
        const button = control(row, "startStopButton")
        tryCompare(button, "enabled", true, timeout === undefined ? 10000 : timeout)
        return button
    }

    when: windowShown
}
