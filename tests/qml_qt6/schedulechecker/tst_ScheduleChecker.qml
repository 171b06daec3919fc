import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

// The viewer on a schedule file written by the test, resolved by the real back end.
Item {
    id: window
    width: 760
    height: 700

    ScheduleChecker {
        id: checker
        width: window.width
    }

    TextMetrics {
        id: plainText
    }

    TestCase {
        id: test
        name: "ScheduleChecker"
        when: windowShown

        readonly property date today: {
            const now = new Date()
            return new Date(now.getFullYear(), now.getMonth(), now.getDate())
        }
        readonly property string notScheduledRemark: "Display depends on viewer settings"
        property string weekPath: ""

        function day(offset) {
            return new Date(today.getFullYear(), today.getMonth(), today.getDate() + offset)
        }

        function isoDate(date) {
            return Qt.formatDate(date, "yyyy-MM-dd")
        }

        function longDate(date) {
            return date.toLocaleDateString(Qt.locale("en_US"), Locale.LongFormat)
        }

        function dayName(date) {
            return Qt.locale("en_US").standaloneDayName(date.getDay(), Locale.LongFormat)
        }

        // Weekly rows carry the date of their weekday in the week of 2006-07-10, a Monday.
        function weeklyDate(date) {
            const isoDay = date.getDay() === 0 ? 7 : date.getDay()
            return isoDate(new Date(2006, 6, 9 + isoDay))
        }

        function urlRow(dateType, date, name, url, start, end) {
            return { dateType: dateType, date: date, name: name, url: url, start: start,
                     end: end, type: 1 }
        }

        function writeWeek() {
            const programs = [
                { type: 127, name: "Sign <on>", path: "/usr/bin/sign-on",
                  arguments: "--title <b>%1</b> & %2", workingDirectory: "/tmp",
                  description: "first" },
                { type: 127, name: "Logger", path: "/usr/bin/logger" }
            ]
            const path = manager.writeSchedule("week.tvscd", [
                urlRow(8, weeklyDate(day(2)), "Morning", "/content/morning", 480, 720),
                urlRow(16, "", "", "/content/holiday", -1, -1),
                urlRow(1, isoDate(day(4)), "<b>Lobby</b> & Hall", "/content/<lobby>", 540, 1050),
                { dateType: 1, date: isoDate(day(4)), name: "Wake <up>", start: 420, end: 420,
                  type: 2, extra: JSON.stringify({ executableInfo: programs }) },
                urlRow(1, isoDate(day(5)), "", "/content/all-day", -1, -1),
                urlRow(1, isoDate(day(6)), "Short", "/content/short", 540, 600)
            ], [[isoDate(day(3)), "US"]])
            verify(path !== "", "schedule written")
            return path
        }

        function initTestCase() {
            manager.setDefaultLocale("en_US")
            appconfig.holidayInSchedule = true
            // The viewer shows the file that plays: the chosen one, not the default.
            appconfig.useDefaultScheduleFile = false
            weekPath = writeWeek()
        }

        function init() {
            appconfig.schedulePath = weekPath
        }

        function choose(name, value) {
            const box = findChild(checker, name)
            tryVerify(() => box.indexOfValue(value) >= 0, 5000, name + " offers " + value)
            box.currentIndex = box.indexOfValue(value)
        }

        function selectMoment(date, hour, minute) {
            const selector = findChild(checker, "dateSelector")
            choose("yearItemComboBox", date.getFullYear())
            choose("monthItemComboBox", date.getMonth())
            choose("dayItemComboBox", date.getDate())
            tryVerify(() => selector.selectedDate.getTime() === date.getTime(), 5000,
                      "date " + isoDate(date))
            choose("hourComboBox", hour)
            choose("minuteComboBox", minute)
        }

        function view(date, hour, minute) {
            selectMoment(date, hour, minute)
            mouseClick(findChild(checker, "viewButton"))
            tryVerify(() => checker.timeInfo !== null && checker.timeInfo === checker.preservedTimeInfo,
                      2000, "the answer is applied")
            // The new result slides in over 300 ms; a press before that would show it later.
            wait(400)
        }

        function shownRows() {
            return checker.timeInfoModel.map(row => [row.name, row.value, row.toolTip])
        }

        function valueCells() {
            const children = findChild(checker, "gridLayout").children
            const cells = []
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === "secondCellLabel")
                    cells.push(children[i])
            }
            return cells.sort((a, b) => a.y - b.y)
        }

        // Rendered as typed: the cell is as wide as the plain text, not as its markup would be.
        function verifyShownAsTyped(cell, typed) {
            plainText.font = cell.font
            plainText.text = typed
            fuzzyCompare(cell.implicitWidth - cell.leftPadding - cell.rightPadding,
                         plainText.advanceWidth, 2, typed)
        }

        function test_0_emptyBeforeFirstQuery() {
            compare(findChild(checker, "dateTimeLabel").text, "")
            compare(checker.timeInfoModel, null)
            compare(valueCells().length, 0)
        }

        function test_moments_data() {
            return [
                { tag: "weekday", offset: 2, hour: 10, minute: 0, heading: " - 10:00",
                  rows: () => [["View Type", "Weekly", ""],
                               ["Schedule Type", "Time Schedule", ""],
                               ["Day of Week", dayName(day(2)), ""],
                               ["Time", "8:00 - 12:00", ""],
                               ["Name", "Morning", ""],
                               ["Folder", "/content/morning", ""]] },
                { tag: "holiday", offset: 3, hour: 12, minute: 0, heading: " - 12:00",
                  rows: () => [["View Type", "Holiday", ""],
                               ["Schedule Type", "All Day Schedule", ""],
                               ["Folder", "/content/holiday", ""]] },
                { tag: "date with a time entry", offset: 4, hour: 9, minute: 5,
                  heading: " - 09:05",
                  rows: () => [["View Type", "Specify Date", ""],
                               ["Schedule Type", "Time Schedule", ""],
                               ["Date", longDate(day(4)), ""],
                               ["Time", "9:00 - 17:30", ""],
                               ["Name", "&lt;b&gt;Lobby&lt;/b&gt; &amp; Hall", ""],
                               ["Folder", "/content/&lt;lobby&gt;", ""]] },
                { tag: "all day", offset: 5, hour: 23, minute: 59, heading: " - 23:59",
                  rows: () => [["View Type", "Specify Date", ""],
                               ["Schedule Type", "All Day Schedule", ""],
                               ["Date", longDate(day(5)), ""],
                               ["Folder", "/content/all-day", ""]] },
                { tag: "blank day", offset: 6, hour: 15, minute: 0, heading: " - 15:00",
                  rows: () => [["View Type", "Specify Date", ""],
                               ["Schedule Type", "Not Scheduled", notScheduledRemark],
                               ["Date", longDate(day(6)), ""]] },
                { tag: "none", offset: 8, hour: 12, minute: 0, heading: " - 12:00",
                  rows: () => [["View Type", "Unknown", ""],
                               ["Schedule Type", "Not Scheduled", notScheduledRemark]] }
            ]
        }

        function test_moments(data) {
            view(day(data.offset), data.hour, data.minute)
            compare(findChild(checker, "dateTimeLabel").text, longDate(day(data.offset)) + data.heading)
            compare(shownRows(), data.rows())
            compare(valueCells().length, data.rows().length)
        }

        function test_remarkIsItalicInParentheses() {
            view(day(6), 15, 0)
            const cell = valueCells()[1]
            compare(cell.text, "Not Scheduled (Display depends on viewer settings)")
            compare(cell.font.italic, true)
            compare(valueCells()[0].font.italic, false)
        }

        function test_triggerSection() {
            view(day(4), 7, 0)
            const property = "<strong>1 ... </strong>《Type》 Custom Trigger | 《Name》 Sign &lt;on&gt; | "
                + "《Path》 /usr/bin/sign-on | 《Arguments》 --title &lt;b&gt;%1&lt;/b&gt; &amp; %2 | "
                + "《Working Directory》 /tmp | 《Description》 first<br>\n<br>\n"
                + "<strong>2 ... </strong>《Type》 Custom Trigger | 《Name》 Logger | "
                + "《Path》 /usr/bin/logger | 《Arguments》  | 《Working Directory》  | "
                + "《Description》 <br>\n"
            compare(shownRows(), [["View Type", "Specify Date", ""],
                                  ["Schedule Type", "Not Scheduled", notScheduledRemark],
                                  ["Date", longDate(day(4)), ""],
                                  ["Trigger", "", ""],
                                  ["View Type", "Specify Date", ""],
                                  ["Schedule Type", "Trigger", ""],
                                  ["Date", longDate(day(4)), ""],
                                  ["Time", "7:00", ""],
                                  ["Name", "Wake &lt;up&gt;", ""],
                                  ["Property", property, ""]])
            compare(checker.timeInfoModel[3].isLabel, true)
        }

        function test_markupShowsAsTyped() {
            view(day(4), 10, 0)
            const cells = valueCells()
            verifyShownAsTyped(cells[4], "<b>Lobby</b> & Hall")
            verifyShownAsTyped(cells[5], "/content/<lobby>")
            // The viewer's own markup stays markup.
            appconfig.schedulePath = manager.writeSchedule("nameless.tvscd",
                [urlRow(1, isoDate(day(4)), "", "", 540, 1050)])
            view(day(4), 10, 0)
            compare(shownRows()[4], ["Name", "<i>- None -</i>", ""])
            verifyShownAsTyped(valueCells()[4], "- None -")
        }

        function test_errorRow() {
            const missing = "/nonexistent/<i>gone</i>.tvscd"
            appconfig.schedulePath = missing
            view(day(4), 10, 0)
            compare(shownRows(), [["An error occurred",
                                   "The specified data path does not exist. (/nonexistent/&lt;i&gt;gone&lt;/i&gt;.tvscd)",
                                   ""]])
            compare(checker.timeInfoModel[0].isError, true)
            verifyShownAsTyped(valueCells()[0],
                               "The specified data path does not exist. (" + missing + ")")
            compare(findChild(checker, "dateTimeLabel").text, longDate(day(4)) + " - 10:00")
        }

        function test_nowButtonOnlyMovesTheSelectors() {
            view(day(2), 10, 0)
            const shown = checker.timeInfo
            selectMoment(day(30), 3, 7)
            mouseClick(findChild(checker, "nowButton"))
            const selector = findChild(checker, "dateSelector")
            tryVerify(() => selector.selectedDate.getTime() === test.today.getTime(), 5000,
                      "today is selected")
            const now = new Date()
            verify(Math.abs(findChild(checker, "timeSelector").hour * 60
                            + findChild(checker, "timeSelector").minute
                            - (now.getHours() * 60 + now.getMinutes())) <= 1)
            compare(checker.timeInfo, shown)
            compare(shownRows()[1], ["Schedule Type", "Time Schedule", ""])
        }

        function test_narrowViewerWrapsTheButtons() {
            const viewButton = findChild(checker, "viewButton")
            compare(viewButton.width >= 100, true)
            const wide = checker.implicitHeight
            checker.width = 260
            tryVerify(() => viewButton.parent.x === 0, 2000, "the View button starts a line")
            compare(viewButton.parent.height, viewButton.height)
            compare(viewButton.width >= 100, true)
            verify(checker.implicitHeight > wide, "the wrapped lines take room")
            checker.width = Qt.binding(() => window.width)
        }
    }
}
