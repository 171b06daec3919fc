import QtQuick
import QtQuick.Controls.Universal
import QtQuick.Layouts

// A calendar date from year, month and day boxes, laid out in the locale's order and
// limited to `fromDate` .. `toDate`. Each box is as wide as its widest entry.
Item {
    id: control

    property date fromDate: {
        const date = new Date()
        date.setFullYear(date.getFullYear() - 1)
        return date
    }
    property date toDate: {
        const date = new Date()
        date.setFullYear(date.getFullYear() + 1)
        return date
    }
    property var datePartsOrder: typeof configManager !== "undefined" && configManager
                                 ? configManager.datePartsOrder() : null
    property date defaultDate: new Date()
    property var yearModel: [{ name: 2006, value: 2006 }]
    property var monthModel: [{ name: 7, value: 7 }]
    property var dayModel: [{ name: 10, value: 10 }]
    property int currentYearIndex: -1
    property int currentMonthIndex: -1
    property int currentDayIndex: -1
    property date selectedDate: new Date(yearItemComboBox.currentValue, monthItemComboBox.currentValue,
                                         dayItemComboBox.currentValue)
    property bool yearIndexChanging: false
    property bool monthIndexChanging: false
    // The three boxes share one style, so the year box speaks for all.
    readonly property real boxChromeWidth: {
        const box = yearItemComboBox
        const field = box.contentItem
        return box.leftPadding + box.rightPadding
                + (field ? field.leftPadding + field.rightPadding : 0)
    }

    onBoxChromeWidthChanged: fitBoxes()

    implicitWidth: dateArea.width
    implicitHeight: childrenRect.height

    function columnOf(part, fallback) {
        return datePartsOrder ? datePartsOrder.indexOf(part) : fallback
    }

    function setToCurrentDate() {
        defaultDate = new Date()
        selectDefaultDate()
    }

    function selectDefaultDate() {
        Qt.callLater(() => {
            Qt.callLater(() => yearItemComboBox.currentIndex = getIndexFromModel(yearModel, defaultDate.getFullYear()))
            Qt.callLater(() => monthItemComboBox.currentIndex = getIndexFromModel(monthModel, defaultDate.getMonth()))
            Qt.callLater(() => dayItemComboBox.currentIndex = getIndexFromModel(dayModel, defaultDate.getDate()))
        })
    }

    // The names are copied and the native objects handed back at once: they are ours to free.
    function copyNames(names) {
        const model = []
        for (let i = 0; i < names.length; ++i)
            model.push({ name: names[i].name, value: names[i].value })
        configManager.removeAll(names)
        return model
    }

    // The entry with the remembered value, else the nearer end of the new list.
    function reselect(box, model, remembered) {
        let index = getIndexFromModel(model, remembered)
        if (index < 0)
            index = remembered > model[model.length - 1].value ? model.length - 1 : 0
        box.currentIndex = index
    }

    function assignYearModel() {
        yearModel = copyNames(configManager.yearFullNames(fromDate, toDate))
        Qt.callLater(assignMonthModel)
    }

    function assignMonthModel() {
        const remembered = monthItemComboBox.currentValue
        const names = configManager.monthFullNames()
        let first = 0
        let last = 11
        if (yearItemComboBox.currentIndex >= 0) {
            const year = yearItemComboBox.currentValue
            if (year === fromDate.getFullYear())
                first = fromDate.getMonth()
            if (year === toDate.getFullYear())
                last = toDate.getMonth()
        }
        const model = []
        for (let month = first; month <= last; ++month)
            model.push({ name: names[month], value: month })
        monthModel = model
        if (model.length > 0)
            reselect(monthItemComboBox, model, remembered)
        Qt.callLater(assignDayModel)
    }

    function assignDayModel() {
        if (currentYearIndex < 0 || currentMonthIndex < 0 || yearModel.length === 0
                || monthModel.length === 0)
            return
        const remembered = dayItemComboBox.currentValue
        const year = yearModel[currentYearIndex].value
        const month = monthModel[currentMonthIndex].value
        // Noon, so that no time zone moves the first of the month into another month.
        const days = copyNames(configManager.dayOfMonthFullNames(new Date(year, month, 1, 12)))
        let first = 1
        let last = days.length
        if (year === fromDate.getFullYear() && month === fromDate.getMonth())
            first = fromDate.getDate()
        if (year === toDate.getFullYear() && month === toDate.getMonth())
            last = toDate.getDate()
        const model = days.filter(day => day.value >= first && day.value <= last)
        dayModel = model
        if (model.length > 0)
            reselect(dayItemComboBox, model, remembered)
    }

    // Again whenever the font or the style's padding changes: a selector made while hidden
    // is measured without the drop-down indicator and before its final font arrives.
    function fitBoxes() {
        yearItemComboBox.implicitWidth = getWidth(boxMetrics, yearItemComboBox.model)
        monthItemComboBox.implicitWidth = getWidth(boxMetrics, monthItemComboBox.model)
        dayItemComboBox.implicitWidth = Math.max(64, getWidth(boxMetrics, dayItemComboBox.model))
    }

    // The widest name and the room the box's padding and drop-down indicator take beside it.
    function getWidth(metrics, model) {
        let widest = 0
        for (let i = 0; i < model.length; ++i) {
            metrics.text = model[i].name
            widest = Math.max(widest, metrics.advanceWidth)
        }
        return Math.ceil(widest) + boxChromeWidth
    }

    function getIndexFromModel(model, value) {
        if (!model)
            return -1
        for (let i = 0; i < model.length; ++i) {
            if (model[i].value === value)
                return i
        }
        return -1
    }

    onCurrentYearIndexChanged: {
        if (yearIndexChanging)
            return
        yearIndexChanging = true
        Qt.callLater(assignMonthModel)
        yearIndexChanging = false
    }

    onCurrentMonthIndexChanged: {
        if (monthIndexChanging)
            return
        monthIndexChanging = true
        Qt.callLater(assignDayModel)
        monthIndexChanging = false
    }

    Component.onCompleted: {
        assignYearModel()
        selectDefaultDate()
    }

    // The boxes' own font: a label's may be smaller and would leave the year cut short.
    TextMetrics {
        id: boxMetrics
        font: yearItemComboBox.font
        onFontChanged: control.fitBoxes()
    }

    GridLayout {
        id: dateArea
        anchors.horizontalCenter: parent.horizontalCenter
        columnSpacing: 5

        Column {
            id: yearItem
            objectName: "yearItem"
            Layout.row: 0
            Layout.column: control.columnOf("Y", 0)
            spacing: 5

            Label {
                id: yearItemLabel
                text: qsTr("Year")
            }
            CComboBox {
                id: yearItemComboBox
                objectName: "yearItemComboBox"
                model: control.yearModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentYearIndex = currentIndex
                onModelChanged: control.fitBoxes()
            }
        }

        Column {
            id: monthItem
            objectName: "monthItem"
            Layout.row: 0
            Layout.column: control.columnOf("M", 1)
            spacing: 5

            Label {
                id: monthItemLabel
                text: qsTr("Month")
            }
            CComboBox {
                id: monthItemComboBox
                objectName: "monthItemComboBox"
                model: control.monthModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentMonthIndex = currentIndex
                onModelChanged: control.fitBoxes()
            }
        }

        Column {
            id: dayItem
            objectName: "dayItem"
            Layout.row: 0
            Layout.column: control.columnOf("D", 2)
            spacing: 5

            Label {
                id: dayItemLabel
                text: qsTr("Day")
            }
            CComboBox {
                id: dayItemComboBox
                objectName: "dayItemComboBox"
                model: control.dayModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentDayIndex = currentIndex
                onModelChanged: control.fitBoxes()
            }
        }
    }
}
