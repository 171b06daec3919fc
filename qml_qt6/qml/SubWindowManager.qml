import QtQuick
import QtQuick.Layouts

// The sub windows of this main window, one card each.
Rectangle {
    id: subMgrPane

    property var marker: null
    property bool expanded: marker ? marker.expanded : false

    signal containerPressed

    function onBackgroundPressed() {
        containerPressed();
    }

    color: "transparent"
    Layout.leftMargin: controlLeftSpace
    Layout.fillWidth: true
    implicitHeight: childrenRect.height
    opacity: expanded ? 1 : 0
    visible: opacity > 0
}
