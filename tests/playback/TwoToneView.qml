import QtQuick

// A media view stand-in: its first half (left, or top when vertical) in one colour and the
// second half in another, so that a moved picture can be told from an unmoved one.
Rectangle {
    property bool vertical: false
    property color secondColor: "black"

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Rectangle {
        x: parent.vertical ? 0 : parent.width / 2
        y: parent.vertical ? parent.height / 2 : 0
        width: parent.vertical ? parent.width : parent.width / 2
        height: parent.vertical ? parent.height / 2 : parent.height
        color: parent.secondColor
    }
}
