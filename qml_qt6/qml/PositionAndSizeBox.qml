import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Position and size of one window, edited by hand.
ColumnLayout {
    id: itemRoot

    property bool openWindowButtonEnabled: true
    property var target: null
    property bool fillWidth: false
    property var keyNavigationPrev: null
    property var keyNavigationNext: null
    property alias firstItem: moveMenuButton
    property alias lastItem: moveToBottomRightButton

    function onBackgroundPressed() {
    }

    Button {
        id: moveMenuButton
    }
    Button {
        id: moveToBottomRightButton
    }
}
