import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// What the configured schedule plays at a chosen moment: the user picks a date and a time,
// presses View, and the content entry, the trigger of that minute or the look-up's error slides
// in. The answer's texts are rich text with the schedule's own texts already escaped.
Rectangle {
    id: itemRoot

    property var preservedTimeInfo: null
    property var timeInfo: null
    property var timeInfoModel: null

    readonly property var entryLabels: [
        { key: "viewType", label: qsTr("View Type") },
        { key: "scheduleType", label: qsTr("Schedule Type") },
        { key: "date", label: qsTr("Date") },
        { key: "dayOfWeek", label: qsTr("Day of Week") },
        { key: "timeRangeText", label: qsTr("Time") },
        { key: "name", label: qsTr("Name") },
        { key: "url", label: qsTr("Folder") },
        { key: "executableInfo", label: qsTr("Property") }
    ]
    readonly property var programLabels: [
        { key: "typeString", label: qsTr("Type") },
        { key: "name", label: qsTr("Name") },
        { key: "path", label: qsTr("Path") },
        { key: "arguments", label: qsTr("Arguments") },
        { key: "workingDirectory", label: qsTr("Working Directory") },
        { key: "description", label: qsTr("Description") }
    ]

    color: "transparent"
    implicitHeight: noteLabel.height + getTopBottomMargin(noteLabel)
                    + specifyArea.height + getTopBottomMargin(specifyArea)
                    + viewButton.height + getTopBottomMargin(viewButton)
                    + infoLabelArea.height + getTopBottomMargin(infoLabelArea)

    function checkSchedule() {
        preservedTimeInfo = configManager.getScheduleInfo(getDateTime())
        if (!timeInfoTextAnimation.running)
            timeInfoTextAnimation.start()
    }

    function getDateTime() {
        const day = dateSelector.selectedDate
        return new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                        timeSelector.hour, timeSelector.minute, 0, 0)
    }

    function applyTimeInfo() {
        timeInfo = preservedTimeInfo
        const rows = []
        if (timeInfo && timeInfo.error !== undefined) {
            rows.push(row(qsTr("An error occurred"), timeInfo.error, "", false, true))
        } else if (timeInfo) {
            if (timeInfo.url !== undefined)
                appendEntryRows(rows, timeInfo.url)
            if (timeInfo.trigger !== undefined && timeInfo.trigger.isValid !== undefined) {
                rows.push(row(qsTr("Trigger"), "", "", true, false))
                appendEntryRows(rows, timeInfo.trigger)
            }
        }
        timeInfoModel = rows
    }

    function row(name, value, toolTip, isLabel, isError) {
        return { name: name, value: value, toolTip: toolTip, isLabel: isLabel, isError: isError }
    }

    function appendEntryRows(rows, entry) {
        for (const item of entryLabels) {
            if (entry[item.key] === undefined)
                continue
            const value = item.key === "executableInfo" ? programsText(entry.executableInfo)
                                                         : entry[item.key]
            const toolTip = entry[item.key + "ToolTip"] ?? ""
            rows.push(row(item.label, value, toolTip, false, false))
        }
    }

    function programsText(programs) {
        let text = ""
        for (let i = 0; i < programs.length; ++i) {
            if (text !== "")
                text += "<br>\n"
            text += "<strong>" + (i + 1) + " ... </strong>" + executableInfoToString(programs[i])
                    + "<br>\n"
        }
        return text
    }

    function executableInfoToString(info) {
        const pieces = []
        for (const item of programLabels) {
            if (info[item.key] !== undefined)
                pieces.push("《" + item.label + "》 " + info[item.key])
        }
        return pieces.join(" | ")
    }

    function getTopBottomMargin(item) {
        return (item.anchors.topMargin ?? 0) + (item.anchors.bottomMargin ?? 0)
    }

    Label {
        id: noteLabel
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        wrapMode: Text.WordWrap
        text: qsTr("You can view the schedule stored in the schedule file that is set to run at the specified date and time.")
    }

    Flow {
        id: specifyArea
        anchors.top: noteLabel.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        spacing: 5

        DateSelector {
            id: dateSelector
            objectName: "dateSelector"
        }

        Column {
            spacing: 0

            TimeSelector {
                id: timeSelector
                objectName: "timeSelector"
            }
            Item {
                id: maxHeightItem
                width: 1
                height: 1
            }
        }

        // The buttons line up with the bottom of the time selector, or take their own height
        // where they start a line of their own.
        Item {
            id: nowButtonHolder
            readonly property bool startsLine: x === 0 && y > maxHeightItem.y
            width: nowButton.width
            height: startsLine ? nowButton.height : maxHeightItem.y

            ToolButton {
                id: nowButton
                objectName: "nowButton"
                anchors.bottom: parent.bottom
                height: viewButton.height
                width: height
                icon.source: "qrc:/images/now.svg"
                icon.width: 16
                icon.height: 16
                ToolTip.text: qsTr("Set to current time")
                ToolTip.visible: hovered
                ToolTip.delay: 1000
                ToolTip.timeout: 5000
                onClicked: {
                    dateSelector.setToCurrentDate()
                    timeSelector.setToCurrentTime()
                }
            }
        }

        Item {
            id: viewButtonHolder
            readonly property bool startsLine: x === 0 && y > maxHeightItem.y
            width: viewButton.width
            height: startsLine || nowButtonHolder.x === 0 ? viewButton.height : maxHeightItem.y

            Button {
                id: viewButton
                objectName: "viewButton"
                anchors.bottom: parent.bottom
                width: Math.max(100, implicitWidth)
                text: qsTr("View")
                KeyNavigation.backtab: timeSelector
                ToolTip.text: qsTr("Shows schedules set to run at the specified date and time")
                ToolTip.visible: hovered
                ToolTip.delay: 1000
                ToolTip.timeout: 5000
                onClicked: itemRoot.checkSchedule()
            }
        }
    }

    Rectangle {
        id: infoLabelArea
        anchors.top: specifyArea.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        height: infoLabelItem.height
        color: "transparent"
        clip: true

        Item {
            id: infoLabelItem
            width: parent.width
            height: gridLayout.y + gridLayout.height
            transform: Translate {
                id: infoLabelScrollViewTranslate
            }

            Label {
                id: dateTimeLabel
                objectName: "dateTimeLabel"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: itemRoot.timeInfo ? itemRoot.timeInfo.dateTimeString : ""
            }

            GridLayout {
                id: gridLayout
                objectName: "gridLayout"
                anchors.top: dateTimeLabel.bottom
                anchors.topMargin: 5
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: parent.right
                columns: 3
                rowSpacing: 2
                columnSpacing: 0

                Repeater {
                    model: itemRoot.timeInfoModel

                    Label {
                        id: firstCellLabel
                        objectName: "firstCellLabel"
                        Layout.row: index
                        Layout.column: 0
                        Layout.columnSpan: modelData.isLabel ? 2 : 1
                        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        Layout.fillHeight: true
                        padding: 3
                        verticalAlignment: Text.AlignTop
                        text: modelData.name

                        Rectangle {
                            z: -1
                            visible: !modelData.isLabel
                            radius: 3
                            width: {
                                const spacer = spacerRepeater.count > index
                                               ? spacerRepeater.itemAt(index) : null
                                return spacer ? spacer.x - firstCellLabel.x : firstCellLabel.width
                            }
                            height: parent.height
                            property color tone: !modelData.isError ? firstCellLabel.color
                                                 : Utils.isDarkTheme ? "orangered" : "orange"
                            property real alphaFactor: !modelData.isError ? 0.1
                                                       : Utils.isDarkTheme ? 0.6 : 0.5
                            color: Qt.rgba(tone.r, tone.g, tone.b, tone.a * alphaFactor)
                        }
                        Rectangle {
                            visible: modelData.isLabel
                            width: gridLayout.width
                            height: 1
                            color: "gray"
                        }
                    }
                }

                Repeater {
                    id: spacerRepeater
                    model: itemRoot.timeInfoModel

                    Item {
                        objectName: "dummySepalator"
                        Layout.row: index
                        Layout.column: 1
                        visible: !modelData.isLabel
                        implicitWidth: 1
                        implicitHeight: 1
                    }
                }

                Repeater {
                    model: itemRoot.timeInfoModel

                    Label {
                        objectName: "secondCellLabel"
                        Layout.row: index
                        Layout.column: 2
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        padding: 3
                        leftPadding: 5
                        wrapMode: Text.Wrap
                        textFormat: Text.RichText
                        font.italic: modelData.toolTip !== ""
                        text: modelData.value
                              + (modelData.toolTip !== "" ? " (" + modelData.toolTip + ")" : "")
                    }
                }
            }
        }
    }

    SequentialAnimation {
        id: timeInfoTextAnimation

        NumberAnimation {
            target: infoLabelScrollViewTranslate
            property: "x"
            from: 0
            to: -infoLabelArea.width
            duration: itemRoot.timeInfoModel !== null ? 200 : 1
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: itemRoot.applyTimeInfo()
        }
        NumberAnimation {
            target: infoLabelScrollViewTranslate
            property: "x"
            from: -infoLabelArea.width
            to: 0
            duration: 300
            easing.type: Easing.InQuad
        }
    }
}
