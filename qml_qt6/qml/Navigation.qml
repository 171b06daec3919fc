import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Stop, pause and play of one screen of the window, driven directly on its screen manager.
Item {
    id: baseItem

    property int screenId: 1
    property var managerObject: null

    function buttonClicked(id) {
        if (!managerObject)
            return
        if (id === buttonStop)
            managerObject.stopScreen(screenId)
        else if (id === buttonPause)
            managerObject.pauseScreen(screenId)
        else if (id === buttonPlay)
            managerObject.startScreen(screenId)
    }

    width: buttonStop.width * 3 + buttonLayout.spacing * 2
    height: buttonStop.height

    RowLayout {
        id: buttonLayout

        NavigationButton {
            id: buttonStop
            objectName: "buttonStop"
            source: "qrc:/images/stop.svg"
            onActivated: baseItem.buttonClicked(buttonStop)
        }

        NavigationButton {
            id: buttonPause
            objectName: "buttonPause"
            source: "qrc:/images/pause.svg"
            onActivated: baseItem.buttonClicked(buttonPause)
        }

        NavigationButton {
            id: buttonPlay
            objectName: "buttonPlay"
            source: "qrc:/images/play.svg"
            onActivated: baseItem.buttonClicked(buttonPlay)
        }
    }
}
