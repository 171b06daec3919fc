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

        readonly property string mainId: "WID000000001"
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

        function isText(item) {
            return typeof item.text === "string" && item.text.trim() !== ""
                   && item.color !== undefined && item.font !== undefined
        }

        // A view the user cannot drag, or one that only moves up and down, shows no more than
        // its width.
        function scrollsSideways(flickable) {
            if (flickable.flickableDirection === undefined || !flickable.interactive)
                return false
            if (flickable.flickableDirection === Flickable.AutoFlickDirection
                    || flickable.flickableDirection === Flickable.AutoFlickIfNeeded)
                return flickable.contentWidth > flickable.width
            return flickable.flickableDirection !== Flickable.VerticalFlick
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
            appconfig.id = mainId
            manager.removeTranslator(root)
            manager.setDefaultLocale(initialLocale)
        }

        function cleanup() {
            if (scene)
                scene.destroy()
            scene = null
        }

        // The scene puts a stand-in top bar above the panel: a scene that tall leaves the
        // panel the player's whole area between its bars. The panel is the main window's, or a
        // sub window's where asked.
        function loadScene(language, sceneHeight = root.height, sub = false) {
            appconfig.id = sub ? subId : mainId
            if (language === "ja") {
                manager.setDefaultLocale("ja_JP")
                verify(manager.installTranslator("ja", root))
            } else {
                manager.removeTranslator(root)
                manager.setDefaultLocale("en_US")
            }
            scene = sceneComponent.createObject(root)
            scene.height = sceneHeight
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
        }

        function overlap(a, b) {
            return Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5
                    && Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5
        }

        // The page's bars the user sees: the sideways one while the page is wider than its
        // view, the upright one while it is taller.
        function shownBars(page) {
            return [page.ScrollBar.horizontal, page.ScrollBar.vertical].filter(
                        bar => bar && bar.visible && bar.opacity > 0 && bar.size < 1)
        }

        function collectCovered(item, page, bars, found) {
            if (!item || !item.visible || item.opacity === 0)
                return
            if ((isControl(item) || isText(item)) && item.width > 0 && item.height > 0) {
                const box = item.mapToItem(page, 0, 0, item.width, item.height)
                const left = Math.max(box.x, 0)
                const top = Math.max(box.y, 0)
                const shown = Qt.rect(left, top, Math.min(box.x + box.width, page.width) - left,
                                      Math.min(box.y + box.height, page.height) - top)
                for (const bar of bars) {
                    if (overlap(shown, bar.mapToItem(page, 0, 0, bar.width, bar.height)))
                        found.push(describe(item) + " at " + Math.round(box.x) + ","
                                   + Math.round(box.y) + " under the "
                                   + (bar.orientation === Qt.Horizontal ? "sideways" : "upright")
                                   + " bar")
                }
            }
            for (let i = 0; i < item.children.length; ++i)
                collectCovered(item.children[i], page, bars, found)
        }

        function scrollTo(page, end) {
            page.contentX = end ? Math.max(0, page.contentWidth - page.width) : 0
            page.contentY = end ? Math.max(0, page.contentHeight - page.height) : 0
        }

        // Texts that stand on their own, not a control's caption nor an input, and that are not
        // folded away.
        function collectFreeTexts(item, found) {
            if (!item || !item.visible || item.opacity === 0 || isControl(item)
                    || item.readOnly !== undefined || (item.clip && item.height === 0))
                return
            if (isText(item) && item.width > 0)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collectFreeTexts(item.children[i], found)
        }

        function rightmostShown(item, within, right) {
            if (!item || !item.visible || item.opacity === 0)
                return right
            if ((isControl(item) || isText(item)) && item.width > 0)
                right = Math.max(right, item.mapToItem(within, item.width, 0).x)
            for (let i = 0; i < item.children.length; ++i)
                right = rightmostShown(item.children[i], within, right)
            return right
        }

        // How far right a text may reach: the pane's edge, or as far as the controls and texts
        // laid out with it where those run past the pane. The page's own column is the pane.
        function textLimit(text, page) {
            const layout = text.parent
            let right = page.width
            if (layout.parent && layout.parent.parent === page.contentItem)
                return right
            for (let i = 0; i < layout.children.length; ++i) {
                if (layout.children[i] !== text)
                    right = rightmostShown(layout.children[i], page.contentItem, right)
            }
            return right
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
            // A sub window shows Behavior, Motion Effect and Others while it keeps its own
            // settings.
            for (const page of pages.slice(0, 8))
                pages.push(Object.assign({}, page, { tag: "sub window: " + page.tag, sub: true }))
            const rows = []
            for (const language of ["en", "ja"]) {
                for (const page of pages)
                    rows.push(Object.assign({}, page, { tag: language + ": " + page.tag,
                                                        language: language }))
            }
            return rows
        }

        // The row's page in the row's language, laid out, its card opened where the row asks.
        function openPage(data) {
            loadScene(data.language, root.height, data.sub === true)
            const page = showPage(data.row, data.page)
            if (data.card)
                openSubWindowCard(page, data.card === "editing")
            tryVerify(() => page.controlsRight > 0)
            return page
        }

        function test_page(data) {
            verifyReachable(openPage(data))
        }

        function test_pageFitsThePaneWidth_data() {
            return test_page_data()
        }

        // Every control of the page is whole in the pane as the page opens: rows wrap or flow
        // instead of making the page scroll sideways.
        function test_pageFitsThePaneWidth(data) {
            const page = openPage(data)
            const found = []
            const collect = item => {
                if (!item || !item.visible || item.opacity === 0)
                    return
                if (isControl(item) && item.width > 0) {
                    const left = item.mapToItem(page.contentItem, 0, 0).x
                    if (left + item.width > page.width + 0.5)
                        found.push(describe(item) + ": " + Math.round(left) + ".."
                                   + Math.round(left + item.width) + " in 0.."
                                   + Math.round(page.width))
                }
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(page.contentItem)
            verify(found.length === 0 && !page.scrollsSideways,
                   "The page scrolls sideways (" + page.contentWidth + " in " + page.width
                   + "):\n  " + found.join("\n  "))
        }

        function test_textFieldMenuShowsWholeItems_data() {
            return [{ tag: "en", language: "en" }, { tag: "ja", language: "ja" }]
        }

        // The path fields' menu is as wide as its longest item.
        function test_textFieldMenuShowsWholeItems(data) {
            loadScene(data.language)
            showPage(0, "configPageBasic")
            const menu = panelChild("textFieldContextMenu")
            menu.popupFor(panelChild("dataFolder").textField)
            tryCompare(menu, "opened", true)
            const found = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text && item.width + 0.5 < item.implicitWidth)
                    found.push("\"" + item.text + "\": " + Math.round(item.width) + " of "
                               + Math.round(item.implicitWidth))
            }
            menu.close()
            tryCompare(menu, "visible", false)
            verify(found.length === 0, "Cut menu items:\n  " + found.join("\n  "))
        }

        function test_floatingHeaderCoversTheHeaderRow_data() {
            return [{ tag: "en", language: "en" }, { tag: "ja", language: "ja" }]
        }

        // Scrolled past the sub-window list's header row, the copy floating above the page
        // lies over the row itself: no part of the row's plus button shows beside it. The
        // card in edit mode makes the page tall enough to scroll that far.
        function test_floatingHeaderCoversTheHeaderRow(data) {
            loadScene(data.language)
            const page = showPage(1, "configPageWindow")
            openSubWindowCard(page, true)
            const inPage = panelChild("subWindowHeaderInPage")
            const rowTop = inPage.mapToItem(page.contentItem, 0, 0).y
            page.contentY = Math.min(page.contentHeight - page.height, rowTop + 12)
            verify(page.contentY > rowTop + 6, "the page scrolls past the header row")
            const floating = panelChild("subWindowToolArea")
            tryCompare(floating, "opacity", 1)
            const floatingRow = findChild(floating, "subWindowHeaderFloating")
            verify(floatingRow, "subWindowHeaderFloating")
            waitForRendering(page)
            const layer = panelChild("configPageToolLayer")
            const rowX = inPage.mapToItem(layer, 0, 0).x
            const floatingX = floatingRow.mapToItem(layer, 0, 0).x
            verify(Math.abs(rowX - floatingX) < 0.5,
                   "the floating row at " + Math.round(floatingX) + ", the row at "
                   + Math.round(rowX))
            const cover = floating.mapToItem(layer, 0, 0, floating.width, floating.height)
            verify(cover.x <= rowX + 0.5 && cover.x + cover.width + 0.5 >= rowX + inPage.width,
                   "the floating header spans " + Math.round(cover.x) + ".."
                   + Math.round(cover.x + cover.width) + ", the row " + Math.round(rowX) + ".."
                   + Math.round(rowX + inPage.width))
        }

        function test_subWindowCardButtonsInThePane_data() {
            return [
                { tag: "en: shown", language: "en", editing: false, buttons: ["editButton"] },
                { tag: "en: editing", language: "en", editing: true,
                  buttons: ["exitButton", "deleteButton"] },
                { tag: "ja: shown", language: "ja", editing: false, buttons: ["editButton"] },
                { tag: "ja: editing", language: "ja", editing: true,
                  buttons: ["exitButton", "deleteButton"] },
            ]
        }

        // The card's buttons are whole where the card opens, without scrolling sideways: inside
        // the pane and inside the list that clips the cards.
        function test_subWindowCardButtonsInThePane(data) {
            loadScene(data.language)
            const page = showPage(1, "configPageWindow")
            openSubWindowCard(page, data.editing)
            const list = panelChild("subWinMgrListView")
            const card = findChild(list.itemAtIndex(0), "subWindowCard")
            const found = []
            for (const name of data.buttons) {
                const button = findChild(card, name)
                verify(button, name)
                const inPage = button.mapToItem(page.contentItem, 0, 0).x
                const inList = button.mapToItem(list, 0, 0).x
                if (inPage + button.width > page.width + 0.5
                        || inList + button.width > list.width + 0.5)
                    found.push(name + ": " + Math.round(inPage) + ".."
                               + Math.round(inPage + button.width) + " in a pane of "
                               + Math.round(page.width) + ", " + Math.round(inList) + ".."
                               + Math.round(inList + button.width) + " in a list of "
                               + Math.round(list.width))
            }
            verify(found.length === 0, "Cut off:\n  " + found.join("\n  "))
        }

        function test_colourPickerShowsWholeSwatches_data() {
            return [{ tag: "en", language: "en" }, { tag: "ja", language: "ja" }]
        }

        // The swatches the picker shows are whole, and where more follow below, a bar beside
        // them says so.
        function test_colourPickerShowsWholeSwatches(data) {
            loadScene(data.language, root.height + 40)
            compare(scene.panel.height, root.height)
            const picker = panelChild("colorPickerCommon")
            picker.show()
            tryCompare(picker, "opacity", 1)
            const view = findChild(picker, "centerFlickable")
            const grid = findChild(picker, "controlGrid")
            tryVerify(() => grid.count > 0 && view.height > 0)
            waitForRendering(picker)
            const bar = view.ScrollBar.vertical
            const barBox = bar.mapToItem(view, 0, 0, bar.width, bar.height)
            const scrolls = view.contentHeight > view.height
            const found = []
            for (let i = 0; i < grid.count; ++i) {
                const swatch = grid.itemAtIndex(i)
                if (!swatch)
                    continue
                const box = swatch.mapToItem(view, 0, 0, swatch.width, swatch.height)
                const inside = box.y >= -0.5 && box.y + box.height <= view.height + 0.5
                const outside = box.y + box.height <= 0.5 || box.y >= view.height - 0.5
                if (!inside && !outside)
                    found.push("swatch " + i + " cut: " + Math.round(box.y) + ".."
                               + Math.round(box.y + box.height) + " in 0.."
                               + Math.round(view.height))
                else if (scrolls && inside && overlap(box, barBox))
                    found.push("swatch " + i + " under the bar")
            }
            verify(found.length === 0, found.join("\n  "))
            if (scrolls)
                verify(bar.visible && bar.policy === ScrollBar.AlwaysOn,
                       "the swatches scroll, and a bar shows it")
        }

        function test_barsCoverNothing_data() {
            return test_page_data()
        }

        // Neither bar lies over a control or a text, at the page's start or scrolled to its end.
        function test_barsCoverNothing(data) {
            const page = openPage(data)
            const found = []
            for (const end of [false, true]) {
                scrollTo(page, end)
                collectCovered(page.contentItem, page, shownBars(page), found)
            }
            scrollTo(page, false)
            verify(found.length === 0, "Covered by a scroll bar:\n  " + found.join("\n  "))
        }

        function test_settingCaptionsWrapToThePane_data() {
            return [
                { tag: "en", language: "en", row: 4, page: "configPageOthers" },
                { tag: "ja", language: "ja", row: 4, page: "configPageOthers" },
            ]
        }

        // The Others page's check boxes end in the pane: a long caption wraps.
        function test_settingCaptionsWrapToThePane(data) {
            const page = openPage(data)
            const found = []
            const collect = item => {
                if (!item.visible)
                    return
                if (item.setting !== undefined && isControl(item)) {
                    const right = item.mapToItem(page.contentItem, item.width, 0).x
                    if (right > page.width + 0.5)
                        found.push(describe(item) + ": ends at " + Math.round(right) + " in 0.."
                                   + Math.round(page.width))
                }
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(page.contentItem)
            verify(found.length === 0, "Check boxes past the pane:\n  " + found.join("\n  "))
        }

        function test_textsWrapToThePane_data() {
            return test_page_data()
        }

        // A text that starts in the pane ends in it too, seen without scrolling sideways: it
        // wraps where it would run past the pane's edge. Beside a row of controls that runs
        // past the pane it reaches no further than that row.
        function test_textsWrapToThePane(data) {
            const page = openPage(data)
            const texts = []
            collectFreeTexts(page.contentItem, texts)
            const found = []
            for (const text of texts) {
                const box = text.mapToItem(page.contentItem, 0, 0, text.width, text.height)
                const limit = textLimit(text, page)
                if (box.x < page.width && box.x + text.contentWidth > limit + 0.5)
                    found.push(describe(text) + ": " + Math.round(box.x) + ".."
                               + Math.round(box.x + text.contentWidth) + " in 0.."
                               + Math.round(limit))
            }
            verify(found.length === 0, "Texts that run past the pane:\n  " + found.join("\n  "))
        }
    }
}
