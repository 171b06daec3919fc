import QtQuick
import QtQuick.Controls
import Tessaview

// The frame of one settings page: title, accent line and the page content, which it creates
// from the file named by contentPage. The panel shows one frame and hides the others.
Flickable {
    id: configPageFlickable

    property double fontTitleSize: settingsTitle.font.pixelSize
    property string fontTitleFamily: settingsTitle.font.family
    property font fontTitleFont: settingsTitle.font
    property double controlLeftSpace: typeof manager !== "undefined" && manager
                                      ? manager.getFontHeight(fontTitleFont) : 0
    property string title: qsTr("Title is here")
    property string contentPage: ""

    signal configPageShown()

    x: 0
    y: 0
    width: 320
    contentHeight: configPage.height
    flickableDirection: Flickable.VerticalFlick
    clip: true

    ScrollBar.vertical: ScrollBar { z: 1 }

    function fades() {
        return rootPane.width > categoryListView.limitOneWidth
    }

    function show() {
        contentY = 0
        configPageShown()
        hideAnimation.stop()
        if (fades()) {
            showAnimation.start()
        } else {
            showAnimation.stop()
            visible = true
            opacity = 1
        }
    }

    function hide() {
        showAnimation.stop()
        if (fades()) {
            hideAnimation.start()
        } else {
            hideAnimation.stop()
            visible = false
            opacity = 0
        }
    }

    onContentPageChanged: {
        if (contentPage === "")
            return
        const component = Qt.createComponent(contentPage + ".qml", Component.PreferSynchronous)
        if (component.status === Component.Ready)
            component.createObject(configPage)
    }

    NumberAnimation {
        id: showAnimation
        target: configPageFlickable
        property: "opacity"
        to: 1.0
        duration: 200
        easing.type: Easing.InOutQuad
        onStarted: configPageFlickable.visible = true
    }

    NumberAnimation {
        id: hideAnimation
        target: configPageFlickable
        property: "opacity"
        to: 0
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: configPageFlickable.visible = false
    }

    Item {
        id: configPage
        x: 0
        y: 0
        width: parent.width
        height: childrenRect.height

        MouseArea {
            anchors.fill: parent
            onClicked: configPage.forceActiveFocus()
        }

        Text {
            id: configPageTitle
            x: 0
            y: 0
            text: configPageFlickable.title
            font.bold: true
            font.family: Utils.getFontFamily()
            font.pixelSize: configPageFlickable.fontTitleSize
            color: Utils.getThemeForegroundColor()
        }

        TextMetrics {
            id: configPageTitleMetrics
            font: configPageTitle.font
            text: configPageTitle.text
        }

        Rectangle {
            id: configPageTitleLine
            x: 0
            y: configPageTitleMetrics.height + (Qt.platform.os === "osx" ? 3 : 1)
            width: configPageFlickable.width
            height: 1
            color: Utils.getThemeAccentColor()
        }
    }
}
