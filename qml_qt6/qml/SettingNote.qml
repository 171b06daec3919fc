import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// A small explaining line under a setting, set in by two indent units; no focus stop. It wraps
// at its maximum width: a page bounds it to the pane where rows of controls make it wider.
RowLayout {
    id: note

    property alias text: label.text
    property real indent: 0

    spacing: 0
    Layout.fillWidth: true

    Item {
        Layout.preferredWidth: 2 * note.indent
    }

    Label {
        id: label
        Layout.fillWidth: true
        font.pointSize: Utils.getFontPointSizeSmall()
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }
}
