import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// Starts the companion programs: the process monitor and the schedule editor.
ConfigPageContentLayout {
    id: configPageToolsLayout

    Label {
        id: subtitleText
        Layout.fillWidth: true
        text: qsTr("You can launch tools that work with Tessaview.")
        font.pointSize: Utils.getFontPointSize()
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Item {
        implicitWidth: controlLeftSpace
        implicitHeight: implicitWidth
    }

    Button {
        id: openProcMonButton
        objectName: "openProcMonButton"
        text: qsTr("Tessaview Process Monitor")
        icon.source: "qrc:/images/app_procmon_icon.svg"
        icon.width: 32
        icon.height: 32
        icon.color: "transparent"
        focusPolicy: Qt.StrongFocus
        // Failures reach the user through the manager's message box.
        onClicked: {
            enabled = false
            manager.openProcMon()
            enabled = true
        }
    }

    Label {
        id: procMonLabel
        Layout.fillWidth: true
        text: qsTr("\"Tessaview Process Monitor\" can monitor the running of Tessaview and automatically start it if it is stopped.")
        font.pointSize: Utils.getFontPointSizeSmall()
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Item {
        implicitWidth: controlLeftSpace
        implicitHeight: implicitWidth
    }

    GridLayout {
        id: schedulerGrid
        objectName: "schedulerGrid"
        Layout.fillWidth: true
        columns: 2
        rows: 2

        Button {
            id: openSchudulerButton
            objectName: "openSchudulerButton"
            Layout.row: 0
            Layout.column: 0
            text: qsTr("Tessaview Scheduler")
            icon.source: "qrc:/images/app_scheduler_icon.svg"
            icon.width: 32
            icon.height: 32
            icon.color: "transparent"
            focusPolicy: Qt.StrongFocus
            onClicked: {
                schedulerNotFoundLabelArea.isShown = false
                manager.openScheduler()
            }
        }

        MessageWithAnimationItem {
            id: schedulerNotFoundLabelArea
            objectName: "schedulerNotFoundLabelArea"

            function isNextRow() {
                return parent.width < 500
            }

            Layout.row: isNextRow() ? 1 : 0
            Layout.column: isNextRow() ? 0 : 1
            Layout.fillWidth: true
            clip: true
            message: qsTr("Tessaview Scheduler not found. Please check if it is installed.")
        }
    }

    Label {
        id: schedulerLabel
        Layout.fillWidth: true
        text: qsTr("Tessaview Scheduler lets you create and edit schedules (requires separate installation).")
        font.pointSize: Utils.getFontPointSizeSmall()
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    ToolButton {
        id: toolButton
        objectName: "clearClipboardButton"
        text: qsTr("Clear Clipboard")
        hoverEnabled: true
        opacity: 0
        states: State {
            name: "hovered"
            when: toolButton.hovered
            PropertyChanges { target: toolButton; opacity: 1 }
        }
        Behavior on opacity {
            NumberAnimation { duration: 120 }
        }
        onClicked: configManager.clearClipboard()
    }

    Connections {
        target: configPageFlickable

        function onConfigPageShown() {
            openProcMonButton.forceActiveFocus()
        }
    }

    Connections {
        target: manager

        function onOpenSchedulerFailed() {
            schedulerNotFoundLabelArea.isShown = true
        }

        function onOpenSchedulerSucceeded() {
            schedulerNotFoundLabelArea.isShown = false
        }
    }
}
