import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview
import "SceneSearch.js" as SceneSearch

// The whole scene as a window without a manager or a configuration.
TestCase {
    id: testCase
    name: "MainScene"
    when: windowShown

    property var scene: null
    // Taken before the scene exists: its start-up timers run from its creation, and the first
    // frame can take long on a loaded machine.
    property double sceneCreatedAt: 0

    function findByName(item, name) {
        return SceneSearch.findByName(item, name)
    }

    function countByName(item, name) {
        let count = item.objectName === name ? 1 : 0
        const children = item.children !== undefined ? item.children : []
        for (let i = 0; i < children.length; ++i)
            count += countByName(children[i], name)
        return count
    }

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Tessaview/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        sceneCreatedAt = Date.now()
        scene = component.createObject(null)
        verify(scene)
        waitForRendering(scene.contentItem)
    }

    function cleanup() {
        scene.destroy()
        scene = null
        wait(0)
    }

    function test_window() {
        compare(scene.objectName, "rootWindow")
        compare(scene.width, 800)
        compare(scene.height, 600)
        compare(scene.minimumWidth, 160)
        compare(scene.minimumHeight, 96)
        compare(scene.title, "Tessaview")
        compare(scene.flags & (Qt.FramelessWindowHint | Qt.Window),
                Qt.FramelessWindowHint | Qt.Window)
        compare(scene.Universal.theme, Universal.Dark)
        compare(Utils.theme, Universal.Dark)
    }

    function test_objectNamesAreUnique_data() {
        return [
            { tag: "rootPane" }, { tag: "rootContent" }, { tag: "coverItem" },
            { tag: "playPauseButtonItem" }, { tag: "configArea" }, { tag: "topBar" },
            { tag: "topMovingHandle" }, { tag: "bottomBar" }, { tag: "bottomMovingHandle" },
            { tag: "bottomRightResizingHandle" }, { tag: "bottomLeftResizingHandle" },
        ]
    }

    function test_objectNamesAreUnique(data) {
        compare(countByName(scene.contentItem, data.tag), 1)
    }

    function test_layout() {
        const pane = findByName(scene.contentItem, "rootPane")
        compare(Utils.rootPane, pane)
        compare(Utils.configArea, findByName(scene.contentItem, "configArea"))
        compare(pane.padding, 0)
        compare(pane.font.pointSize, 10.5)
        const content = findByName(scene.contentItem, "rootContent")
        compare(content.mapToItem(null, 0, 0), Qt.point(0, 0))
        compare(content.width, 800)
        compare(content.height, 600)
        verify(!findByName(scene.contentItem, "coverItem").visible)

        scene.width = 640
        scene.height = 360
        tryCompare(content, "width", 640)
        tryCompare(content, "height", 360)
    }

    function test_createViews_data() {
        return [
            { tag: "image", create: "createImageItem", z: -3 },
            { tag: "video", create: "createVideoItem", z: -3 },
            { tag: "transition", create: "createShaderTransitionItem", z: 10 },
        ]
    }

    function test_createViews(data) {
        const content = findByName(scene.contentItem, "rootContent")
        const first = content[data.create]("view_a")
        const second = content[data.create]("view_a")
        verify(first)
        verify(second)
        verify(first !== second)
        compare(first.objectName, "view_a")
        compare(first.parent, content)
        compare(first.parentItem, content)
        compare(first.z, data.z)
        compare(first.width, 800)
        first.destroyItem()
        second.destroyItem()
    }

    function test_barsHideFiveSecondsAfterStart() {
        const topBar = findByName(scene.contentItem, "topBar")
        const bottomBar = findByName(scene.contentItem, "bottomBar")
        const created = sceneCreatedAt
        compare(topBar.y, 0)
        compare(bottomBar.y, 600 - bottomBar.height)
        compare(topBar.state, "")
        compare(bottomBar.state, "shown")
        tryCompare(topBar, "state", "hidden", 7000)
        verify(Date.now() - created >= 4900, "hidden after " + (Date.now() - created) + " ms")
        compare(bottomBar.state, "hidden")
        tryCompare(topBar, "y", -topBar.height, 1000)
        tryCompare(bottomBar, "y", 600, 1000)
    }
}
