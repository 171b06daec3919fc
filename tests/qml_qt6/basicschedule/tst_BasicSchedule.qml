import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

// The Basic page's schedule section inside the real panel, on a real configuration, the real
// back end and schedule files written by the test.
Item {
    id: window
    width: 900
    height: 1000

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

    TestCase {
        id: test
        name: "BasicSchedule"
        when: windowShown

        readonly property date today: {
            const now = new Date()
            return new Date(now.getFullYear(), now.getMonth(), now.getDate())
        }
        property string weekPath: ""

        function child(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function isoDate(date) {
            return Qt.formatDate(date, "yyyy-MM-dd")
        }

        function day(offset) {
            return new Date(today.getFullYear(), today.getMonth(), today.getDate() + offset)
        }

        // The section has finished unfolding or folding, so nothing moves under the mouse.
        function waitUntilSettled() {
            const area = child("usingScheduleLayoutArea")
            const bottom = child("scheduleLayouBottomItem")
            tryVerify(() => area.height === (appconfig.usingSchedule ? bottom.bottomY + 16 : 0),
                      2000, "the section settles")
        }

        // Scrolls the page so that the item can be clicked.
        function reveal(item) {
            waitUntilSettled()
            let flickable = item.parent
            while (flickable && flickable.flickableDirection === undefined)
                flickable = flickable.parent
            const y = item.mapToItem(flickable.contentItem, 0, 0).y
            flickable.contentY = Math.max(0, Math.min(y - flickable.height / 2,
                                                      flickable.contentHeight - flickable.height))
        }

        function click(name) {
            const item = child(name)
            reveal(item)
            // On the indicator, at the control's left, where a press always reaches it.
            mouseClick(item, item.indicator ? item.indicator.x + item.indicator.width / 2
                                            : item.width / 2, item.height / 2)
        }

        // Gives the path validations time to answer.
        function settle() {
            wait(150)
        }

        function initTestCase() {
            manager.setDefaultLocale("en_US")
            weekPath = manager.writeSchedule("week.tvscd", [
                { dateType: 32, date: "", name: "Default", url: "/content/default", start: 0,
                  end: 1440, type: 1 },
                { dateType: 16, date: "", name: "", url: "/content/holiday", start: -1, end: -1,
                  type: 1 }
            ], [[isoDate(day(3)), "US"]])
            verify(weekPath !== "")
            panel.showIn()
            tryCompare(panel, "x", 0)
        }

        function init() {
            appconfig.usingSchedule = true
            appconfig.useDefaultScheduleFile = false
            appconfig.scheduleFilePathValidation = true
            appconfig.holidayInSchedule = true
            appconfig.schedulePath = weekPath
            tryVerify(() => child("schedulePathLayoutArea").height > 0, 1000)
            waitUntilSettled()
            tryCompare(child("schedulePathFieldTextField"), "text", weekPath)
            tryCompare(child("schedulePathFieldCautionImage"), "visible", false)
        }

        function test_useScheduleSavesAtOnceAndUnfolds() {
            const area = child("usingScheduleLayoutArea")
            click("usingScheduleCheckbox")
            compare(appconfig.usingSchedule, false)
            compare(manager.storedSettings(appconfig).usingSchedule, false)
            tryCompare(area, "height", 0, 1000)
            compare(child("schedulePathLayoutArea").height, 0)

            click("usingScheduleCheckbox")
            compare(appconfig.usingSchedule, true)
            compare(manager.storedSettings(appconfig).usingSchedule, true)
            tryVerify(() => area.height > child("scheduleChecker").implicitHeight, 1000,
                      "the area opens down to the viewer and beyond")
            // The option changed with the box; the rest waits for the panel to close.
            compare(appconfig.schedulePath, weekPath)
        }

        function test_fileSourceOpensThePathRowAndKeepsThePath() {
            const pathArea = child("schedulePathLayoutArea")
            click("defaultScheduleRadioButton")
            compare(appconfig.useDefaultScheduleFile, true)
            tryCompare(pathArea, "height", 0, 1000)
            compare(appconfig.schedulePath, weekPath)

            click("specifyScheduleFileRadioButton")
            compare(appconfig.useDefaultScheduleFile, false)
            tryVerify(() => pathArea.height >= child("schedulePathFieldTextField").height
                      + child("scheduleFilePathValidationCheckBox").height, 1000,
                      "the path row and its check box show")
            compare(appconfig.schedulePath, weekPath)
        }

        function test_scheduleFileIsStoredOnceValid() {
            const other = manager.writeSchedule("other.tvscd", [])
            const field = child("schedulePathField")
            field.setPath(other)
            tryCompare(appconfig, "schedulePath", other)
            compare(child("schedulePathFieldCautionImage").visible, false)

            // A folder is no schedule file: the warning shows, the stored path stays.
            field.setPath("/usr")
            tryCompare(child("schedulePathFieldCautionImage"), "visible", true)
            settle()
            compare(appconfig.schedulePath, other)

            // Unchecked, the text is taken as it stands.
            click("scheduleFilePathValidationCheckBox")
            compare(appconfig.scheduleFilePathValidation, false)
            compare(child("schedulePathFieldCautionImage").visible, false)
            field.setPath("/usr")
            compare(appconfig.schedulePath, "/usr")
        }

        function test_fallbackOptionReachesTheConfiguration() {
            appconfig.useDefaultPathIfEmptySchedule = true
            click("useDefaultPathIfEmptyScheduleCheckBox")
            compare(appconfig.useDefaultPathIfEmptySchedule, false)
            click("useDefaultPathIfEmptyScheduleCheckBox")
            compare(appconfig.useDefaultPathIfEmptySchedule, true)
        }

        function viewHolidayEntry() {
            const checker = child("scheduleChecker")
            const selector = findChild(checker, "dateSelector")
            for (const [name, value] of [["yearItemComboBox", day(3).getFullYear()],
                                         ["monthItemComboBox", day(3).getMonth()],
                                         ["dayItemComboBox", day(3).getDate()]]) {
                const box = findChild(checker, name)
                tryVerify(() => box.indexOfValue(value) >= 0, 5000, name + " offers " + value)
                box.currentIndex = box.indexOfValue(value)
            }
            tryVerify(() => selector.selectedDate.getTime() === day(3).getTime(), 5000,
                      "selected " + selector.selectedDate)
            click("viewButton")
            tryVerify(() => checker.timeInfo !== null
                      && checker.timeInfo === checker.preservedTimeInfo, 2000)
            // Lets the result slide in before the next press.
            wait(400)
            return checker.timeInfo.url.viewType
        }

        function test_holidaySourceReachesTheViewer() {
            compare(viewHolidayEntry(), "Holiday")

            // The shared holiday file of this system names no holidays.
            click("holidayInCommonFileRadiaButton")
            compare(appconfig.holidayInSchedule, false)
            compare(child("holidayInScheduleRadioButton").checked, false)
            compare(viewHolidayEntry(), "Default")

            click("holidayInScheduleRadioButton")
            compare(appconfig.holidayInSchedule, true)
            compare(viewHolidayEntry(), "Holiday")
        }

        function test_missingSchedulerIsReported() {
            const message = child("schedulerNotFoundMessageArea")
            manager.setProgramFolders(Qt.resolvedUrl(".").toString().replace(/^file:\/\//, ""))
            click("launchSchedulerButton")
            tryCompare(message, "isShown", true, 5000)
            tryVerify(() => message.height > 0, 1000, "the message opens")

            manager.setProgramFolders(
                Qt.resolvedUrl("../config/launch-standins").toString().replace(/^file:\/\//, ""))
            click("launchSchedulerButton")
            tryCompare(message, "isShown", false, 5000)
            tryCompare(message, "height", 0, 1000)
            manager.setProgramFolders("")
        }

        function test_noteLinksTheManualInTheThemeColour() {
            const note = child("usingScheduleDescLabel")
            verify(note.text.indexOf("<a href=\"" + appconfig.manualUrl + "\"") >= 0, note.text)
            verify(note.text.indexOf("color:" + note.linkColor + ";") >= 0, note.text)
        }
    }
}
