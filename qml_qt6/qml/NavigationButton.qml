import QtQuick
import QtQuick.Controls

// A button of the navigation box: a symbol drawn over the style's plain button.
Button {
    id: button

    property alias source: symbol.source

    signal activated

    Image {
        id: symbol
        width: button.width * 0.9
        height: button.height * 0.9
        anchors.centerIn: parent
        sourceSize: Qt.size(width, height)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.activated()
    }
}
