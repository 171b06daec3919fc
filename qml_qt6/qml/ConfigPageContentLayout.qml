import QtQuick
import QtQuick.Layouts

// The root of every settings page's content: a column under its frame's title line.
ColumnLayout {
    id: configPageContentLayout

    anchors.top: configPageTitleLine.bottom
    anchors.topMargin: 10
    anchors.left: parent.left
    width: configPageFlickable.width - 20
}
