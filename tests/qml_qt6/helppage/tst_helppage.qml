import QtQuick
import QtTest
import "../config"

PanelScene {
    id: scene

    TestCase {
        name: "HelpPage"
        when: windowShown

        function initTestCase() {
            // The desktop's URL handler is looked for on PATH: here it only notes the address.
            const standins = Qt.resolvedUrl("../config/launch-standins").toString()
            manager.setProgramFolders(standins.replace(/^file:\/\//, ""))
        }

        function cleanupTestCase() {
            manager.setProgramFolders("")
        }

        function test_keyboardOpensManualAndPanelStaysOpen() {
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            scene.panel.changePageToHelp()
            const button = findChild(scene.panel, "openManualButton")
            tryVerify(() => button.activeFocus)

            keyClick(Qt.Key_Space)
            tryVerify(() => manager.launches().length > 0, 5000)
            compare(manager.launches(),
                    ["xdg-open https://www.morlande.com/software/support/tessaview/ver/30/"])
            verify(scene.panel.visible)
            compare(scene.panel.x, 0)
            verify(findChild(scene.panel, "configPageHelp").visible)
        }

        function test_pageLiesUnderTheTitleLine() {
            const frame = findChild(scene.panel, "configPageHelp")
            const page = findChild(scene.panel, "openManualButton").parent
            let titleLine = null
            const siblings = page.parent.children
            for (let i = 0; i < siblings.length; ++i) {
                if (siblings[i].height === 1 && siblings[i].width === frame.width)
                    titleLine = siblings[i]
            }
            verify(titleLine)
            compare(page.x, 0)
            compare(page.y, titleLine.y + 1 + 10)
            compare(page.width, frame.width - 20)
            verify(frame.contentHeight >= page.y + page.height)
        }
    }
}
