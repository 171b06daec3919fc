import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal

// One entry per monitor; choosing one moves a player window there: this process's own
// window when windowId is empty, else that sub window through the window manager.
Menu {
    id: displayShiftContext

    property string windowId: ""
    // Desktop rectangle of the window the menu is about; the monitor holding its centre is
    // "This Monitor". A point on a shared border belongs to the monitor right of or below it.
    property rect windowRect: Qt.rect(0, 0, 0, 0)
    readonly property point windowCentre: Qt.point(windowRect.x + windowRect.width / 2,
                                                   windowRect.y + windowRect.height / 2)

    function holdsWindowCentre(geometry) {
        if (windowRect.width <= 0 || windowRect.height <= 0)
            return false
        return windowCentre.x >= geometry.x && windowCentre.x < geometry.x + geometry.width
                && windowCentre.y >= geometry.y && windowCentre.y < geometry.y + geometry.height
    }

    title: qsTr("Move to Monitor")

    Repeater {
        model: screenItemModel

        MenuItem {
            required property var geometry
            required property string name

            readonly property rect monitorRect: geometry ? geometry : Qt.rect(0, 0, 0, 0)

            function getGeometryText() {
                return " (" + monitorRect.x + ", " + monitorRect.y + ") (" + monitorRect.width
                        + "x" + monitorRect.height + ")"
            }

            text: (displayShiftContext.holdsWindowCentre(monitorRect) ? qsTr("This Monitor") : name)
                  + "\n" + getGeometryText()
            onTriggered: {
                const pos = Qt.point(monitorRect.x, monitorRect.y)
                if (displayShiftContext.windowId.length > 0)
                    windowManager.moveToScreen(pos, displayShiftContext.windowId)
                else
                    manager.moveToScreen(pos)
            }
        }
    }
}
