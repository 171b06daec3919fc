import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal
import Tessaview

// The sub windows of this main window, one card each, under a header with their number and
// a button that creates one. Expanding loads the list and has the window manager poll the
// sub windows; collapsing pauses the polling.
Rectangle {
    id: subMgrPane

    property var marker: null
    property bool expanded: marker ? marker.expanded : false
    property var toolAreaItemObject: null

    signal containerPressed

    function onBackgroundPressed() {
        containerPressed();
    }

    function toolItemYInPage() {
        return toolItemInContent.mapToItem(configPageFlickable.contentItem, 0, 0).y;
    }

    color: "transparent"
    Layout.leftMargin: controlLeftSpace
    Layout.fillWidth: true
    implicitHeight: childrenRect.height
    visible: opacity > 0

    state: expanded ? "shown" : "hidden"
    states: [
        State {
            name: "hidden"
            PropertyChanges { subMgrPane.opacity: 0 }
        },
        State {
            name: "shown"
            PropertyChanges { subMgrPane.opacity: 1.0 }
        }
    ]
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 200; easing.type: Easing.InOutQuad }
    }

    // Also runs for the first state, "hidden", set while the panel is created.
    onStateChanged: {
        if (state === "shown")
            windowManager.loadSubWindowConfigs();
        else
            windowManager.pauseSubWindowMonitor();
    }
    onExpandedChanged: {
        if (!expanded || toolAreaItemObject)
            return;
        toolAreaItemObject = toolArea.createObject(configPageToolLayer, {
            "y": 0
        });
    }

    Component {
        id: toolArea

        Rectangle {
            id: toolAreaBase

            property real mergin: 4
            property bool shown: {
                if (!subMgrPane.toolAreaItemObject)
                    return false;
                if (!configPageWindow.visible || configPageWindow.opacity < 1)
                    return false;
                return configPageFlickable.contentY > subMgrPane.toolItemYInPage() + 6
                        && subMgrPane.expanded;
            }

            objectName: "subWindowToolArea"
            width: toolAreaInnerItem.width + 2 * mergin
            height: toolAreaInnerItem.height + 2 * mergin
            color: Universal.theme === Universal.Dark ? Qt.rgba(0, 0, 0, 1) : Qt.rgba(1, 1, 1, 1)
            visible: opacity > 0
            // Placed as it shows, over the row it copies: while the panel is still hidden the
            // page has not laid the row out yet.
            onShownChanged: {
                if (shown)
                    x = toolItemInContent.mapToItem(configPageToolLayer, 0, 0).x - mergin;
            }
            state: shown ? "shown" : "hidden"
            states: [
                State {
                    name: "shown"
                    PropertyChanges { toolAreaBase.opacity: 1.0 }
                },
                State {
                    name: "hidden"
                    PropertyChanges { toolAreaBase.opacity: 0.0 }
                }
            ]

            Loader {
                id: toolAreaInnerItem
                objectName: "subWindowHeaderFloating"
                x: toolAreaBase.mergin
                y: toolAreaBase.mergin
                sourceComponent: toolItem
            }
        }
    }

    Component {
        id: toolItem

        RowLayout {
            id: numberOfWindows

            spacing: 8

            Label {
                objectName: "numberOfWindowsLabel"
                textFormat: Text.RichText
                text: qsTr("Number of Sub Windows: ") + "<b>"
                      + (subWindowItemModel ? subWindowItemModel.itemCount : "0") + "</b>"
            }
            Rectangle {
                color: "transparent"
                implicitWidth: 32
                implicitHeight: 32

                Button {
                    id: buttonAddSubWindow

                    property bool shown: !(windowManager && windowManager.loading)

                    objectName: "buttonAddSubWindow"
                    width: 32
                    height: 32
                    padding: 4
                    visible: opacity > 0
                    icon.source: Universal.theme === Universal.Dark ? "qrc:/images/plus_white.svg"
                                                                    : "qrc:/images/plus_black.svg"
                    ToolTip.text: qsTr("Create new sub window")
                    ToolTip.delay: 1000
                    ToolTip.timeout: 5000
                    ToolTip.visible: hovered
                    state: shown ? "shown" : "hidden"
                    states: [
                        State {
                            name: "hidden"
                            PropertyChanges { buttonAddSubWindow.opacity: 0 }
                        },
                        State {
                            name: "shown"
                            PropertyChanges { buttonAddSubWindow.opacity: 1.0 }
                        }
                    ]
                    transitions: Transition {
                        NumberAnimation {
                            property: "opacity"
                            duration: 200
                            easing.type: Easing.InOutQuad
                        }
                    }
                    onClicked: windowManager.addNewSubWindowItem(true)
                }
                WaitingCircle {
                    running: windowManager ? windowManager.loading : false
                }
            }
        }
    }

    Loader {
        id: toolItemInContent
        objectName: "subWindowHeaderInPage"
        sourceComponent: toolItem
    }

    HorizontalLine {
        id: subHeaderHorizontalLine
        width: subMgrPane.width
        anchors.top: toolItemInContent.bottom
        anchors.topMargin: 5
    }

    Component {
        id: subWinMgrItemDelegate

        Item {
            id: subWinMgrItemDelegateRoot

            function setFocus(enabled) {
                subWinMgrItemDelegateMain.setFocus(enabled);
            }

            width: subWinMgrItemDelegatePane.width
            height: subWinMgrItemDelegatePane.height + 8

            Rectangle {
                id: subWinMgrItemDelegatePane

                property color borderColor: "transparent"
                property real borderWidth: 0

                function getColor() {
                    if (index % 2 !== 0)
                        return "transparent";
                    return Universal.theme === Universal.Dark ? Qt.rgba(1, 1, 1, 0.1)
                                                              : Qt.rgba(0, 0, 0, 0.1);
                }

                width: subHeaderHorizontalLine.width
                height: subWinMgrItemDelegateMain.height
                color: getColor()
                border.color: borderColor
                border.width: borderWidth
                state: subWinMgrItemDelegateMain.isFocus ? "focused" : "Unfocused"
                states: [
                    State {
                        name: "focused"
                        PropertyChanges {
                            subWinMgrItemDelegatePane.borderColor: subWinMgrItemDelegatePane.Universal.accent
                            subWinMgrItemDelegatePane.borderWidth: 2
                        }
                    },
                    State {
                        name: "Unfocused"
                        PropertyChanges {
                            subWinMgrItemDelegatePane.borderColor: "transparent"
                            subWinMgrItemDelegatePane.borderWidth: 0
                        }
                    }
                ]
                transitions: Transition {
                    ColorAnimation {
                        property: "borderColor"
                        duration: 250
                        easing.type: Easing.InQuad
                    }
                }

                SubWindowManagerItem {
                    id: subWinMgrItemDelegateMain
                    objectName: "subWindowCard"
                    // Set in by its x on both sides: the list clips what passes its edge.
                    width: subHeaderHorizontalLine.width - 2 * x
                    ctrlObject: subWinMgrListView
                    x: 8
                    y: 8
                    onFocusStateChanged: (index, rect, f) => {
                        const mapped = mapToItem(subWinMgrListView, rect.x, rect.y, rect.width,
                                                 rect.height);
                        subWinMgrListView.setItemFocusState(index, mapped, f);
                    }

                    Connections {
                        target: subMgrPane
                        function onContainerPressed() {
                            subWinMgrItemDelegateMain.onBackgroundPressed();
                        }
                    }
                }
            }
            HorizontalLine {
                width: subHeaderHorizontalLine.width
                anchors.top: subWinMgrItemDelegatePane.bottom
                anchors.topMargin: 4
            }
        }
    }

    ListView {
        id: subWinMgrListView
        objectName: "subWinMgrListView"

        property rect focusedRect: Qt.rect(0, 0, 0, 0)
        property rect unFocusedRect: Qt.rect(0, 0, 0, 0)

        function setItemFocusState(index, rect, f) {
            console.debug("Item Focus State Changed: " + index + "," + rect + "," + f);
            if (f) {
                focusedRect = rect;
                return;
            }
            unFocusedRect = rect;
            if (focusedRect.x !== unFocusedRect.x || focusedRect.y !== unFocusedRect.y
                    || focusedRect.width !== unFocusedRect.width
                    || focusedRect.height !== unFocusedRect.height)
                movingAnimation.start();
        }

        model: subWindowItemModel
        delegate: subWinMgrItemDelegate
        anchors.top: subHeaderHorizontalLine.bottom
        anchors.topMargin: 5
        width: subMgrPane.width
        clip: true
        implicitHeight: contentHeight
        height: contentHeight
        interactive: false

        Connections {
            target: windowManager
            function onSubWindowItemAppended(index) {
                console.debug("SubWindow Appended: " + index);
                subWinMgrListView.currentIndex = index;
                const row = subWinMgrListView.currentItem;
                if (!row)
                    return;
                row.setFocus(true);
                configPageFlickable.contentY = row.mapToItem(configPageFlickable.contentItem,
                                                             0, 0).y;
            }
        }

        Rectangle {
            id: movingRect
            parent: subWinMgrListView.contentItem
            x: 0
            y: subWinMgrListView.focusedRect.y - 16
            width: subWinMgrListView.focusedRect.width
            height: subWinMgrListView.focusedRect.height
            color: "transparent"
            border.color: Universal.accent
            border.width: 2
            opacity: 0
        }

        SequentialAnimation {
            id: movingAnimation
            NumberAnimation {
                target: movingRect
                property: "opacity"
                from: 0
                to: 1
                duration: 10
            }
            ParallelAnimation {
                NumberAnimation {
                    target: movingRect
                    property: "y"
                    from: subWinMgrListView.unFocusedRect.y - 16
                    to: subWinMgrListView.focusedRect.y - 16
                    duration: 200
                    easing.type: Easing.OutQuad
                }
                NumberAnimation {
                    target: movingRect
                    property: "height"
                    from: subWinMgrListView.unFocusedRect.height
                    to: subWinMgrListView.focusedRect.height
                    duration: 200
                    easing.type: Easing.OutQuad
                }
            }
            NumberAnimation {
                target: movingRect
                property: "opacity"
                from: 1
                to: 0
                duration: 10
            }
        }
    }
}
