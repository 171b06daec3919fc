import QtQuick
import QtQuick.Controls
import Tessaview

// One settings page in its frame, with the ids of the panel and the scene that pages reach:
// configPageContainer, colorPickerCommon, configPageToolLayer, settingsTitle, rootWindow,
// rootPane.
Pane {
    id: rootPane

    property alias contentPage: frame.contentPage
    property alias frame: frame
    property alias colorPicker: colorPickerCommon

    width: 800
    height: 600
    padding: 0

    Item {
        id: rootWindow
        width: 640
        height: 480
    }

    Label {
        id: settingsTitle
        visible: false
        text: "Settings"
        font.bold: true
        font.pixelSize: 21
    }

    Item {
        id: categoryListView
        property real limitOneWidth: 0
    }

    Item {
        id: configPageContainer
        objectName: "configPageContainer"
        anchors.fill: parent

        signal containerPressed()

        ConfigPage {
            id: frame
            width: parent.width
            height: parent.height
        }

        Item {
            id: configPageToolLayer
            anchors.fill: parent
        }
    }

    ColorPicker {
        id: colorPickerCommon
        objectName: "colorPickerCommon"
        x: parent.width - width
        visible: false
    }
}
