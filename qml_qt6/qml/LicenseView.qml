import QtQuick
import QtQuick.Controls
import Tessaview

// The licence texts over the whole settings panel. They are read in the background and arrive
// in pieces; a half-transparent cover stays up until the reading has finished.
Pane {
    id: licenseView
    objectName: "licenseView"

    property real maxOpacity: 1.0
    // Between show() and closing: only then does the text area take what a reading sends,
    // so a reading left over from an earlier opening never mixes into the text.
    property bool acceptsText: false

    padding: 10
    visible: false

    function show() {
        clearLicenseText()
        waitingCover.stateVisible = true
        acceptsText = true
        setLicenseText()
        licenseTextAreaFlickable.contentY = 0
        if (licenseTextArea.background)
            licenseTextArea.background.y = 0
        licenseViewFadeAnimation.directionIn = true
        licenseViewFadeAnimation.restart()
        licenseTextAreaFlickable.forceActiveFocus()
    }

    function hide() {
        acceptsText = false
        licenseViewFadeAnimation.directionIn = false
        licenseViewFadeAnimation.restart()
    }

    function setLicenseText() {
        manager.getLicenseText()
    }

    function clearLicenseText() {
        licenseTextArea.text = ""
    }

    NumberAnimation {
        id: licenseViewFadeAnimation

        property bool directionIn: true

        target: licenseView
        property: "opacity"
        from: directionIn ? 0.0 : licenseView.maxOpacity
        to: directionIn ? licenseView.maxOpacity : 0.0
        duration: 200
        loops: 1
        onStarted: licenseView.visible = true
        onStopped: {
            if (directionIn)
                return
            licenseView.visible = false
            licenseView.clearLicenseText()
        }
    }

    Connections {
        target: manager

        function onLicenseTextGotten(text) {
            if (licenseView.acceptsText)
                licenseTextArea.text += text
        }

        function onGettingLicenseTextFinished() {
            if (licenseView.acceptsText)
                waitingCover.stateVisible = false
        }
    }

    Text {
        id: titleText
        objectName: "titleText"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        text: qsTr("Licenses")
        font: rootPane.font
        color: Utils.getThemeForegroundColor()
    }

    Flickable {
        id: licenseTextAreaFlickable
        objectName: "licenseTextAreaFlickable"

        property bool scrollBarActive: licenseTextAreaFlickableScrollBar.active

        anchors.top: titleText.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: closeButton.top
        anchors.bottomMargin: 10
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        function scrollTo(y) {
            contentY = Math.max(0, Math.min(y, contentHeight - height))
        }

        // The keys a reader expects of a long text; the text area itself takes no focus.
        Keys.onPressed: event => {
            const line = licenseTextArea.font.pixelSize * 1.5
            const page = height - line
            if (event.key === Qt.Key_Up)
                scrollTo(contentY - line)
            else if (event.key === Qt.Key_Down)
                scrollTo(contentY + line)
            else if (event.key === Qt.Key_PageUp)
                scrollTo(contentY - page)
            else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space)
                scrollTo(contentY + page)
            else if (event.key === Qt.Key_Home)
                scrollTo(0)
            else if (event.key === Qt.Key_End)
                scrollTo(contentHeight)
            else
                return
            event.accepted = true
        }

        TextArea.flickable: TextArea {
            id: licenseTextArea
            objectName: "licenseTextArea"
            textFormat: TextEdit.PlainText
            readOnly: true
            wrapMode: TextEdit.Wrap
            activeFocusOnPress: false
            activeFocusOnTab: false
            // A click stops a running flick instead of starting a selection.
            selectByMouse: false
        }

        ScrollBar.vertical: ScrollBar {
            id: licenseTextAreaFlickableScrollBar
            objectName: "licenseScrollBar"
            // Shown from the start whenever there is more text than fits, not only once
            // the wheel has moved it.
            policy: licenseTextAreaFlickable.contentHeight > licenseTextAreaFlickable.height
                    ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
    }

    Button {
        id: closeButton
        objectName: "closeButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: qsTr("Close")
        onClicked: {
            licenseView.hide()
            waitingCover.stateVisible = true
            licenseView.clearLicenseText()
        }
    }

    Rectangle {
        id: waitingCover
        objectName: "waitingCover"

        property bool stateVisible: true

        // Fills the whole viewer, its padding included.
        x: -licenseView.leftPadding
        y: -licenseView.topPadding
        width: licenseView.width
        height: licenseView.height
        color: "#80000000"
        state: stateVisible ? "up" : "down"
        states: [
            State {
                name: "up"
                PropertyChanges { target: waitingCover; opacity: 1.0 }
            },
            State {
                name: "down"
                PropertyChanges { target: waitingCover; opacity: 0.0 }
            }
        ]
        transitions: Transition {
            NumberAnimation { property: "opacity"; duration: 300; easing.type: Easing.Linear }
        }

        Text {
            id: waitingText
            objectName: "waitingText"
            anchors.centerIn: parent
            text: qsTr("Reading License......")
            font.family: titleText.font.family
            font.pixelSize: Math.max(1, Math.round(titleText.fontInfo.pixelSize * 1.1))
            color: Utils.getThemeForegroundColor()
        }
    }
}
