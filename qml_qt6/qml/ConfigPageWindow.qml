import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtQuick.Layouts
import Tessaview

// The "Window Settings" page: what this window is, its name, always-on-top, position, size
// and pinning; in the main window also the manager of its sub windows.
ConfigPageContentLayout {
    id: itemRoot

    readonly property bool hasConfig: typeof appconfig !== "undefined" && appconfig !== null
    readonly property bool isSubType: hasConfig && appconfig.isSubType
    readonly property bool isDark: Universal.theme === Universal.Dark
    readonly property string themeSuffix: isDark ? "white" : "black"
    readonly property real indent: configPageFlickable.controlLeftSpace

    function onBackgroundPressed() {
        if (windowNameTextField.activeFocus)
            topmostCheckBox.forceActiveFocus()
        positionAndSizeBox.onBackgroundPressed()
        subWindowManager.onBackgroundPressed()
    }

    Connections {
        target: configPageContainer
        function onContainerPressed() {
            itemRoot.onBackgroundPressed()
        }
    }

    Connections {
        target: configPageFlickable
        function onConfigPageShown() {
            windowNameLabel.forceActiveFocus()
        }
    }

    RowLayout {
        Label {
            text: qsTr("Window Type:")
        }
        Image {
            objectName: "typeIcon"
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            sourceSize: Qt.size(16, 16)
            mipmap: true
            source: "qrc:/images/window_" + (itemRoot.isSubType ? "sub_" : "main_")
                    + itemRoot.themeSuffix + ".svg"
        }
        Label {
            id: typeLabel
            objectName: "typeLabel"
            text: itemRoot.isSubType ? qsTr("Sub") : qsTr("Main")
        }
        Label {
            objectName: "idLabel"
            text: itemRoot.hasConfig ? appconfig.id : ""
            color: Qt.rgba(typeLabel.color.r, typeLabel.color.g, typeLabel.color.b, 0.6)
        }
    }

    Item {
        Layout.preferredWidth: itemRoot.indent
        Layout.preferredHeight: itemRoot.indent
    }

    Label {
        id: windowNameLabel
        objectName: "windowNameLabel"
        text: qsTr("Window Name")
        activeFocusOnTab: true
    }

    TextField {
        id: windowNameTextField
        objectName: "windowNameTextField"

        property bool validating: false

        // Checks the name against the other windows and stores it in this window's row; a
        // rejected name, or one that could not be checked, stays in the field with the reason.
        function checkName() {
            if (validating || !itemRoot.hasConfig || typeof windowManager === "undefined")
                return
            validating = true
            const code = windowManager.validateWindowName(text, appconfig.id, true)
            if (code === 0) {
                if (text !== appconfig.name) {
                    appconfig.name = text
                    appconfig.saveWindowName()
                }
            } else {
                windowNameInputFieldToolTip.text = windowManager.getMessage(code)
                windowNameInputFieldToolTip.open()
                forceActiveFocus()
            }
            validating = false
        }

        Layout.leftMargin: itemRoot.indent
        Layout.fillWidth: true
        Layout.maximumWidth: 512
        placeholderText: qsTr("Input a name for this window")
        selectByMouse: true
        text: itemRoot.hasConfig ? appconfig.name : ""
        KeyNavigation.tab: topmostCheckBox
        onTextChanged: windowNameInputFieldToolTip.close()
        onEditingFinished: checkName()

        ToolTip {
            id: windowNameInputFieldToolTip
            objectName: "windowNameInputFieldToolTip"
            timeout: -1
            contentItem: Label {
                text: windowNameInputFieldToolTip.text
            }
            background: Rectangle {
                color: itemRoot.isDark ? "black" : "white"
                border.color: "orange"
                border.width: 2
            }
        }
    }

    Label {
        Layout.leftMargin: itemRoot.indent
        Layout.fillWidth: true
        // The position box below is wider than a narrow pane; the note wraps to the pane.
        Layout.maximumWidth: itemRoot.width - itemRoot.indent
        font.pointSize: Utils.getFontPointSizeSmall()
        text: qsTr("If the window type is \"Main\", the window name can be empty.")
        wrapMode: Text.WordWrap
    }

    Item {
        Layout.preferredWidth: itemRoot.indent
        Layout.preferredHeight: itemRoot.indent
    }

    CheckBox {
        id: topmostCheckBox
        objectName: "topmostCheckBox"
        text: qsTr("Topmost")
        focusPolicy: Qt.StrongFocus
        checked: itemRoot.hasConfig && appconfig.topmost
        onCheckedChanged: {
            if (itemRoot.hasConfig)
                appconfig.topmost = checked
        }
        KeyNavigation.tab: positionAndSizeBox.firstItem
    }

    Item {
        Layout.preferredWidth: itemRoot.indent
        Layout.preferredHeight: itemRoot.indent
    }

    Pane {
        Layout.fillWidth: true
        Layout.maximumWidth: 612
        implicitWidth: 612
        padding: 0
        background: null

        PositionAndSizeBox {
            id: positionAndSizeBox
            objectName: "positionAndSizeBox"
            width: parent.width
            openWindowButtonEnabled: true
            target: rootWindow
            fillWidth: true
            stacksFieldsWhenNarrow: true
            enabled: !pinnedCheckBox.checked
            keyNavigationPrev: topmostCheckBox
            keyNavigationNext: pinnedCheckBox
        }
    }

    RowLayout {
        spacing: 0

        CheckBox {
            id: pinnedCheckBox
            objectName: "pinnedCheckBox"
            text: qsTr("Pinned Window")
            focusPolicy: Qt.StrongFocus
            checked: itemRoot.hasConfig && appconfig.windowPinning
            // Pinning records the window's place before the setter returns; it is stored at once.
            onCheckedChanged: {
                if (!itemRoot.hasConfig)
                    return
                appconfig.windowPinning = checked
                appconfig.saveWindowInfo()
            }
            KeyNavigation.backtab: positionAndSizeBox.lastItem
        }

        Image {
            objectName: "pinIcon"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.leftMargin: -5
            Layout.topMargin: -5
            sourceSize: Qt.size(20, 20)
            rotation: 30
            visible: pinnedCheckBox.checked
            source: "qrc:/images/pin_" + itemRoot.themeSuffix + ".svg"

            MouseArea {
                anchors.fill: parent
                onClicked: pinnedCheckBox.toggle()
            }
        }
    }

    PinnedValues {
        objectName: "pinnedValues"
        Layout.leftMargin: 2 * itemRoot.indent
        checkBox: pinnedCheckBox
    }

    Item {
        Layout.preferredWidth: itemRoot.indent
        Layout.preferredHeight: itemRoot.indent
    }

    ToolButton {
        id: subWindowManagerExpandButton
        objectName: "subWindowManagerExpandButton"

        property bool expanded: false

        Layout.preferredHeight: 28
        visible: !itemRoot.isSubType
        focusPolicy: Qt.StrongFocus
        onClicked: expanded = !expanded

        contentItem: RowLayout {
            spacing: 0

            Image {
                Layout.margins: 5
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                sourceSize: Qt.size(18, 18)
                source: "qrc:/images/toright_" + itemRoot.themeSuffix + ".svg"
                rotation: subWindowManagerExpandButton.expanded ? 90 : 0
                Behavior on rotation {
                    NumberAnimation { duration: 100 }
                }
            }
            Label {
                Layout.leftMargin: 5
                Layout.rightMargin: 5
                text: qsTr("Manage Sub Windows")
            }
        }
    }

    SubWindowManager {
        id: subWindowManager
        objectName: "subWindowManager"
        // The cards keep to the pane, however wide the position box makes the page.
        Layout.maximumWidth: itemRoot.width - Layout.leftMargin
        marker: subWindowManagerExpandButton.visible ? subWindowManagerExpandButton : null
        onStateChanged: {
            if (state === "shown")
                delayTimer.start()
        }
    }

    // Brings the opened manager into view: its button at the top, or the end of the page when
    // less than a view's height follows the button.
    Timer {
        id: delayTimer
        interval: 100
        onTriggered: {
            const p = subWindowManagerExpandButton.mapToItem(configPageFlickable.contentItem, 0, 0)
            const h = configPageFlickable.height
            const ch = configPageFlickable.contentHeight
            scrollAnimation.from = configPageFlickable.contentY
            scrollAnimation.to = Math.max(0, Math.min(ch - h, p.y))
            scrollAnimation.start()
        }
    }

    NumberAnimation {
        id: scrollAnimation
        target: configPageFlickable
        property: "contentY"
        duration: 200
        easing.type: Easing.Linear
    }
}
