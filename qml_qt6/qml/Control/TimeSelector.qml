import QtQuick
import QtQuick.Controls.Universal
import QtQuick.Layouts

// A time of day to the minute from an hour box and a minute box; starts at the current time.
Item {
    id: control

    property int hour: hourComboBox.currentValue ?? 0
    property int minute: minuteComboBox.currentValue ?? 0
    property var hourModel: twoDigitEntries(24)
    property var minuteModel: twoDigitEntries(60)
    property real timeMinutes: 0

    implicitWidth: mainContent.width
    implicitHeight: childrenRect.height

    function twoDigitEntries(count) {
        const entries = []
        for (let i = 0; i < count; ++i)
            entries.push({ text: (i < 10 ? "0" : "") + i, value: i })
        return entries
    }

    function setToCurrentTime() {
        setTime(new Date())
    }

    function setTime(dateTime) {
        hourComboBox.currentIndex = hourComboBox.indexOfValue(dateTime.getHours())
        minuteComboBox.currentIndex = minuteComboBox.indexOfValue(dateTime.getMinutes())
    }

    function updateMinutes() {
        timeMinutes = hourComboBox.currentValue * 60 + minuteComboBox.currentValue
    }

    Component.onCompleted: setTime(new Date())

    GridLayout {
        id: mainContent
        rows: 2
        columns: 3
        columnSpacing: 2

        Label {
            Layout.row: 0
            Layout.column: 0
            Layout.columnSpan: 2
            text: qsTr("Hour")
        }
        Label {
            Layout.row: 0
            Layout.column: 2
            text: qsTr("Minute")
        }
        CComboBox {
            id: hourComboBox
            objectName: "hourComboBox"
            Layout.row: 1
            Layout.column: 0
            implicitWidth: 64
            model: control.hourModel
            textRole: "text"
            valueRole: "value"
            onCurrentValueChanged: control.updateMinutes()
        }
        Label {
            Layout.row: 1
            Layout.column: 1
            Layout.alignment: Qt.AlignVCenter
            text: ":"
        }
        CComboBox {
            id: minuteComboBox
            objectName: "minuteComboBox"
            Layout.row: 1
            Layout.column: 2
            implicitWidth: 64
            model: control.minuteModel
            textRole: "text"
            valueRole: "value"
            onCurrentValueChanged: control.updateMinutes()
        }
    }
}
