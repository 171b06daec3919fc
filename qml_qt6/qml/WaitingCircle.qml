import QtQuick
import QtQuick.Controls.Universal

// The busy indicator: a ring that turns once a second while shown and fades in and out
// with `running`.
Item {
    id: waitingCircleRoot

    property bool running: true

    width: 32
    height: 32
    visible: opacity > 0

    Image {
        id: waitingCircleImage
        objectName: "waitingCircleImage"
        width: waitingCircleRoot.width
        height: waitingCircleRoot.height
        sourceSize: Qt.size(width, height)
        mipmap: true
        transformOrigin: Item.Center
        source: "qrc:/images/waiting_circle2_"
                + (Universal.theme === Universal.Dark ? "white.svg" : "black.svg")
    }

    NumberAnimation {
        id: waitingCircleAnimation
        target: waitingCircleImage
        property: "rotation"
        from: 0
        to: 360
        duration: 1000
        easing.type: Easing.Linear
        loops: Animation.Infinite
        running: waitingCircleRoot.visible
    }

    // A state set while the item is being created skips the transition: the first one is
    // set just after, so that it fades as well.
    property bool _isCreated: false

    function chooseState() {
        if (_isCreated)
            state = running ? "shown" : "hidden"
    }
    onRunningChanged: chooseState()
    Component.onCompleted: Qt.callLater(() => {
        _isCreated = true
        chooseState()
    })

    states: [
        State {
            name: "hidden"
            PropertyChanges { target: waitingCircleRoot; opacity: 0 }
        },
        State {
            name: "shown"
            PropertyChanges { target: waitingCircleRoot; opacity: 1.0 }
        }
    ]

    transitions: Transition {
        NumberAnimation {
            property: "opacity"
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }
}
