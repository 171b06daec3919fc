import QtQuick
import QtQuick.Controls
import QtTest
import "../config"

PanelScene {
    id: scene

    TestCase {
        id: test
        name: "LicenseView"
        when: windowShown

        // The own licence, then the notices that can be read: LICENSE_ICU is a folder there.
        readonly property string ownLicence: "Own licence.\n"
        readonly property string notices: "Coverage notice.\n"
            + "\n\n\n===== LICENSE_ZLIB " + "=".repeat(80) + "\nZlib notice.\n"

        property var view: null
        property var text: null
        property var cover: null

        function child(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function folder(name) {
            return Qt.resolvedUrl(name).toString().replace(/^file:\/\//, "")
        }

        function openFromAboutPage() {
            mouseClick(child("seeSoftwareLicenseButton"))
            tryCompare(view, "opacity", 1)
        }

        function close() {
            mouseClick(child("closeButton"))
            tryCompare(view, "visible", false)
        }

        function initTestCase() {
            view = child("licenseView")
            text = child("licenseTextArea")
            cover = child("waitingCover")
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            scene.panel.changePageToAbout()
            tryCompare(child("configPageAbout"), "opacity", 1)
        }

        function init() {
            manager.setLicenseFolder(folder("notices"))
        }

        function test_coverStaysUpUntilEveryNoticeIsRead() {
            verify(!view.visible)
            openFromAboutPage()
            compare(child("titleText").text, "Licenses")
            compare(child("waitingText").text, "Reading License......")
            tryCompare(text, "text", ownLicence, 2000)
            // The own licence is readable under the cover while the rest is read.
            compare(cover.stateVisible, true)
            compare(cover.opacity, 1)
            tryCompare(cover, "stateVisible", false, 8000)
            compare(text.text, ownLicence + notices)
            tryCompare(cover, "opacity", 0)
            close()
            compare(text.text, "")
        }

        function test_closingEmptiesTheTextAtOnce() {
            openFromAboutPage()
            tryCompare(text, "text", ownLicence, 2000)
            mouseClick(child("closeButton"))
            compare(text.text, "")
            verify(cover.stateVisible)
            tryCompare(view, "visible", false)
        }

        function test_reopenedViewerShowsOneText_data() {
            return [
                { tag: "reopened at once", closedMs: 0 },
                { tag: "reopened after the first reading ended", closedMs: 6000 },
            ]
        }

        function test_reopenedViewerShowsOneText(data) {
            openFromAboutPage()
            tryCompare(text, "text", ownLicence, 2000)
            close()
            wait(data.closedMs)
            compare(text.text, "")

            openFromAboutPage()
            verify(cover.stateVisible)
            tryCompare(text, "text", ownLicence, 2000)
            verify(cover.stateVisible)
            tryCompare(cover, "stateVisible", false, 8000)
            compare(text.text, ownLicence + notices)
            // Nothing of the first reading follows later.
            wait(500)
            compare(text.text, ownLicence + notices)
            close()
        }

        function test_missingFolderOpensEmpty() {
            manager.setLicenseFolder(folder("nonexistent"))
            openFromAboutPage()
            tryCompare(cover, "stateVisible", false, 2000)
            compare(text.text, "")
            close()
        }

        function test_everyOpeningStartsAtTheTop() {
            openFromAboutPage()
            const flickable = child("licenseTextAreaFlickable")
            tryCompare(cover, "stateVisible", false, 8000)
            flickable.contentY = 10
            close()
            openFromAboutPage()
            compare(flickable.contentY, 0)
            close()
        }

        function test_longTextShowsItsBarAndFollowsTheKeys() {
            manager.setLicenseFolder(folder("long"))
            openFromAboutPage()
            tryCompare(cover, "stateVisible", false, 8000)
            const flickable = child("licenseTextAreaFlickable")
            const bar = child("licenseScrollBar")
            tryVerify(() => flickable.contentHeight > 2 * flickable.height)
            // Shown before anything has scrolled.
            verify(bar.visible)
            compare(bar.policy, ScrollBar.AlwaysOn)
            compare(flickable.contentY, 0)

            keyClick(Qt.Key_End, Qt.ControlModifier)
            tryCompare(flickable, "contentY", flickable.contentHeight - flickable.height)
            verify(flickable.atYEnd)
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            tryCompare(flickable, "contentY", 0)
            keyClick(Qt.Key_PageDown)
            tryVerify(() => flickable.contentY > flickable.height / 2)
            const paged = flickable.contentY
            keyClick(Qt.Key_Down)
            tryVerify(() => flickable.contentY > paged)
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_PageUp)
            tryCompare(flickable, "contentY", 0)
            close()
        }

        function test_shortTextHasNoBarStandingOut() {
            openFromAboutPage()
            tryCompare(cover, "stateVisible", false, 8000)
            const flickable = child("licenseTextAreaFlickable")
            verify(flickable.contentHeight <= flickable.height)
            compare(child("licenseScrollBar").policy, ScrollBar.AsNeeded)
            close()
        }
    }
}
