import QtQuick
import QtQuick.Controls
import QtTest
import "../config"

// The panel in the smallest window the player opens with: every control of every page can be
// reached, in English and in Japanese. A control reaches past the page only where the page
// scrolls sideways far enough to show it, and never past an ancestor that clips it.
Item {
    id: root
    // The player's default window less its top and bottom bars.
    width: 640
    height: 416

    Component {
        id: sceneComponent
        PanelScene {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "PanelFit"
        when: windowShown

        readonly property string subId: "WID000000011"
        property var scene: null
        property string initialLocale: ""

        function panelChild(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function describe(item) {
            const type = String(item).split("(")[0]
            const text = typeof item.text === "string" && item.text !== ""
                         ? " \"" + item.text + "\"" : ""
            return (item.objectName ? type + " \"" + item.objectName + "\"" : type) + text
        }

        function isControl(item) {
            return item.focusPolicy !== undefined && item.padding !== undefined
        }

        function scrollsSideways(flickable) {
            return flickable.flickableDirection !== Flickable.VerticalFlick
                   && flickable.flickableDirection !== undefined
        }

        // How far right the content of a clipping ancestor can be shown: its width, or the
        // whole content width when it scrolls sideways.
        function reach(clipper) {
            if (clipper.contentWidth !== undefined && scrollsSideways(clipper))
                return { item: clipper.contentItem, right: Math.max(clipper.width,
                                                                    clipper.contentWidth) }
            return { item: clipper, right: clipper.width }
        }

        function collectCutOff(item, clippers, found) {
            if (!item || !item.visible || item.opacity === 0)
                return
            if (isControl(item) && item.width > 0) {
                for (const clipper of clippers) {
                    // Folded away above or below, not cut off at the side; a view that scrolls
                    // brings it in.
                    const top = item.mapToItem(clipper, 0, 0).y
                    if (clipper.contentHeight === undefined
                            && (top >= clipper.height || top + item.height <= 0))
                        continue
                    const limit = reach(clipper)
                    const left = item.mapToItem(limit.item, 0, 0).x
                    if (left + item.width > limit.right + 0.5)
                        found.push(describe(item) + ": " + Math.round(left) + ".."
                                   + Math.round(left + item.width) + " in 0.."
                                   + Math.round(limit.right) + " of " + describe(clipper))
                }
            }
            const inner = item.clip ? clippers.concat([item]) : clippers
            for (let i = 0; i < item.children.length; ++i)
                collectCutOff(item.children[i], inner, found)
        }

        function verifyReachable(page) {
            const found = []
            collectCutOff(page, [], found)
            verify(found.length === 0, "Controls that cannot be reached:\n  " + found.join("\n  "))
        }

        function showPage(row, pageName) {
            panelChild("categoryListView").currentIndex = row
            const page = panelChild(pageName)
            tryCompare(page, "opacity", 1)
            waitForRendering(page)
            return page
        }

        function openSubWindowCard(page, editing) {
            // Below the fold of the small window: opened as its click would.
            panelChild("subWindowManagerExpandButton").expanded = true
            tryCompare(panelChild("subWindowManager"), "opacity", 1)
            const list = panelChild("subWinMgrListView")
            tryVerify(() => list.itemAtIndex(0) !== null)
            const card = findChild(list.itemAtIndex(0), "subWindowCard")
            verify(card, "subWindowCard")
            card.editMode = editing
            tryCompare(findChild(card, "editView"), "opacity", editing ? 1 : 0)
            tryCompare(findChild(card, "displayView"), "opacity", editing ? 0 : 1)
            waitForRendering(page)
        }

        function initTestCase() {
            verify(settingsStore.addWindowRow(subId, "Lobby", true))
            initialLocale = Qt.locale().name
        }

        function cleanupTestCase() {
            manager.removeTranslator(root)
            manager.setDefaultLocale(initialLocale)
        }

        function cleanup() {
            if (scene)
                scene.destroy()
            scene = null
        }

        function loadScene(language) {
            if (language === "ja") {
                manager.setDefaultLocale("ja_JP")
                verify(manager.installTranslator("ja", root))
            } else {
                manager.removeTranslator(root)
                manager.setDefaultLocale("en_US")
            }
            scene = sceneComponent.createObject(root)
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
        }

        function test_page_data() {
            const pages = [
                { tag: "Basic", row: 0, page: "configPageBasic" },
                { tag: "Window", row: 1, page: "configPageWindow" },
                { tag: "Behavior", row: 2, page: "configPageBehavior" },
                { tag: "Motion Effect", row: 3, page: "configPageMotionEffect" },
                { tag: "Others", row: 4, page: "configPageOthers" },
                { tag: "Tools", row: 5, page: "configPageTools" },
                { tag: "About", row: 6, page: "configPageAbout" },
                { tag: "Help", row: 7, page: "configPageHelp" },
                { tag: "Window, sub-window card", row: 1, page: "configPageWindow", card: "shown" },
                { tag: "Window, sub-window card editing", row: 1, page: "configPageWindow",
                  card: "editing" },
            ]
            const rows = []
            for (const language of ["en", "ja"]) {
                for (const page of pages)
                    rows.push(Object.assign({}, page, { tag: language + ": " + page.tag,
                                                        language: language }))
            }
            return rows
        }

        function test_page(data) {
            loadScene(data.language)
            const page = showPage(data.row, data.page)
            if (data.card)
                openSubWindowCard(page, data.card === "editing")
            verifyReachable(page)
        }
    }
}
