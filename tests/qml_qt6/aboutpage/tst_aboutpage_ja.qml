import QtQuick
import QtTest
import "../config"

// The page as a Japanese user sees it: the translator is in place before the panel is built.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: sceneComponent
        PanelScene {}
    }

    TestCase {
        name: "AboutPageJapanese"
        when: windowShown

        property var scene: null

        function child(name) {
            const found = findChild(scene.panel, name)
            verify(found, name)
            return found
        }

        function initTestCase() {
            verify(manager.installTranslator("ja", root))
            scene = sceneComponent.createObject(root)
            scene.panel.showIn()
            tryCompare(scene.panel, "x", 0)
            scene.panel.changePageToAbout()
            tryCompare(child("configPageAbout"), "opacity", 1)
        }

        function cleanupTestCase() {
            scene.destroy()
            manager.removeTranslator(root)
        }

        function test_labelsAndNoticesInJapanese() {
            compare(child("appNameLabel").text, "アプリ名: Tessaview")
            compare(child("versionLabel").text, "バージョン: 3.0.0.0")
            compare(child("copyrightLabel").text,
                    "Copyright (C) Morlande Inc. 無断転載・複製を禁じます。")
            compare(child("shortLicenseText").text,
                    "Tessaview バージョン 3.0.0.0\n"
                    + "Copyright (C) Morlande Inc. All rights reserved.\n"
                    + "このプログラムは Qt フレームワークを GNU 劣等一般公衆利用許諾書 (LGPL) "
                    + "バージョン 3 の下で使用しています。その他のライブラリの告知は後に続きます。")
            compare(child("seeSoftwareLicenseButton").text, "ソフトウェア ライセンスを参照...")
        }
    }
}
