import QtQuick
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "TimeSelector"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: selectorComponent
        TimeSelector {}
    }

    function test_startsAtTheCurrentTime() {
        const before = new Date()
        const selector = createTemporaryObject(selectorComponent, testCase)
        const after = new Date()
        const minutesOf = date => date.getHours() * 60 + date.getMinutes()
        verify(selector.timeMinutes === minutesOf(before) || selector.timeMinutes === minutesOf(after))
    }

    function test_setTime_data() {
        return [
            { tag: "09:05", date: new Date(2025, 0, 1, 9, 5), hourText: "09", minuteText: "05",
              hour: 9, minute: 5, minutes: 545 },
            { tag: "23:59:59", date: new Date(2025, 0, 1, 23, 59, 59), hourText: "23",
              minuteText: "59", hour: 23, minute: 59, minutes: 1439 },
            { tag: "midnight", date: new Date(2025, 0, 1, 0, 0), hourText: "00", minuteText: "00",
              hour: 0, minute: 0, minutes: 0 },
        ]
    }

    function test_setTime(data) {
        const selector = createTemporaryObject(selectorComponent, testCase)
        selector.setTime(data.date)
        compare(findChild(selector, "hourComboBox").displayText, data.hourText)
        compare(findChild(selector, "minuteComboBox").displayText, data.minuteText)
        compare(selector.hour, data.hour)
        compare(selector.minute, data.minute)
        compare(selector.timeMinutes, data.minutes)
    }

    function test_choosingInTheBoxes() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        selector.setTime(new Date(2025, 0, 1, 9, 5))
        findChild(selector, "minuteComboBox").currentIndex = 40
        compare(selector.minute, 40)
        compare(selector.timeMinutes, 580)
        findChild(selector, "hourComboBox").currentIndex = 17
        compare(selector.hour, 17)
        compare(selector.timeMinutes, 1060)
    }

    function test_entriesHaveTwoDigits() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        compare(selector.hourModel.length, 24)
        compare(selector.minuteModel.length, 60)
        compare(selector.hourModel[0], { text: "00", value: 0 })
        compare(selector.hourModel[7], { text: "07", value: 7 })
        compare(selector.hourModel[23], { text: "23", value: 23 })
        compare(selector.minuteModel[9], { text: "09", value: 9 })
        compare(selector.minuteModel[59], { text: "59", value: 59 })
        for (const entry of selector.hourModel.concat(selector.minuteModel))
            compare(entry.text.length, 2)
    }
}
