import QtQuick
import QtQuick.Controls
import QtTest
import TessaviewJapaneseTest
import "../config"

// Every page of the panel as a Japanese user sees it: the translator and the locale are in
// place before the panel is built, and no text on screen is an English text that has Japanese.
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
        name: "Japanese"
        when: windowShown

        readonly property string subId: "WID000000011"
        property var scene: null
        property var english: new Set()
        property string initialLocale: ""

        function panelChild(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function describe(item) {
            const type = String(item).split("(")[0]
            return item.objectName ? type + " \"" + item.objectName + "\"" : type
        }

        // What an item shows as text: its text, its placeholder while empty, a list's entries.
        function shownTexts(item) {
            const texts = []
            if (typeof item.text === "string")
                texts.push(item.text)
            if (typeof item.placeholderText === "string" && item.text === "")
                texts.push(item.placeholderText)
            if (typeof item.textAt === "function") {
                for (let i = 0; i < item.count; ++i)
                    texts.push(item.textAt(i))
            }
            return texts
        }

        function collectEnglish(item, found) {
            if (!item || !item.visible || item.opacity === 0)
                return
            for (const text of shownTexts(item)) {
                if (english.has(text) && !found.has(text))
                    found.set(text, describe(item))
            }
            for (let i = 0; i < item.children.length; ++i)
                collectEnglish(item.children[i], found)
        }

        function verifyJapanese(item) {
            const found = new Map()
            collectEnglish(item, found)
            const lines = []
            for (const [text, where] of found)
                lines.push("  " + where + ": \"" + text + "\"")
            verify(lines.length === 0, "English texts on screen:\n" + lines.join("\n"))
        }

        function showPage(row, pageName) {
            panelChild("categoryListView").currentIndex = row
            const page = panelChild(pageName)
            tryCompare(page, "opacity", 1)
            waitForRendering(page)
            return page
        }

        function initTestCase() {
            verify(JapaneseTexts.error === "", JapaneseTexts.error)
            english = new Set(JapaneseTexts.translatedAway)
            verify(english.has("Settings"))
            verify(settingsStore.addWindowRow(subId, "Lobby", true))
            initialLocale = Qt.locale().name
            manager.setDefaultLocale("ja_JP")
            verify(manager.installTranslator("ja", root))
            scene = sceneComponent.createObject(root)
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
        }

        function cleanupTestCase() {
            scene.destroy()
            manager.removeTranslator(root)
            manager.setDefaultLocale(initialLocale)
        }

        function test_page_data() {
            return [
                { tag: "Basic", row: 0, page: "configPageBasic" },
                { tag: "Window", row: 1, page: "configPageWindow" },
                { tag: "Behavior", row: 2, page: "configPageBehavior" },
                { tag: "Motion Effect", row: 3, page: "configPageMotionEffect" },
                { tag: "Others", row: 4, page: "configPageOthers" },
                { tag: "Tools", row: 5, page: "configPageTools" },
                { tag: "About", row: 6, page: "configPageAbout" },
                { tag: "Help", row: 7, page: "configPageHelp" },
            ]
        }

        // The page with the panel's title bar and category list around it.
        function test_page(data) {
            showPage(data.row, data.page)
            verifyJapanese(scene.panel)
        }

        // In both modes: the channel captions of each are shown only in it.
        function test_colorPicker() {
            showPage(2, "configPageBehavior")
            const picker = panelChild("colorPickerCommon")
            picker.show()
            tryCompare(picker, "opacity", 1)
            verifyJapanese(picker)
            panelChild("hslRadioButton").checked = true
            verifyJapanese(picker)
            panelChild("rgbRadioButton").checked = true
            picker.hide()
            tryCompare(picker, "visible", false)
        }

        function test_subWindowCardInEditMode() {
            const page = showPage(1, "configPageWindow")
            const expander = panelChild("subWindowManagerExpandButton")
            mouseClick(expander)
            tryVerify(() => panelChild("subWindowManager").expanded)
            const list = panelChild("subWinMgrListView")
            tryVerify(() => list.itemAtIndex(0) !== null)
            const card = findChild(list.itemAtIndex(0), "subWindowCard")
            verify(card, "subWindowCard")
            card.editMode = true
            tryCompare(findChild(card, "editView"), "opacity", 1)
            waitForRendering(page)
            verifyJapanese(page)
        }

        function test_positionAndSizeWindow() {
            showPage(1, "configPageWindow")
            const box = panelChild("positionAndSizeBox")
            mouseClick(findChild(box, "openWindowButton"))
            const window = findChild(box, "PositionAndSizeWindow")
            verify(window, "PositionAndSizeWindow")
            tryVerify(() => window.visible)
            waitForRendering(window.contentItem)
            verifyJapanese(window.contentItem)
            window.close()
        }
    }
}
