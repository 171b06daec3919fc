import QtQuick
import QtTest
import Tessaview

// The real application manager needs a whole player process (its screen manager and the
// window it drives), so the buttons talk to a stand-in here; the player's own process
// test drives the real one.
Item {
    width: 400
    height: 200

    ManagerStandIn {
        id: standIn
    }

    Navigation {
        id: navigation
        anchors.centerIn: parent
        managerObject: standIn
    }

    Navigation {
        id: unmanaged
    }

    TestCase {
        name: "Navigation"
        when: windowShown

        function init() {
            standIn.calls = []
        }

        function test_buttonsDriveScreenOne_data() {
            return [
                { tag: "stop", button: "buttonStop", call: "stopScreen(1)" },
                { tag: "pause", button: "buttonPause", call: "pauseScreen(1)" },
                { tag: "play", button: "buttonPlay", call: "startScreen(1)" },
            ]
        }

        function test_buttonsDriveScreenOne(data) {
            mouseClick(findChild(navigation, data.button))
            compare(standIn.calls, [data.call])
        }

        function test_otherScreen() {
            navigation.screenId = 2
            mouseClick(findChild(navigation, "buttonPause"))
            navigation.screenId = 1
            compare(standIn.calls, ["pauseScreen(2)"])
        }

        function test_anythingElseDoesNothing() {
            navigation.buttonClicked(navigation)
            navigation.buttonClicked(null)
            compare(standIn.calls, [])
        }

        function test_withoutManagerNothingHappens() {
            mouseClick(findChild(unmanaged, "buttonPlay"))
            compare(standIn.calls, [])
        }

        function test_threeButtonsInARow() {
            const stop = findChild(navigation, "buttonStop")
            const pause = findChild(navigation, "buttonPause")
            const play = findChild(navigation, "buttonPlay")
            verify(stop.x < pause.x && pause.x < play.x)
            compare(navigation.height, stop.height)
            compare(navigation.width, play.x + play.width)
        }
    }
}
