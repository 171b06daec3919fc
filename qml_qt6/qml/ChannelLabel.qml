import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The caption of a colour channel, right-aligned against its slider.
Label {
    Layout.fillWidth: true
    horizontalAlignment: Text.AlignRight
}
