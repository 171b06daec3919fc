import QtQuick

// What the configured schedule plays at a chosen moment.
Rectangle {
    id: itemRoot

    property var preservedTimeInfo: null
    property var timeInfo: null
    property var timeInfoModel: null

    color: "transparent"
    implicitHeight: 0
}
