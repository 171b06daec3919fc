import QtQuick
import QtQuick.Controls

// A button of the top bar: its tooltip shows after a second of hovering.
Button {
    hoverEnabled: true
    ToolTip.visible: hovered
    ToolTip.delay: 1000
    ToolTip.timeout: 5000
}
