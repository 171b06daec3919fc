import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

// The program's name, version and rights, a short licence statement and the way to the full
// licence texts.
ConfigPageContentLayout {
    id: configPageAboutLayout

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 5

        Label {
            id: appNameLabel
            objectName: "appNameLabel"
            text: qsTr("App Name: ") + versionInfo.productNameShort
        }

        Label {
            id: versionLabel
            objectName: "versionLabel"
            text: qsTr("Version: ") + versionInfo.productVersion
        }

        Label {
            id: copyrightLabel
            objectName: "copyrightLabel"
            Layout.topMargin: 16
            Layout.fillWidth: true
            // A translation may word the rights notice in its own language.
            text: qsTr(versionInfo.copyright)
            wrapMode: Text.WordWrap
        }

        Item {
            implicitWidth: controlLeftSpace
            implicitHeight: implicitWidth
        }

        TextArea {
            id: shortLicenseText
            objectName: "shortLicenseText"
            Layout.fillWidth: true
            text: typeof manager !== "undefined" && manager ? manager.getShortLicense() : ""
            font.pointSize: Utils.getFontPointSizeSmall()
            color: Utils.getThemeForegroundColor()
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            readOnly: true
            activeFocusOnPress: false
            activeFocusOnTab: false
        }

        RowLayout {
            Layout.fillWidth: true

            Button {
                id: seeSoftwareLicenseButton
                objectName: "seeSoftwareLicenseButton"
                Layout.fillWidth: true
                text: qsTr("See Software License...")
                onClicked: licenseView.show()
            }
        }
    }

    Connections {
        target: configPageFlickable

        function onConfigPageShown() {
            seeSoftwareLicenseButton.forceActiveFocus()
        }
    }
}
