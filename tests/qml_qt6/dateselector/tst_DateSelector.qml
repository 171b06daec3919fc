import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "DateSelector"
    width: 600
    height: 400
    visible: true
    when: windowShown

    TextMetrics {
        id: entryMetrics
    }

    Component {
        id: selectorComponent
        DateSelector {}
    }

    // A selector whose font comes from its surroundings, as on a settings page.
    Component {
        id: framedSelectorComponent
        Pane {
            property alias selector: framedSelector
            DateSelector {
                id: framedSelector
            }
        }
    }

    function cleanup() {
        testHelper.setDefaultLocale("en_US")
    }

    function today() {
        const now = new Date()
        return new Date(now.getFullYear(), now.getMonth(), now.getDate())
    }

    function boxOf(selector, part) {
        return findChild(selector, part + "ItemComboBox")
    }

    function settled(selector) {
        const day = today()
        tryVerify(() => selector.selectedDate.getTime() === day.getTime(), 5000,
                  "the default date is selected")
        return selector
    }

    function createSelector() {
        return settled(createTemporaryObject(selectorComponent, testCase))
    }

    function choose(selector, part, value) {
        const box = boxOf(selector, part)
        tryVerify(() => box.indexOfValue(value) >= 0, 5000, part + " offers " + value)
        box.currentIndex = box.indexOfValue(value)
    }

    function waitForDays(selector, year, month, day) {
        tryVerify(() => selector.dayModel.length > 0
                  && boxOf(selector, "year").currentValue === year
                  && boxOf(selector, "month").currentValue === month
                  && selector.selectedDate.getTime() === new Date(year, month, day).getTime(),
                  5000, "days of " + year + "-" + (month + 1))
    }

    // Year, month and day texts of the locale, and the boxes' order from left to right.
    function test_locale_data() {
        const year = new Date().getFullYear()
        return [
            { tag: "en_US", locale: "en_US", order: ["month", "day", "year"], year: String(year),
              january: "January", day: "1" },
            { tag: "de_DE", locale: "de_DE", order: ["day", "month", "year"], year: String(year),
              january: "Januar", day: "1" },
            { tag: "ja_JP", locale: "ja_JP", order: ["year", "month", "day"], year: year + "年",
              january: "1月", day: "1日" },
            { tag: "sv_SE", locale: "sv_SE", order: ["year", "month", "day"], year: String(year),
              january: "januari", day: "1" },
        ]
    }

    function test_locale(data) {
        testHelper.setDefaultLocale(data.locale)
        const selector = createSelector()
        const x = part => findChild(selector, part + "Item").mapToItem(selector, 0, 0).x
        verify(x(data.order[0]) < x(data.order[1]))
        verify(x(data.order[1]) < x(data.order[2]))

        compare(selector.yearModel[1].name, data.year)
        choose(selector, "month", 0)
        tryCompare(selector.monthModel[0], "name", data.january)
        choose(selector, "day", 1)
        compare(boxOf(selector, "day").displayText, data.day)
    }

    SignalSpy { id: monthSpy; signalName: "monthModelChanged" }
    SignalSpy { id: daySpy; signalName: "dayModelChanged" }

    // Chooses a value and waits until the lists that follow it are rebuilt.
    function chooseAndWait(selector, part, value) {
        monthSpy.target = selector
        daySpy.target = selector
        monthSpy.clear()
        daySpy.clear()
        const box = boxOf(selector, part)
        if (box.currentValue === value)
            return
        choose(selector, part, value)
        if (part === "year")
            monthSpy.wait(5000)
        daySpy.wait(5000)
    }

    // Walks every year and month the boxes offer and collects the dates.
    function test_offersExactlyTheDatesWithinAYear() {
        const selector = createSelector()
        const now = new Date()
        const first = new Date(now.getFullYear() - 1, now.getMonth(), now.getDate())
        const last = new Date(now.getFullYear() + 1, now.getMonth(), now.getDate())
        compare(selector.yearModel.map(entry => entry.value),
                [now.getFullYear() - 1, now.getFullYear(), now.getFullYear() + 1])

        const offered = []
        for (const year of selector.yearModel.map(entry => entry.value)) {
            chooseAndWait(selector, "year", year)
            for (const month of selector.monthModel.map(entry => entry.value)) {
                chooseAndWait(selector, "month", month)
                for (const day of selector.dayModel)
                    offered.push(new Date(year, month, day.value).getTime())
            }
        }

        const expected = []
        for (let date = new Date(first); date <= last; date.setDate(date.getDate() + 1))
            expected.push(date.getTime())
        compare(offered.length, expected.length)
        compare(offered, expected)
    }

    function test_dayIsKeptOrMovedToTheMonthsEnd_data() {
        return [
            { tag: "31 March to April", from: 2, day: 31, to: 3, kept: 30 },
            { tag: "15 May to June", from: 4, day: 15, to: 5, kept: 15 },
            { tag: "30 January to February", from: 0, day: 30, to: 1, kept: 28 },
        ]
    }

    function test_dayIsKeptOrMovedToTheMonthsEnd(data) {
        const selector = createSelector()
        const year = new Date().getFullYear()
        if (new Date(year, 1, 29).getMonth() === 1 && data.kept === 28)
            data.kept = 29
        choose(selector, "month", data.from)
        waitForDays(selector, year, data.from, selector.selectedDate.getDate())
        choose(selector, "day", data.day)
        compare(selector.selectedDate, new Date(year, data.from, data.day))
        choose(selector, "month", data.to)
        waitForDays(selector, year, data.to, data.kept)
        compare(boxOf(selector, "day").currentValue, data.kept)
    }

    function test_setToCurrentDate() {
        const selector = createSelector()
        const year = new Date().getFullYear() + 1
        choose(selector, "year", year)
        tryCompare(boxOf(selector, "year"), "currentValue", year)
        selector.setToCurrentDate()
        settled(selector)
    }

    // Every entry of every box fits beside the drop-down indicator, so the year shows whole.
    function test_entriesShownWhole_data() {
        return [
            { tag: "en_US", locale: "en_US" },
            { tag: "de_DE", locale: "de_DE" },
            { tag: "ja_JP", locale: "ja_JP" },
            { tag: "made hidden, then shown", locale: "en_US", hidden: true },
            { tag: "font enlarged after start", locale: "en_US", pointSize: 16 },
        ]
    }

    function test_entriesShownWhole(data) {
        testHelper.setDefaultLocale(data.locale)
        const frame = createTemporaryObject(framedSelectorComponent, testCase,
                                            { visible: !data.hidden })
        const selector = settled(frame.selector)
        frame.visible = true
        if (data.pointSize)
            frame.font.pointSize = data.pointSize
        // The boxes are widened for the names and the font after they arrive, and the layout
        // applies the widths at its next polish: wait for the widths, never read them once.
        for (const part of ["year", "month", "day"]) {
            const box = boxOf(selector, part)
            const field = box.contentItem
            const room = () => field.width - field.leftPadding - field.rightPadding
            tryVerify(() => field.x + field.width <= box.indicator.x, 5000,
                      part + " text ends before the indicator")
            entryMetrics.font = box.font
            for (let i = 0; i < box.count; ++i) {
                entryMetrics.text = box.textAt(i)
                const needed = entryMetrics.advanceWidth
                tryVerify(() => needed <= room(), 5000,
                          part + " entry " + box.textAt(i) + " fits in " + room())
            }
            tryVerify(() => field.contentWidth <= room(), 5000,
                      part + " shows " + box.displayText + " whole")
        }
    }
}
