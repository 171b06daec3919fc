import QtQuick
import QtTest

// The date names as QML receives them: arrays of name/value objects that stay alive until
// they are handed back, whatever the garbage collector does meanwhile.
TestCase {
    name: "LocaleDateNames"

    function cleanup() {
        testHelper.setDefaultLocale("en_US")
    }

    function test_namesReachQmlAsArrays() {
        testHelper.setDefaultLocale("ja_JP")
        const years = configManager.yearFullNames(new Date(2025, 2, 1, 12), new Date(2027, 0, 31, 12))
        compare(years.length, 3)
        gc()
        wait(0)
        compare(years[0].name, "2025年")
        compare(years[2].value, 2027)
        const days = configManager.dayOfMonthFullNames(new Date(2024, 1, 10, 12))
        compare(days.length, 29)
        compare(days[28].name, "29日")
        configManager.removeAll(years)
        configManager.removeAll(days)
        gc()
        wait(0)
    }

    function test_order() {
        testHelper.setDefaultLocale("de_DE")
        compare(configManager.datePartsOrder(), ["D", "M", "Y"])
        compare(configManager.monthFullNames()[2], "März")
    }
}
