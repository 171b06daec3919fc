import QtQuick
import QtTest
import "../config"

PanelScene {
    id: scene

    TestCase {
        name: "AboutPage"
        when: windowShown

        function child(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function initTestCase() {
            // No licence folder: the viewer opens on an empty text.
            manager.setLicenseFolder("/nonexistent")
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            scene.panel.changePageToAbout()
            tryCompare(child("configPageAbout"), "opacity", 1)
        }

        function test_showsNameVersionAndNotices() {
            compare(child("appNameLabel").text, "App Name: Tessaview")
            compare(child("versionLabel").text, "Version: 3.0.0.0")
            compare(child("copyrightLabel").text,
                    "Copyright (C) Morlande Inc. All rights reserved.")
            compare(child("shortLicenseText").text,
                    "Tessaview version 3.0.0.0\nCopyright (C) Morlande Inc. All rights reserved.\n"
                    + "This program uses the Qt framework under the GNU Lesser General Public "
                    + "License version 3, and further libraries whose notices follow.")
            compare(child("seeSoftwareLicenseButton").text, "See Software License...")
        }

        function test_shortLicenceIsReadOnlyAndSkippedByTab() {
            const shortLicence = child("shortLicenseText")
            verify(shortLicence.readOnly)
            mouseClick(shortLicence)
            verify(!shortLicence.activeFocus)
            child("seeSoftwareLicenseButton").forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(!shortLicence.activeFocus)
        }

        function test_keyboardOpensTheLicences() {
            scene.panel.changePageToBasic()
            scene.panel.changePageToAbout()
            const button = child("seeSoftwareLicenseButton")
            tryVerify(() => button.activeFocus)
            keyClick(Qt.Key_Space)
            const view = child("licenseView")
            tryCompare(view, "opacity", 1)
            tryCompare(child("waitingCover"), "stateVisible", false, 3000)
            mouseClick(child("closeButton"))
            tryCompare(view, "visible", false)
        }
    }
}
