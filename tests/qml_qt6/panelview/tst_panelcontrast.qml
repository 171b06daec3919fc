import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview
import "../config"
import "../support/Contrast.js" as Contrast

// Every text of every page, in both themes, against what is drawn behind it: at least 4.5:1
// (WCAG AA). Placeholders, disabled controls and off-state indicators are drawn faint on purpose
// and left out.
Item {
    id: root
    width: 1000
    height: 1000

    Component {
        id: sceneComponent
        PanelScene {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "PanelContrast"
        when: windowShown

        readonly property real minimumRatio: 4.5
        // The cards' dim "Auto Start" is their off state; the page's "Debugging" is a hidden
        // switch, drawn in the page's own colour until it is used.
        readonly property var offStateIndicators: ["autoStartLabel", "debuggingLabel"]
        property var scene: null

        function panelChild(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function describe(item) {
            const type = String(item).split("(")[0]
            return (item.objectName ? type + " \"" + item.objectName + "\"" : type)
                   + " \"" + item.text + "\""
        }

        function isText(item) {
            return typeof item.text === "string" && item.text.trim() !== ""
                   && item.color !== undefined && item.font !== undefined
        }

        function isExcepted(item) {
            return String(item).startsWith("PlaceholderText")
                   || offStateIndicators.includes(item.objectName)
        }

        // The colour the text is drawn in: its own, faded by its and its ancestors' opacity.
        function shownColour(item, background) {
            let opacity = item.color.a
            for (let a = item; a; a = a.parent)
                opacity *= a.opacity
            return Contrast.over({ r: item.color.r, g: item.color.g, b: item.color.b,
                                   a: opacity }, background)
        }

        // What is drawn behind a text: the most common colour in its box, where glyphs and a
        // frame's edge take the lesser part.
        function backgroundOf(image, box) {
            const counts = new Map()
            let best = null
            let bestCount = 0
            const y0 = Math.max(0, Math.floor(box.y))
            const y1 = Math.min(image.height - 1, Math.ceil(box.y + box.height) - 1)
            const x0 = Math.max(0, Math.ceil(box.x))
            const x1 = Math.min(image.width - 1, Math.floor(box.x + box.width) - 1)
            for (let y = y0; y <= y1; y += 2) {
                for (let x = x0; x <= x1; x += 2) {
                    const pixel = image.pixel(x, y)
                    const key = Contrast.hex(pixel)
                    const count = (counts.get(key) || 0) + 1
                    counts.set(key, count)
                    if (count > bestCount) {
                        bestCount = count
                        best = pixel
                    }
                }
            }
            return best
        }

        function collectTexts(item, texts) {
            if (!item || !item.visible || item.opacity === 0 || !item.enabled)
                return
            if (isText(item) && !isExcepted(item) && item.width > 0 && item.height > 0)
                texts.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collectTexts(item.children[i], texts)
        }

        // Whether the whole box of the text shows: inside every ancestor that clips it, the
        // scrolled page included.
        function isShownWhole(text) {
            const box = text.mapToItem(scene.panel, 0, 0, text.width, text.height)
            for (let a = text.parent; a && a !== scene.panel; a = a.parent) {
                if (!a.clip)
                    continue
                const view = a.mapToItem(scene.panel, 0, 0, a.width, a.height)
                if (box.y < view.y - 0.5 || box.y + box.height > view.y + view.height + 0.5
                        || box.x < view.x - 0.5 || box.x + box.width > view.x + view.width + 0.5)
                    return false
            }
            return true
        }

        // The panel's texts, those of the page once wholly inside its view, at every scroll
        // position of the page.
        function collectFaint(page, faint) {
            const texts = []
            collectTexts(scene.panel, texts)
            const seen = new Set()
            for (let top = 0; ; top += page.height / 2) {
                page.contentY = Math.min(top, Math.max(0, page.contentHeight - page.height))
                waitForRendering(scene.panel)
                const image = grabImage(scene.panel)
                for (const text of texts) {
                    if (seen.has(text))
                        continue
                    if (!isShownWhole(text))
                        continue
                    const box = text.mapToItem(scene.panel, 0, 0, text.width, text.height)
                    seen.add(text)
                    const background = backgroundOf(image, box)
                    const ratio = Contrast.ratio(shownColour(text, background), background)
                    if (ratio < minimumRatio)
                        faint.push(describe(text) + ": " + Contrast.hex(shownColour(text,
                                   background)) + " on " + Contrast.hex(background) + ", "
                                   + ratio.toFixed(2) + ":1")
                }
                if (page.contentY >= page.contentHeight - page.height)
                    break
            }
            page.contentY = 0
        }

        function showPage(row, pageName) {
            panelChild("categoryListView").currentIndex = row
            const page = panelChild(pageName)
            tryCompare(page, "opacity", 1)
            return page
        }

        function initTestCase() {
            verify(settingsStore.addWindowRow("WID000000012", "Hall", true))
        }

        function cleanup() {
            if (scene)
                scene.destroy()
            scene = null
            Utils.theme = Universal.Dark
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
            ]
            const rows = []
            for (const theme of [{ name: "dark", value: Universal.Dark },
                                 { name: "light", value: Universal.Light }]) {
                for (const page of pages)
                    rows.push(Object.assign({}, page, { tag: theme.name + ": " + page.tag,
                                                        theme: theme.value }))
            }
            return rows
        }

        function test_page(data) {
            Utils.theme = data.theme
            scene = sceneComponent.createObject(root)
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            const page = showPage(data.row, data.page)
            if (data.page === "configPageWindow") {
                mouseClick(panelChild("subWindowManagerExpandButton"))
                tryCompare(panelChild("subWindowManager"), "opacity", 1)
                const list = panelChild("subWinMgrListView")
                tryVerify(() => list.itemAtIndex(0) !== null)
                tryCompare(list.itemAtIndex(0), "opacity", 1)
            }
            const faint = []
            collectFaint(page, faint)
            verify(faint.length === 0, "Texts below " + minimumRatio + ":1:\n  "
                   + faint.join("\n  "))
        }
    }
}
