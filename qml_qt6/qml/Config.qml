import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Tessaview

// The settings panel: slides in over the content from the left, lists the categories and shows
// one page per category. Closing it saves the configuration.
Pane {
    id: configPane
    objectName: "configPane"

    // Below 480 a chosen page takes the whole panel and the list steps aside until the close
    // button brings it back.
    property bool pageFillsPanel: false

    function hasConfig() {
        return typeof appconfig !== "undefined" && appconfig !== null
    }

    function hasManager() {
        return typeof manager !== "undefined" && manager !== null
    }

    function showIn() {
        categoryListView.x = 0
        // A slide-out still running means the user wants the panel back, not hidden.
        if (visible && !hideConfigAnimation.running)
            return
        hideConfigAnimation.stop()
        if (!visible) {
            x = -width
            visible = true
        }
        showConfigAnimation.start()
        if (hasManager())
            manager.pauseAllScreens()
    }

    function hideOut() {
        showConfigAnimation.stop()
        hideConfigAnimation.start()
    }

    function changePageToBasic() {
        categoryListView.currentIndex = 0
    }

    function changePageToAbout() {
        categoryListView.currentIndex = 6
    }

    function changePageToHelp() {
        categoryListView.currentIndex = 7
    }

    function saveConfig() {
        if (!hasConfig())
            return
        if (typeof configManager === "undefined" || !configManager) {
            appconfig.save()
            return
        }
        const message = configManager.saveConfig(appconfig)
        if (message !== "" && hasManager())
            manager.showMessageBox(message, "caution")
    }

    function getLineColor() {
        const color = Utils.getThemeForegroundColor()
        color.a = 0.5
        return color
    }

    onWidthChanged: {
        if (width >= categoryListView.limitOneWidth)
            pageFillsPanel = false
    }

    NumberAnimation {
        id: showConfigAnimation
        target: configPane
        property: "x"
        to: 0
        duration: 300
        easing.type: Easing.Linear
        onStarted: configPane.visible = true
    }

    NumberAnimation {
        id: hideConfigAnimation
        target: configPane
        property: "x"
        to: -configPane.width
        duration: 300
        easing.type: Easing.Linear
        // Only a slide-out that ran to its end hides the panel; showIn() may stop it midway.
        onFinished: {
            configPane.visible = false
            rootPane.hideTopBottomBar()
        }
    }

    ListModel {
        id: listModel
        ListElement { category: qsTr("Basic"); notUseWhenReferMain: false }
        ListElement { category: qsTr("Window"); notUseWhenReferMain: false }
        ListElement { category: qsTr("Behavior"); notUseWhenReferMain: true }
        ListElement { category: qsTr("Motion Effect"); notUseWhenReferMain: true }
        ListElement { category: qsTr("Others"); notUseWhenReferMain: true }
        ListElement { category: qsTr("Tools"); notUseWhenReferMain: false }
        ListElement { category: qsTr("About"); notUseWhenReferMain: false }
        ListElement { category: qsTr("Help"); notUseWhenReferMain: false }
    }

    Item {
        id: settingsTitleBar
        objectName: "settingsTitleBar"
        width: parent.width
        height: 32

        Image {
            id: settingsImage
            anchors.left: parent.left
            anchors.verticalCenter: closeConfigButton.verticalCenter
            width: closeConfigButton.width * 0.8
            height: width
            sourceSize: Qt.size(width, height)
            source: "qrc:/images/settings.svg"
            visible: false
        }

        // The icon is drawn in black: tint it with the theme, as the buttons tint theirs.
        ColorOverlay {
            anchors.fill: settingsImage
            source: settingsImage
            color: Utils.getThemeForegroundColor()
        }

        Text {
            id: settingsTitle
            objectName: "settingsTitle"
            anchors.left: settingsImage.right
            anchors.leftMargin: font.pixelSize / 2
            anchors.verticalCenter: settingsImage.verticalCenter
            text: qsTr("Settings")
            font.bold: true
            font.family: rootPane.font.family
            font.pixelSize: Math.max(1, Math.trunc(settingsImage.height * 0.66))
            color: Utils.getThemeForegroundColor()
        }

        Button {
            id: closeConfigButton
            objectName: "closeConfigButton"
            anchors.top: parent.top
            anchors.right: parent.right
            width: topBar.height - 2
            height: width
            padding: 0
            flat: true
            icon.source: "qrc:/images/toleft.svg"
            icon.color: Utils.getThemeForegroundColor()
            ToolTip.text: qsTr("Close Settings")
            ToolTip.delay: 1000
            ToolTip.timeout: 5000
            ToolTip.visible: hovered

            onClicked: {
                if (categoryListView.visible) {
                    configPane.hideOut()
                    configPane.saveConfig()
                } else {
                    configPane.pageFillsPanel = false
                }
            }
        }
    }

    ListView {
        id: categoryListView
        objectName: "categoryListView"

        property double limitOneWidth: 480
        property double itemWidth: width
        property double itemHeight: 40

        x: 0
        anchors.top: settingsTitleBar.bottom
        anchors.topMargin: 5
        anchors.bottom: parent.bottom
        width: rootPane.width >= limitOneWidth ? 200 : rootPane.width
        visible: !configPane.pageFillsPanel
        focus: true
        clip: true
        flickableDirection: Flickable.VerticalFlick
        model: listModel
        delegate: categoryListDelegate
        highlightFollowsCurrentItem: false
        highlight: Rectangle {
            x: 0
            y: categoryListView.currentItem ? categoryListView.currentItem.y : 0
            width: 3
            height: 40
            color: Utils.getThemeAccentColor()
            Behavior on y { SmoothedAnimation { duration: 100 } }
        }

        ScrollBar.vertical: ScrollBar {}

        onCurrentIndexChanged: configPageContainer.currentIndex = currentIndex

        Rectangle {
            id: configSeparator
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: configPane.getLineColor()
        }
    }

    FontMetrics {
        id: metrics
        font.family: settingsTitle.font.family
        font.pixelSize: settingsTitle.font.pixelSize
    }

    Component {
        id: categoryListDelegate

        Item {
            id: categoryRow

            required property int index
            required property string category
            required property bool notUseWhenReferMain

            property color hoverColor: Utils.getHoverColor()
            property color pressedColor: Utils.getPressedColor()
            property color noneColor: "#00000000"

            width: categoryListView.itemWidth
            height: visible ? categoryListView.itemHeight : 0
            enabled: visible
            visible: !(configPane.hasConfig() && appconfig.isSubType && notUseWhenReferMain
                       && appconfig.referMainSettings)

            Rectangle {
                id: itemHoverRect
                anchors.fill: parent
                color: categoryRow.noneColor
                Behavior on color { ColorAnimation { duration: 100 } }
            }

            Text {
                anchors.fill: parent
                text: categoryRow.category
                color: Utils.getThemeForegroundColor()
                font.family: settingsTitle.font.family
                font.pixelSize: settingsTitle.font.pixelSize
                leftPadding: font.pixelSize
                topPadding: (categoryListView.itemHeight - metrics.height) / 2
            }

            MouseArea {
                id: listViewColumnMouseArea
                anchors.fill: parent
                z: 1
                hoverEnabled: true
                onEntered: itemHoverRect.color = categoryRow.hoverColor
                onPressed: itemHoverRect.color = categoryRow.pressedColor
                onExited: itemHoverRect.color = categoryRow.noneColor
                onCanceled: itemHoverRect.color = categoryRow.noneColor
                onClicked: categoryListView.currentIndex = categoryRow.index
            }
        }
    }

    Item {
        id: configPageContainer
        objectName: "configPageContainer"

        property int currentIndex: 0

        signal containerPressed()

        anchors.top: settingsTitleBar.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.left: configPane.pageFillsPanel ? categoryListView.left : categoryListView.right
        z: categoryListView.z + 1

        // In the order of the categories; the container also holds the pages' scroll bars.
        readonly property var pages: [configPageBasic, configPageWindow, configPageBehavior,
            configPageMotionEffect, configPageOthers, configPageTools, configPageAbout,
            configPageHelp]

        onCurrentIndexChanged: {
            configPane.pageFillsPanel = configPane.width < categoryListView.limitOneWidth
            for (let i = 0; i < pages.length; ++i) {
                if (i === currentIndex)
                    pages[i].show()
                else
                    pages[i].hide()
            }
        }

        Component.onCompleted: {
            for (let i = 1; i < pages.length; ++i)
                pages[i].hide()
        }

        ConfigPage {
            id: configPageBasic
            objectName: "configPageBasic"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Basic Settings")
            contentPage: "ConfigPageBasic"
        }
        ConfigPage {
            id: configPageWindow
            objectName: "configPageWindow"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Window Settings")
            contentPage: "ConfigPageWindow"
        }
        ConfigPage {
            id: configPageBehavior
            objectName: "configPageBehavior"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Behavior")
            contentPage: "ConfigPageBehavior"
        }
        ConfigPage {
            id: configPageMotionEffect
            objectName: "configPageMotionEffect"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Motion Effect")
            contentPage: "ConfigPageMotionEffect"
        }
        ConfigPage {
            id: configPageOthers
            objectName: "configPageOthers"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Other Settings")
            contentPage: "ConfigPageOthers"
        }
        ConfigPage {
            id: configPageTools
            objectName: "configPageTools"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Tools")
            contentPage: "ConfigPageTools"
        }
        ConfigPage {
            id: configPageAbout
            objectName: "configPageAbout"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("About This App")
            contentPage: "ConfigPageAbout"
        }
        ConfigPage {
            id: configPageHelp
            objectName: "configPageHelp"
            anchors.fill: parent
            anchors.margins: 10
            title: qsTr("Help")
            contentPage: "ConfigPageHelp"
        }

        Item {
            id: configPageToolLayer
            objectName: "configPageToolLayer"
            anchors.fill: parent
        }
    }

    MouseArea {
        id: configPanePressArea
        anchors.fill: parent
        z: configPageContainer.z + 1
        propagateComposedEvents: true
        onPressed: mouse => {
            configPageContainer.containerPressed()
            colorPickerCommon.hide()
            mouse.accepted = false
        }
    }

    ColorPicker {
        id: colorPickerCommon
        objectName: "colorPickerCommon"
        anchors.fill: configPageContainer
        z: configPageContainer.z + 1
        visible: false
    }

    LicenseView {
        id: licenseView
        anchors.fill: parent
        z: colorPickerCommon.z + 1
    }
}
