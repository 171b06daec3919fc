import QtQuick
import QtQuick.Controls
import QtTest
import Tessaview

// The panel inside a stand-in of the scene's ids it reaches: rootPane, topBar.
Item {
    id: window
    width: 800
    height: 600

    Pane {
        id: rootPane
        property int hideCount: 0
        function hideTopBottomBar() {
            hideCount++
        }
        width: window.width
        height: window.height
        padding: 0

        Item {
            id: topBar
            width: parent.width
            height: 40
        }

        Item {
            id: configArea
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height

            Config {
                id: panel
                width: parent.width
                height: parent.height
                visible: false
            }
        }
    }

    TestCase {
        id: test
        name: "Config"
        when: windowShown

        readonly property var pageNames: ["configPageBasic", "configPageWindow",
            "configPageBehavior", "configPageMotionEffect", "configPageOthers",
            "configPageTools", "configPageAbout", "configPageHelp"]

        function child(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function showPanel() {
            panel.showIn()
            tryCompare(panel, "x", 0)
            compare(panel.visible, true)
        }

        function hidePanelIfShown() {
            if (!panel.visible)
                return
            // In the one-column layout the first click brings the list back.
            if (!child("categoryListView").visible)
                mouseClick(child("closeConfigButton"))
            mouseClick(child("closeConfigButton"))
            tryCompare(panel, "visible", false)
        }

        function clickRow(index) {
            const list = child("categoryListView")
            const row = list.itemAtIndex(index)
            verify(row, "row " + index)
            mouseClick(row)
        }

        function shownPages() {
            const shown = []
            for (const name of pageNames) {
                const page = child(name)
                if (page.visible && page.opacity > 0.99)
                    shown.push(name)
            }
            return shown
        }

        function waitForOnlyPage(name) {
            tryVerify(() => shownPages().length === 1 && shownPages()[0] === name, 1000,
                      "only " + name + " shown, got " + shownPages())
        }

        function init() {
            window.width = 800
            manager.reset()
            rootPane.hideCount = 0
        }

        function cleanup() {
            hidePanelIfShown()
            panel.changePageToBasic()
            appconfig.id = "WID000000001"
            appconfig.referMainSettings = false
        }

        function test_startsHiddenOnBasic() {
            compare(panel.visible, false)
            compare(child("configPageContainer").currentIndex, 0)
            showPanel()
            waitForOnlyPage("configPageBasic")
        }

        function test_categoriesSwitchPages_data() {
            return [
                { tag: "click Window", row: 1, page: "configPageWindow" },
                { tag: "click Behavior", row: 2, page: "configPageBehavior" },
                { tag: "click Motion Effect", row: 3, page: "configPageMotionEffect" },
                { tag: "click Others", row: 4, page: "configPageOthers" },
                { tag: "click Tools", row: 5, page: "configPageTools" },
                { tag: "click About", row: 6, page: "configPageAbout" },
                { tag: "click Help", row: 7, page: "configPageHelp" }
            ]
        }

        function test_categoriesSwitchPages(data) {
            showPanel()
            clickRow(data.row)
            compare(child("configPageContainer").currentIndex, data.row)
            waitForOnlyPage(data.page)
            compare(child("categoryListView").visible, true)
        }

        function test_pageRequestsSelectTheirRows() {
            showPanel()
            panel.changePageToAbout()
            waitForOnlyPage("configPageAbout")
            panel.changePageToHelp()
            waitForOnlyPage("configPageHelp")
            panel.changePageToBasic()
            waitForOnlyPage("configPageBasic")
        }

        function test_pageFrameShowsItsTitle() {
            const frame = child("configPageWindow")
            compare(frame.title, "Window Settings")
            compare(frame.contentHeight > 0, true)
            verify(frame.controlLeftSpace > 0)
        }

        function test_showInPausesOnlyOnTheWayIn() {
            showPanel()
            compare(manager.pauseCount, 1)
            panel.showIn()
            compare(manager.pauseCount, 1)
            compare(panel.x, 0)
        }

        function test_showInWhileSlidingOutEndsShown() {
            showPanel()
            mouseClick(child("closeConfigButton"))
            tryVerify(() => panel.x < -50, 1000, "sliding out")
            panel.showIn()
            tryCompare(panel, "x", 0)
            wait(400)
            compare(panel.visible, true)
            compare(panel.x, 0)
            compare(rootPane.hideCount, 0)
            compare(manager.pauseCount, 2)
        }

        function test_closingSavesAndHidesBars() {
            showPanel()
            appconfig.duration = 12345
            mouseClick(child("closeConfigButton"))
            compare(settingsStore.storedDuration("WID000000001"), 12345)
            compare(panel.visible, true)
            compare(rootPane.hideCount, 0)
            tryCompare(panel, "visible", false)
            compare(rootPane.hideCount, 1)
            compare(manager.lastMessage, "")
        }

        function test_failedSaveShowsStoreMessage() {
            showPanel()
            verify(settingsStore.lock())
            appconfig.duration = 23456
            mouseClick(child("closeConfigButton"))
            settingsStore.unlock()
            compare(manager.lastMessageType, "caution")
            verify(manager.lastMessage.indexOf("database is locked") >= 0, manager.lastMessage)
            tryCompare(panel, "visible", false)
        }

        function test_narrowPanelTakesTurns() {
            window.width = 400
            showPanel()
            const list = child("categoryListView")
            compare(list.width, 400)
            clickRow(2)
            tryCompare(list, "visible", false)
            compare(child("configPageContainer").x, 0)
            waitForOnlyPage("configPageBehavior")

            mouseClick(child("closeConfigButton"))
            compare(list.visible, true)
            compare(panel.visible, true)
            wait(400)
            compare(panel.x, 0)

            // Widening brings the list back beside a page that filled the panel.
            clickRow(3)
            tryCompare(list, "visible", false)
            window.width = 480
            compare(list.visible, true)
            compare(list.width, 200)
            compare(child("configPageContainer").x, 200)
        }

        function test_rowsForSharedSettingsHideInReferringSubWindow_data() {
            return [
                { tag: "main window", id: "WID000000001", refer: true, hidden: [] },
                { tag: "sub window on its own settings", id: "WID000000011", refer: false,
                  hidden: [] },
                { tag: "sub window referring to the main", id: "WID000000011", refer: true,
                  hidden: [2, 3, 4] }
            ]
        }

        function test_rowsForSharedSettingsHideInReferringSubWindow(data) {
            appconfig.id = data.id
            appconfig.referMainSettings = data.refer
            showPanel()
            const list = child("categoryListView")
            const hidden = []
            for (let i = 0; i < 8; ++i) {
                const row = list.itemAtIndex(i)
                if (!row.visible) {
                    compare(row.height, 0)
                    compare(row.enabled, false)
                    hidden.push(i)
                }
            }
            compare(hidden, data.hidden)
            panel.changePageToAbout()
            compare(list.currentIndex, 6)
            panel.changePageToHelp()
            compare(list.currentIndex, 7)
        }
    }
}
