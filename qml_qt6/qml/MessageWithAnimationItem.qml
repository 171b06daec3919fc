import QtQuick
import QtQuick.Controls.Universal
import Tessaview

// A warning line that takes no room while hidden. Shown, it opens to its wrapped text and
// fades in; hidden, it fades out and then closes. A text changed while on screen shows
// from the next showing on.
Item {
    id: areaRoot

    property alias message: label.message
    property alias isShown: label.isShown

    clip: true
    implicitHeight: label.text !== "" ? label.height : 0

    Behavior on implicitHeight {
        NumberAnimation { duration: 100 }
    }

    Label {
        id: label
        objectName: "messageLabel"

        property string message: ""
        property bool isShown: false

        function show() {
            showAnimation.start()
        }

        function hide() {
            hideAnimation.start()
        }

        function applyMessage() {
            text = message
        }

        function purgeMessage() {
            text = ""
        }

        width: areaRoot.width
        text: ""
        color: Utils.getWarningColor()
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        opacity: 0

        // While a hide runs, it ends by showing again if the message is wanted by then.
        onIsShownChanged: {
            if (isShown && text === "")
                show()
            else if (!isShown && text !== "")
                hide()
        }
    }

    SequentialAnimation {
        id: showAnimation
        ScriptAction { script: label.applyMessage() }
        NumberAnimation {
            target: label
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.InQuad
        }
    }

    SequentialAnimation {
        id: hideAnimation
        NumberAnimation {
            target: label
            property: "opacity"
            from: 1
            to: 0
            duration: 200
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: label.isShown ? showAnimation.start() : label.purgeMessage()
        }
    }
}
