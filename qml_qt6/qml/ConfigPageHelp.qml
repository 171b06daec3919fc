import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// Opens the manual of this version in the user's browser.
ConfigPageContentLayout {
    id: configPageHelpLayout

    Label {
        id: helpText
        Layout.fillWidth: true
        text: qsTr("You can see the manual using your browser via the Internet.")
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Button {
        id: openManualButton
        objectName: "openManualButton"
        text: qsTr("Open the manual with a browser")
        focusPolicy: Qt.StrongFocus
        onClicked: Qt.openUrlExternally(appconfig.manualUrl)
    }

    Connections {
        target: configPageFlickable

        function onConfigPageShown() {
            openManualButton.forceActiveFocus()
        }
    }
}
