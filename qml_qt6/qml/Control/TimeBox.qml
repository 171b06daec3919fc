import QtQuick
import QtQuick.Controls.Universal

// A time of day as hour, colon and two-digit minute, typed or stepped, between `minTime`
// and `maxTime` ("24:00" by default). The minimum limits only stepping down; the maximum
// limits typing as well as stepping.
Item {
    id: control

    property int hour: 0
    property int minute: 0
    property real timeMinutes: 0
    property string minTime: "00:00"
    property string maxTime: "24:00"
    property real minTimeMinutes: 0
    property real maxTimeMinutes: 1440
    property bool controlFocused: activeFocus || hourInput.activeFocus || colonLabel.activeFocus
                                  || minuteInput.activeFocus || upperButton.activeFocus
                                  || lowerButton.activeFocus
    property bool hovered: false
    property var lastFocusedItem: null
    property var inputItems: [hourInput, minuteInput]
    property var nextFocusItem: undefined
    property string itemControlType: ""
    property bool timeMinutesChanging: false
    property alias hourInputItem: hourInput
    property alias minuteInputItem: minuteInput

    signal undoKeyPressed()
    signal redoKeyPressed()
    signal hourInputActiveFocusChanged(bool focused)
    signal minuteInputActiveFocusChanged(bool focused)

    implicitHeight: 40
    implicitWidth: row.width + 4
    activeFocusOnTab: true

    function getMinHour() {
        return 0
    }

    function getMinMinute() {
        return 0
    }

    function getMaxHour() {
        return Math.floor(maxTimeMinutes / 60)
    }

    function getMaxMinute() {
        return 59
    }

    function getMinutesFromString(timeString) {
        const parts = String(timeString).split(":")
        const minutes = parts.length >= 2 ? parseInt(parts[1], 10) : 0
        return parseInt(parts[0], 10) * 60 + minutes
    }

    function fillWidth(num, fw, fc) {
        let text = String(num)
        while (text.length < fw)
            text = fc + text
        return text
    }

    // A field the user has emptied holds no number; the time keeps its last valid value.
    function valueOf(field) {
        const value = parseInt(field.text, 10)
        if (!isNaN(value))
            return value
        return field === hourInput ? hour : minute
    }

    function showTime(h, m) {
        hourInput.text = h
        minuteInput.text = fillWidth(m, 2, "0")
    }

    function correctMaxValue() {
        if (hour !== hourInput.maxValue)
            return false
        const excess = hour * 60 + minute - maxTimeMinutes
        if (excess <= 0)
            return false
        minute -= excess
        minuteInput.text = fillWidth(minute, 2, "0")
        return true
    }

    function keyPressedEventAction(event) {
        switch (event.key) {
        case Qt.Key_Up:
        case Qt.Key_Plus:
            upperButton.increase()
            event.accepted = true
            break
        case Qt.Key_Down:
        case Qt.Key_Minus:
            lowerButton.decrease()
            event.accepted = true
            break
        case Qt.Key_Delete:
        case Qt.Key_Backspace:
            clearActivatedTextInput()
            break
        }
    }

    function undoRedoKeyPressed(event) {
        if (event.key !== Qt.Key_Z || !(event.modifiers & Qt.ControlModifier))
            return false
        if (event.modifiers & Qt.ShiftModifier)
            redoKeyPressed()
        else
            undoKeyPressed()
        return true
    }

    function clearActivatedTextInput() {
        if (lastFocusedItem && !lastFocusedItem.activeFocus)
            lastFocusedItem.text = ""
    }

    function setFocusedItem(item) {
        item.selectAll()
        lastFocusedItem = item
        for (const other of inputItems) {
            if (other !== item)
                other.deselect()
        }
    }

    function handleKey(event) {
        if (undoRedoKeyPressed(event))
            event.accepted = true
        else
            keyPressedEventAction(event)
    }

    onHourChanged: {
        if (hour < hourInput.minValue) {
            hour = hourInput.minValue
            return
        }
        if (hour > hourInput.maxValue) {
            hour = hourInput.maxValue
            return
        }
        hourInput.text = hour
        correctMaxValue()
    }

    onMinuteChanged: {
        if (minute < minuteInput.minValue) {
            minute = minuteInput.minValue
            return
        }
        if (minute > minuteInput.maxValue) {
            minute = minuteInput.maxValue
            return
        }
        if (!correctMaxValue())
            minuteInput.text = fillWidth(minute, 2, "0")
    }

    onTimeMinutesChanged: {
        if (timeMinutesChanging || isNaN(timeMinutes))
            return
        timeMinutesChanging = true
        const h = Math.floor(timeMinutes / 60)
        showTime(h, Math.floor(timeMinutes - h * 60))
        timeMinutesChanging = false
    }

    // An unreadable bound keeps the last valid one.
    onMinTimeChanged: {
        const minutes = getMinutesFromString(minTime)
        if (!isNaN(minutes))
            minTimeMinutes = minutes
    }

    onMaxTimeChanged: {
        const minutes = getMinutesFromString(maxTime)
        if (!isNaN(minutes))
            maxTimeMinutes = minutes
    }

    onActiveFocusChanged: {
        if (activeFocus)
            hourInput.forceActiveFocus()
    }

    onControlFocusedChanged: {
        if (controlFocused)
            return
        for (const field of inputItems)
            field.deselect()
    }

    HoverHandler {
        onHoveredChanged: control.hovered = hovered
    }

    TapHandler {
        onTapped: control.forceActiveFocus()
    }

    Rectangle {
        id: frame
        objectName: "frame"

        property color frameColor: "gray"

        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 1
        border.color: frameColor

        states: [
            State {
                name: "focused"
                when: control.controlFocused
                PropertyChanges { target: frame; frameColor: control.Universal.accent }
            },
            State {
                name: "hovered"
                when: control.hovered && !control.controlFocused
                PropertyChanges { target: frame; frameColor: "white" }
            }
        ]

        Behavior on frameColor {
            ColorAnimation { duration: 50 }
        }
    }

    Component {
        id: cursorComponent

        Rectangle {
            id: cursorItem
            width: 2
            color: control.Universal.accent
            visible: false

            Timer {
                interval: 500
                repeat: true
                running: cursorItem.parent && cursorItem.parent.activeFocus
                onTriggered: cursorItem.visible = !cursorItem.visible
                onRunningChanged: cursorItem.visible = false
            }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        height: 24

        TextInput {
            id: hourInput

            readonly property int minValue: control.getMinHour()
            readonly property int maxValue: control.getMaxHour()
            readonly property string timeType: "hour"
            readonly property string itemType: "TimeInput"
            property bool canCopy: false
            property bool canCut: false
            property alias itemControlType: control.itemControlType

            width: 18
            height: row.height
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: control.Universal.foreground
            selectionColor: control.Universal.accent
            text: control.hour
            validator: IntValidator { bottom: hourInput.minValue; top: hourInput.maxValue }
            cursorDelegate: cursorComponent
            KeyNavigation.tab: minuteInput

            onTextChanged: {
                const value = parseInt(text, 10)
                if (!isNaN(value))
                    control.hour = value
            }
            onSelectedTextChanged: canCopy = canCut = selectedText.length > 0
            onActiveFocusChanged: {
                if (activeFocus)
                    control.setFocusedItem(hourInput)
                else if (text === "")
                    text = control.hour
                control.hourInputActiveFocusChanged(activeFocus)
            }
            Keys.onPressed: event => control.handleKey(event)
        }

        Label {
            id: colonLabel
            height: row.height
            verticalAlignment: Text.AlignVCenter
            text: ":"
        }

        TextInput {
            id: minuteInput

            readonly property int minValue: control.getMinMinute()
            readonly property int maxValue: control.getMaxMinute()
            readonly property string timeType: "minute"
            readonly property string itemType: "TimeInput"
            property bool canCopy: false
            property bool canCut: false
            property alias itemControlType: control.itemControlType

            width: 18
            height: row.height
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: control.Universal.foreground
            selectionColor: control.Universal.accent
            text: control.fillWidth(control.minute, 2, "0")
            validator: IntValidator { bottom: minuteInput.minValue; top: minuteInput.maxValue }
            cursorDelegate: cursorComponent
            KeyNavigation.backtab: hourInput
            KeyNavigation.tab: control.nextFocusItem ? control.nextFocusItem : null

            onTextChanged: {
                const value = parseInt(text, 10)
                if (!isNaN(value))
                    control.minute = value
            }
            onEditingFinished: text = control.fillWidth(control.valueOf(minuteInput), 2, "0")
            onSelectedTextChanged: canCopy = canCut = selectedText.length > 0
            onActiveFocusChanged: {
                if (activeFocus)
                    control.setFocusedItem(minuteInput)
                else if (text === "")
                    text = control.fillWidth(control.minute, 2, "0")
                control.minuteInputActiveFocusChanged(activeFocus)
            }
            Keys.onPressed: event => control.handleKey(event)
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            layoutDirection: Qt.RightToLeft

            ToolButton {
                id: upperButton
                objectName: "upperButton"

                function increase() {
                    if (!control.lastFocusedItem)
                        control.setFocusedItem(hourInput)
                    const item = control.lastFocusedItem
                    const num = control.valueOf(item) + 1
                    let h = control.hour
                    let m = control.minute
                    if (item === hourInput) {
                        h = num
                    } else {
                        m = num
                        if (m > minuteInput.maxValue) {
                            m = minuteInput.minValue
                            h = h + 1
                        }
                    }
                    if (h * 60 + m > control.maxTimeMinutes) {
                        h = Math.floor(control.maxTimeMinutes / 60)
                        m = control.maxTimeMinutes - h * 60
                    }
                    control.showTime(h, m)
                    item.selectAll()
                }

                width: 20
                height: 18
                padding: 0
                text: ">"
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                onClicked: increase()
                Keys.onPressed: event => control.keyPressedEventAction(event)
            }

            ToolButton {
                id: lowerButton
                objectName: "lowerButton"

                function decrease() {
                    if (!control.lastFocusedItem)
                        control.setFocusedItem(hourInput)
                    const item = control.lastFocusedItem
                    let num = control.valueOf(item) - 1
                    let h = control.hour
                    let m = control.minute
                    if (item === hourInput) {
                        h = Math.max(num, hourInput.minValue)
                    } else {
                        if (num < minuteInput.minValue) {
                            if (h * 60 + num < control.minTimeMinutes) {
                                num = minuteInput.minValue
                            } else {
                                num = minuteInput.maxValue
                                h = Math.max(h - 1, 0)
                            }
                        }
                        m = num
                    }
                    if (h * 60 + m < control.minTimeMinutes) {
                        h = Math.floor(control.minTimeMinutes / 60)
                        m = control.minTimeMinutes - h * 60
                    }
                    control.showTime(h, m)
                    item.selectAll()
                }

                width: 20
                height: 18
                padding: 0
                text: "<"
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                onClicked: decrease()
                Keys.onPressed: event => control.keyPressedEventAction(event)
            }
        }
    }
}
