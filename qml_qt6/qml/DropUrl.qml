import QtQuick

// Makes its parent text field a drop target for a folder or a file from the file browser:
// a blue frame while an acceptable item hovers, its local path as the text when dropped.
Rectangle {
    id: dropRect

    property var target: parent
    property bool accept: false
    property bool handleDir: true
    property bool handleFile: true

    anchors.fill: parent
    color: "transparent"
    border.width: 3
    border.color: "transparent"

    states: State {
        name: "accept"
        when: dropRect.accept
        PropertyChanges { target: dropRect; border.color: Qt.rgba(0.3, 0.3, 1, 1) }
    }

    transitions: Transition {
        from: ""
        to: "accept"
        reversible: true
        ColorAnimation { duration: 120 }
    }

    function accepts(url) {
        return (handleDir && configManager.isDirectory(url))
                || (handleFile && configManager.isFile(url))
    }

    DropArea {
        anchors.fill: parent

        // Only the first item of a drag counts.
        onEntered: drag => {
            if (drag.hasUrls && dropRect.accepts(drag.urls[0].toString())) {
                dropRect.accept = true
                drag.accept()
                return
            }
            drag.accepted = false
        }
        onExited: dropRect.accept = false
        onDropped: drop => {
            dropRect.accept = false
            const path = configManager.getLocalPathFromUrl(drop.urls[0].toString())
            if (path === "")
                return
            dropRect.target.clear()
            dropRect.target.text = path
            drop.accept(Qt.CopyAction)
        }
    }
}
