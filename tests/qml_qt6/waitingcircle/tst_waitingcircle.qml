import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "WaitingCircle"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: circleComponent
        WaitingCircle {}
    }

    function image(circle) {
        return findChild(circle, "waitingCircleImage")
    }

    function test_createdRunningTurnsAtOnce() {
        const circle = createTemporaryObject(circleComponent, testCase)
        compare(circle.width, 32)
        compare(circle.height, 32)
        compare(circle.opacity, 1)
        verify(circle.visible)
        compare(image(circle).status, Image.Ready)
        const start = image(circle).rotation
        tryVerify(() => image(circle).rotation !== start, 500)
    }

    function test_createdStoppedFadesOut() {
        const circle = createTemporaryObject(circleComponent, testCase, { running: false })
        verify(circle.visible)
        verify(circle.opacity > 0)
        tryCompare(circle, "visible", false, 1000)
        compare(circle.opacity, 0)
        const rotation = image(circle).rotation
        wait(100)
        compare(image(circle).rotation, rotation)
    }

    function test_quickToggleStaysVisible() {
        const circle = createTemporaryObject(circleComponent, testCase)
        circle.running = false
        wait(80)
        verify(circle.opacity < 1)
        verify(circle.opacity > 0)
        circle.running = true
        verify(circle.visible)
        tryCompare(circle, "opacity", 1, 1000)
        verify(circle.visible)
    }

    function test_themeSwapsRingWhileTurning() {
        const circle = createTemporaryObject(circleComponent, testCase)
        circle.Universal.theme = Universal.Dark
        compare(image(circle).source, "qrc:/images/waiting_circle2_white.svg")
        circle.Universal.theme = Universal.Light
        compare(image(circle).source, "qrc:/images/waiting_circle2_black.svg")
        const start = image(circle).rotation
        tryVerify(() => image(circle).rotation !== start, 500)
    }
}
