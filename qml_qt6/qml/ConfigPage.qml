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

    // How far right the page's controls reach once laid out: a row of fixed-size controls
    // wider than a narrow window runs past the pane, and the page then scrolls sideways.
    property real controlsRight: 0

    function measureControlsRight() {
        let right = 0
        const reach = item => {
            if (!item.visible || item.opacity === 0)
                return
            if (item.focusPolicy !== undefined && item.width > 0)
                right = Math.max(right, item.mapToItem(configPage, item.width, 0).x)
            for (let i = 0; i < item.children.length; ++i)
                reach(item.children[i])
        }
        reach(configPage)
        controlsRight = Math.ceil(right)
    }

    x: 0
    y: 0
    width: 320
    contentWidth: Math.max(width, controlsRight)
    contentHeight: configPage.height
    flickableDirection: scrollsSideways ? Flickable.HorizontalAndVerticalFlick
                                        : Flickable.VerticalFlick
    clip: true

    onWidthChanged: Qt.callLater(measureControlsRight)
    onVisibleChanged: Qt.callLater(measureControlsRight)
    onContentHeightChanged: Qt.callLater(measureControlsRight)

    readonly property bool scrollsSideways: contentWidth > width

    // The bars sit beside the page, not over its last row or column. The upright bar's room is
    // always kept, so that the page's width never waits on its height; the sideways bar's room
    // is given up while the page scrolls sideways. The room comes off the panel's margins.
    anchors.rightMargin: anchors.margins + verticalScrollBar.width
    anchors.bottomMargin: anchors.margins + (scrollsSideways ? horizontalScrollBar.height : 0)

    ScrollBar.vertical: ScrollBar {
        id: verticalScrollBar
        objectName: "verticalScrollBar"
        parent: configPageFlickable.parent
        anchors.left: configPageFlickable.right
        anchors.top: configPageFlickable.top
        anchors.bottom: configPageFlickable.bottom
        visible: configPageFlickable.visible
        opacity: configPageFlickable.opacity
    }
    // Always shown while the page is wider than the pane: nothing else tells that the page
    // goes on to the right.
    ScrollBar.horizontal: ScrollBar {
        id: horizontalScrollBar
        objectName: "horizontalScrollBar"
        parent: configPageFlickable.parent
        anchors.left: configPageFlickable.left
        anchors.right: configPageFlickable.right
        anchors.top: configPageFlickable.bottom
        visible: configPageFlickable.visible
        opacity: configPageFlickable.opacity
        policy: configPageFlickable.scrollsSideways ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    // Shift and the wheel move the page sideways, as elsewhere on the desktop.
    WheelHandler {
        acceptedModifiers: Qt.ShiftModifier
        enabled: configPageFlickable.scrollsSideways
        onWheel: event => {
            const step = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
            configPageFlickable.contentX = Math.max(0, Math.min(
                configPageFlickable.contentX - step,
                configPageFlickable.contentWidth - configPageFlickable.width))
        }
    }

    function fades() {
        return rootPane.width > categoryListView.limitOneWidth
    }

    function show() {
        contentY = 0
        contentX = 0
        configPageShown()
        Qt.callLater(measureControlsRight)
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
