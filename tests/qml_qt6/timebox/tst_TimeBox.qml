import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "TimeBox"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: boxComponent
        Item {
            property alias box: box
            property alias before: before
            property alias after: after
            anchors.fill: parent
            TextInput { id: before; width: 40; height: 20; activeFocusOnTab: true }
            TimeBox { id: box; x: 60; y: 40 }
            TextInput { id: after; x: 200; width: 40; height: 20; activeFocusOnTab: true }
        }
    }

    SignalSpy { id: undoSpy; signalName: "undoKeyPressed" }
    SignalSpy { id: redoSpy; signalName: "redoKeyPressed" }

    function createBox(properties) {
        const holder = createTemporaryObject(boxComponent, testCase)
        for (const name in properties)
            holder.box[name] = properties[name]
        return holder
    }

    function shown(box) {
        return box.hourInputItem.text + ":" + box.minuteInputItem.text
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function test_freshControlShowsMidnight() {
        const box = createBox({}).box
        compare(shown(box), "0:00")
        compare(box.hour, 0)
        compare(box.minute, 0)
        compare(box.maxTimeMinutes, 1440)
    }

    function test_timeMinutesFillsTheFields_data() {
        return [
            { tag: "8:30", minutes: 510, text: "8:30", hour: 8, minute: 30 },
            { tag: "9:05", minutes: 545, text: "9:05", hour: 9, minute: 5 },
            { tag: "past the maximum", minutes: 1500, text: "24:00", hour: 24, minute: 0 },
            { tag: "fraction dropped", minutes: 61.9, text: "1:01", hour: 1, minute: 1 },
        ]
    }

    function test_timeMinutesFillsTheFields(data) {
        const box = createBox({ timeMinutes: data.minutes }).box
        compare(shown(box), data.text)
        compare(box.hour, data.hour)
        compare(box.minute, data.minute)
    }

    function test_bounds_data() {
        return [
            { tag: "default", time: "24:00", minutes: 1440 },
            { tag: "leading zero", time: "07:30", minutes: 450 },
            { tag: "hours only", time: "8", minutes: 480 },
            { tag: "seconds ignored", time: "1:02:03", minutes: 62 },
            { tag: "unreadable keeps the last", time: "later", minutes: 1410 },
        ]
    }

    function test_bounds(data) {
        const box = createBox({ maxTime: "23:30" }).box
        box.maxTime = data.time
        compare(box.maxTimeMinutes, data.minutes)
    }

    // Start time, field stepped, button, bounds: the time shown afterwards.
    function test_stepping_data() {
        return [
            { tag: "minute up carries into the hour", start: 1439, field: "minute", button: "upperButton", text: "24:00" },
            { tag: "maximum holds", start: 1440, field: "minute", button: "upperButton", text: "24:00" },
            { tag: "hour up stops at the maximum", start: 1410, field: "hour", button: "upperButton", text: "24:00" },
            { tag: "minute up", start: 545, field: "minute", button: "upperButton", text: "9:06" },
            { tag: "hour down", start: 545, field: "hour", button: "lowerButton", text: "8:05" },
            { tag: "minute down borrows from the hour", start: 60, field: "minute", button: "lowerButton", text: "0:59" },
            { tag: "midnight holds", start: 0, field: "minute", button: "lowerButton", text: "0:00" },
            { tag: "hour down at zero", start: 5, field: "hour", button: "lowerButton", text: "0:05" },
            { tag: "minimum holds", start: 495, field: "minute", button: "lowerButton", minTime: "08:15", text: "8:15" },
            { tag: "hour down to the minimum", start: 540, field: "hour", button: "lowerButton", minTime: "08:15", text: "8:15" },
            { tag: "lower maximum holds", start: 1410, field: "minute", button: "upperButton", maxTime: "23:30", text: "23:30" },
        ]
    }

    function test_stepping(data) {
        const box = createBox({ minTime: data.minTime || "00:00", maxTime: data.maxTime || "24:00",
                                timeMinutes: data.start }).box
        const field = data.field === "hour" ? box.hourInputItem : box.minuteInputItem
        field.forceActiveFocus()
        const button = findChild(box, data.button)
        mouseClick(button)
        compare(shown(box), data.text)
        verify(field.activeFocus)
        compare(field.selectedText, field.text)
    }

    function test_buttonsStepTheFieldThatHadFocus() {
        const holder = createBox({ timeMinutes: 545 })
        const box = holder.box
        mouseClick(findChild(box, "upperButton"))
        compare(shown(box), "10:05")
        compare(box.hourInputItem.selectedText, "10")

        box.minuteInputItem.forceActiveFocus()
        holder.after.forceActiveFocus()
        mouseClick(findChild(box, "lowerButton"))
        compare(shown(box), "10:04")
        verify(holder.after.activeFocus)
    }

    function test_typedHourIsCorrectedToTheMaximum() {
        const box = createBox({ timeMinutes: 630 }).box
        box.hourInputItem.forceActiveFocus()
        typeText("30")
        compare(box.hour, 24)
        compare(shown(box), "24:00")
        keyClick("5")
        compare(shown(box), "24:00")
    }

    function test_typingAgainstALowerMaximum() {
        const box = createBox({ maxTime: "23:30", timeMinutes: 1380 }).box
        box.minuteInputItem.forceActiveFocus()
        typeText("45")
        compare(shown(box), "23:30")
        box.hourInputItem.forceActiveFocus()
        typeText("24")
        compare(box.hour, 23)
        compare(shown(box), "23:30")
    }

    function test_minimumDoesNotLimitTyping() {
        const box = createBox({ minTime: "08:15", timeMinutes: 600 }).box
        box.hourInputItem.forceActiveFocus()
        keyClick("7")
        compare(box.hour, 7)
        compare(shown(box), "7:00")
    }

    function test_minuteIsRewrittenWithTwoDigits() {
        const box = createBox({}).box
        box.minuteInputItem.forceActiveFocus()
        keyClick("3")
        compare(box.minuteInputItem.text, "03")
        keyClick("0")
        compare(box.minuteInputItem.text, "30")
        compare(box.minute, 30)
    }

    function test_shortMinuteIsPaddedWhenEditingFinishes() {
        const box = createBox({ timeMinutes: 5 }).box
        box.minuteInputItem.forceActiveFocus()
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Backspace)
        compare(box.minuteInputItem.text, "5")
        keyClick(Qt.Key_Return)
        compare(box.minuteInputItem.text, "05")
        compare(box.minute, 5)
    }

    function test_emptiedFieldKeepsTheLastValue_data() {
        return [
            { tag: "hour", field: "hour", hour: 9, minute: 5, stepped: "10:05", restored: "9:05" },
            { tag: "minute", field: "minute", hour: 9, minute: 5, stepped: "9:06", restored: "9:05" },
        ]
    }

    function test_emptiedFieldKeepsTheLastValue(data) {
        const holder = createBox({ timeMinutes: 545 })
        const box = holder.box
        const field = data.field === "hour" ? box.hourInputItem : box.minuteInputItem
        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        compare(field.text, "")
        compare(box.hour, data.hour)
        compare(box.minute, data.minute)

        holder.after.forceActiveFocus()
        compare(shown(box), data.restored)

        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        mouseClick(findChild(box, "upperButton"))
        compare(shown(box), data.stepped)
    }

    function test_stepKeys_data() {
        return [
            { tag: "Up", key: Qt.Key_Up, text: "9:06" },
            { tag: "Plus", key: Qt.Key_Plus, text: "9:06" },
            { tag: "Down", key: Qt.Key_Down, text: "9:04" },
            { tag: "Minus", key: Qt.Key_Minus, text: "9:04" },
        ]
    }

    function test_stepKeys(data) {
        const box = createBox({ timeMinutes: 545 }).box
        box.minuteInputItem.forceActiveFocus()
        keyClick(data.key)
        compare(shown(box), data.text)
    }

    function test_undoAndRedoKeysAreSignalled() {
        const box = createBox({ timeMinutes: 545 }).box
        undoSpy.target = box
        redoSpy.target = box
        undoSpy.clear()
        redoSpy.clear()
        box.minuteInputItem.forceActiveFocus()
        keyClick("7")
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(undoSpy.count, 1)
        compare(box.minuteInputItem.text, "07")
        keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
        compare(redoSpy.count, 1)
        compare(undoSpy.count, 1)
        compare(box.minuteInputItem.text, "07")
    }

    function test_tabWalksThroughTheFields() {
        const holder = createBox({ timeMinutes: 545 })
        const box = holder.box
        holder.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(box.hourInputItem.activeFocus)
        compare(box.hourInputItem.selectedText, "9")
        keyClick(Qt.Key_Tab)
        verify(box.minuteInputItem.activeFocus)
        compare(box.minuteInputItem.selectedText, "05")
        compare(box.hourInputItem.selectedText, "")
        keyClick(Qt.Key_Backtab)
        verify(box.hourInputItem.activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(holder.before.activeFocus)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)

        verify(box.minuteInputItem.activeFocus)
        box.nextFocusItem = holder.before
        keyClick(Qt.Key_Tab)
        verify(holder.before.activeFocus)
    }

    function test_leavingClearsSelectionsAndFrame() {
        const holder = createBox({ timeMinutes: 545 })
        const box = holder.box
        const frame = findChild(box, "frame")
        compare(frame.frameColor, "#808080")
        box.hourInputItem.forceActiveFocus()
        verify(box.controlFocused)
        tryCompare(frame, "frameColor", box.Universal.accent)

        holder.after.forceActiveFocus()
        verify(!box.controlFocused)
        compare(box.hourInputItem.selectedText, "")
        compare(box.minuteInputItem.selectedText, "")
        tryCompare(frame, "frameColor", Qt.color("gray"))
    }
}
