import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "TextAreaScrollLink"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: sceneComponent
        Item {
            property alias flickable: flickable
            property alias textArea: textArea
            width: 200
            height: 200

            Flickable {
                id: flickable
                width: 200
                height: 200
                contentWidth: textArea.width
                contentHeight: 1000
                TextArea {
                    id: textArea
                    width: 200
                    height: 1000
                    background: Rectangle { color: "gray" }
                    selectByMouse: false
                    text: "text"
                }
            }
            TextAreaScrollLink {
                flickableItem: flickable
                textAreaItem: textArea
            }
        }
    }

    Component {
        id: scrollBarSceneComponent
        Item {
            property alias flickable: flickable
            property alias textArea: textArea
            width: 200
            height: 200

            Flickable {
                id: flickable
                property bool scrollBarActive: false
                width: 200
                height: 200
                contentHeight: 1000
                TextArea {
                    id: textArea
                    width: 200
                    height: 1000
                    background: Rectangle { color: "gray" }
                }
            }
            TextAreaScrollLink {
                flickableItem: flickable
                textAreaItem: textArea
            }
        }
    }

    function test_backgroundCoversViewport() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        const background = scene.textArea.background
        compare(background.width, 200)
        compare(background.height, 200)

        mousePress(scene.flickable, 100, 180)
        for (let y = 170; y >= 30; y -= 10) {
            wait(10)
            mouseMove(scene.flickable, 100, y)
        }
        mouseRelease(scene.flickable, 100, 30)
        tryCompare(scene.flickable, "moving", false, 5000)
        verify(scene.flickable.contentY > 0)
        compare(background.y, scene.flickable.contentY)
    }

    function test_positionSetByCodeIsUndone() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.flickable.contentY = 300
        compare(scene.flickable.contentY, 0)
        compare(scene.textArea.background.y, 0)
    }

    function test_scrollBarActiveCountsAsMoving() {
        const scene = createTemporaryObject(scrollBarSceneComponent, testCase)
        scene.flickable.scrollBarActive = true
        scene.flickable.contentY = 120
        compare(scene.textArea.background.y, 120)
        scene.flickable.scrollBarActive = false
        scene.flickable.contentY = 10
        compare(scene.flickable.contentY, 120)
    }

    function test_shrinkingMovesBackgroundToMaximum() {
        const scene = createTemporaryObject(scrollBarSceneComponent, testCase)
        scene.flickable.scrollBarActive = true
        scene.flickable.contentY = 750
        scene.flickable.scrollBarActive = false
        scene.flickable.height = 400
        compare(scene.textArea.background.height, 400)
        compare(scene.textArea.background.y, 600)
    }

    Component {
        id: lineComponent
        HorizontalLine {}
    }

    function test_horizontalLine() {
        const line = createTemporaryObject(lineComponent, testCase)
        compare(line.width, 250)
        compare(line.height, 1)
        Utils.theme = Universal.Dark
        compare(line.color, Qt.rgba(1, 1, 1, 0.5))
        Utils.theme = Universal.Light
        compare(line.color, Qt.rgba(0, 0, 0, 0.5))
        Utils.theme = Universal.Dark
    }
}
