import QtQuick
import QtTest
import Tessaview
import "SceneSearch.js" as SceneSearch

// The bars the window opens with hide at the first item or 5 s after the start, unless a
// press has taken them over: those stay until the manager hides them.
TestCase {
    id: testCase
    name: "StartUpBars"
    when: windowShown

    property var scene: null
    // Taken before the scene exists: its start-up timer runs from its creation.
    property double sceneCreatedAt: 0

    // The scene finds it by its name, as it finds the player's manager.
    ManagerStandIn {
        id: manager
    }

    function findByName(item, name) {
        return SceneSearch.findByName(item, name)
    }

    function init() {
        manager.calls = []
        const component = Qt.createComponent("qrc:/qt/qml/Tessaview/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        sceneCreatedAt = Date.now()
        scene = component.createObject(null)
        verify(scene)
        compare(scene.managerObject, manager)
        waitForRendering(scene.contentItem)
    }

    function cleanup() {
        scene.destroy()
        scene = null
        wait(0)
    }

    // Waits out the start-up timer: nothing may happen, so no condition can end the wait.
    function waitPastStartUp() {
        const left = sceneCreatedAt + 5500 - Date.now()
        if (left > 0)
            wait(left)
    }

    function test_firstItemHidesBarsNobodyPressed() {
        const topBar = findByName(scene.contentItem, "topBar")
        manager.hideSplashScreen()
        compare(topBar.state, "hidden")
        compare(findByName(scene.contentItem, "bottomBar").state, "hidden")
    }

    function test_pressedBarsOutlastStartUp_data() {
        return [
            { tag: "pressed after the first item", firstItemBefore: true },
            { tag: "pressed before the first item", firstItemBefore: false },
        ]
    }

    function test_pressedBarsOutlastStartUp(data) {
        const topBar = findByName(scene.contentItem, "topBar")
        const bottomBar = findByName(scene.contentItem, "bottomBar")
        if (data.firstItemBefore) {
            manager.hideSplashScreen()
            tryCompare(manager, "calls", ["onTopBarHidden()"])
        }
        if (Date.now() - sceneCreatedAt >= 4500)
            skip("the scene took the whole start-up to show; no press can come within it")
        const pressedAt = manager.calls.length
        manager.showHideTopBottomBar(true)
        if (!data.firstItemBefore)
            manager.hideSplashScreen()

        waitPastStartUp()
        compare(topBar.state, "shown")
        compare(bottomBar.state, "shown")
        verify(manager.calls.slice(pressedAt).indexOf("onTopBarHidden()") < 0,
               manager.calls.join(", "))

        manager.showHideTopBottomBar(false)
        compare(topBar.state, "hidden")
        tryVerify(() => manager.calls.slice(-1)[0] === "onTopBarHidden()", 2000,
                  manager.calls.join(", "))
    }
}
