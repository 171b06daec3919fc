import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Universal
import Tessaview

// Position and size of one window, edited by hand. The fields follow the target; only a
// change the user makes in a field is written back, so a window smaller than the fields'
// default size is never resized by merely being shown.
ColumnLayout {
    id: itemRoot

    property bool openWindowButtonEnabled: true
    property var target: null
    property bool fillWidth: false
    // In a pane too narrow for the fields in two pairs side by side, they stand in one column.
    property bool stacksFieldsWhenNarrow: false
    property var keyNavigationPrev: null
    property var keyNavigationNext: null
    property alias firstItem: moveMenuButton
    property alias lastItem: moveToBottomRightButton

    readonly property real leftSpace: typeof controlLeftSpace !== "undefined" ? controlLeftSpace : 0
    readonly property string themeSuffix: Universal.theme === Universal.Dark ? "white.svg" : "black.svg"

    function onBackgroundPressed() {
        const fields = [leftSpinBox, widthSpinBox, topSpinBox, heightSpinBox]
        if (fields.some(field => field.activeFocus))
            moveToTopLeftButton.forceActiveFocus()
    }

    function openWindow() {
        const component = Qt.createComponent("PositionAndSizeWindow.qml")
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return
        }
        // Beside the settings panel that opened it: left alone, the platform puts a frameless
        // window at the screen's corner, over the player's own bar.
        const opener = Utils.configArea ? Utils.configArea : itemRoot
        const topLeft = opener.mapToGlobal(0, 0)
        const screen = itemRoot.Screen
        const window = component.createObject(itemRoot, {
            target: itemRoot.target,
            config: typeof appconfig !== "undefined" ? appconfig : null
        })
        const place = Utils.placeBeside(Qt.rect(topLeft.x, topLeft.y, opener.width, opener.height),
                                        Qt.size(window.width, window.height),
                                        Qt.rect(screen.virtualX, screen.virtualY, screen.width,
                                                screen.height))
        window.x = place.x
        window.y = place.y
        window.show()
    }

    component FieldSpinBox: PlainSpinBox {
        // The target's property shown and edited; none without a target.
        required property string targetProperty
        property int valueWithoutTarget: 0

        editable: true
        stepSize: 1
        Layout.fillWidth: itemRoot.fillWidth
        value: itemRoot.target ? itemRoot.target[targetProperty] : valueWithoutTarget
        onValueModified: {
            if (itemRoot.target && itemRoot.target[targetProperty] !== value)
                itemRoot.target[targetProperty] = value
        }
    }

    component MoveToButton: Button {
        required property string area
        property string tip

        icon.source: "qrc:/images/move_to_" + area + "_" + itemRoot.themeSuffix
        // Drawn in their own colours, not tinted: the white variant keeps the screen's frame
        // visible on a dark button.
        icon.color: "transparent"
        ToolTip.text: tip
        ToolTip.visible: hovered
        ToolTip.delay: 1000
        ToolTip.timeout: 5000
        onClicked: manager.moveWindowTo(area)
    }

    component Spacer: Item {
        implicitWidth: itemRoot.leftSpace
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            text: qsTr("Position and Size")
            Layout.fillWidth: true
        }
        Button {
            id: moveMenuButton
            objectName: "moveMenuButton"

            text: qsTr("Move to Monitor")
            icon.source: "qrc:/images/tolower_" + itemRoot.themeSuffix
            icon.width: 16
            icon.height: 16
            focusPolicy: Qt.StrongFocus
            KeyNavigation.tab: openWindowButton
            KeyNavigation.backtab: itemRoot.keyNavigationPrev
            onPressed: displayShiftContext.open()

            DisplayShiftMenu {
                id: displayShiftContext
                objectName: "displayShiftContext"

                y: moveMenuButton.height
                windowRect: itemRoot.target ? Qt.rect(itemRoot.target.x, itemRoot.target.y,
                                                      itemRoot.target.width, itemRoot.target.height)
                                            : Qt.rect(0, 0, 0, 0)
                Universal.theme: itemRoot.Universal.theme
            }
        }
        Button {
            id: openWindowButton
            objectName: "openWindowButton"

            icon.source: "qrc:/images/open_window_" + itemRoot.themeSuffix
            visible: itemRoot.openWindowButtonEnabled
            focusPolicy: Qt.StrongFocus
            ToolTip.text: qsTr("Open move and resize window")
            ToolTip.visible: hovered
            ToolTip.delay: 1000
            ToolTip.timeout: 5000
            KeyNavigation.tab: leftSpinBox
            KeyNavigation.backtab: moveMenuButton
            onClicked: itemRoot.openWindow()
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Spacer {}
        GridLayout {
            id: fieldGrid

            readonly property int maxValue: 2147483647
            readonly property int minValue: -2147483647
            readonly property int minSize: 250

            readonly property real sideBySideWidth: Math.max(leftLabel.implicitWidth,
                                                             topLabel.implicitWidth)
                                                    + leftSpinBox.implicitWidth + itemRoot.leftSpace
                                                    + Math.max(widthLabel.implicitWidth,
                                                               heightLabel.implicitWidth)
                                                    + widthSpinBox.implicitWidth + 4 * columnSpacing
            readonly property bool stacked: itemRoot.stacksFieldsWhenNarrow
                                            && itemRoot.width < itemRoot.leftSpace + sideBySideWidth

            Layout.fillWidth: true

            Label {
                id: leftLabel
                Layout.row: 0
                Layout.column: 0
                text: qsTr("Left")
            }
            FieldSpinBox {
                id: leftSpinBox
                objectName: "leftSpinBox"
                Layout.row: 0
                Layout.column: 1

                targetProperty: "x"
                from: fieldGrid.minValue
                to: fieldGrid.maxValue
                KeyNavigation.backtab: openWindowButton
            }
            Spacer {
                Layout.row: 0
                Layout.column: 2
                visible: !fieldGrid.stacked
            }
            Label {
                id: widthLabel
                Layout.row: fieldGrid.stacked ? 2 : 0
                Layout.column: fieldGrid.stacked ? 0 : 3
                text: qsTr("Width")
            }
            FieldSpinBox {
                id: widthSpinBox
                objectName: "widthSpinBox"
                Layout.row: fieldGrid.stacked ? 2 : 0
                Layout.column: fieldGrid.stacked ? 1 : 4

                targetProperty: "width"
                valueWithoutTarget: fieldGrid.minSize
                // The window's own minimum: a smaller window than the default size is shown as it is.
                from: itemRoot.target && itemRoot.target.minimumWidth > 0 ? itemRoot.target.minimumWidth : 1
                to: fieldGrid.maxValue
            }
            Label {
                id: topLabel
                Layout.row: 1
                Layout.column: 0
                text: qsTr("Top")
            }
            FieldSpinBox {
                id: topSpinBox
                objectName: "topSpinBox"
                Layout.row: 1
                Layout.column: 1

                targetProperty: "y"
                from: fieldGrid.minValue
                to: fieldGrid.maxValue
            }
            Label {
                id: heightLabel
                Layout.row: fieldGrid.stacked ? 3 : 1
                Layout.column: fieldGrid.stacked ? 0 : 3
                text: qsTr("Height")
            }
            FieldSpinBox {
                id: heightSpinBox
                objectName: "heightSpinBox"
                Layout.row: fieldGrid.stacked ? 3 : 1
                Layout.column: fieldGrid.stacked ? 1 : 4

                targetProperty: "height"
                valueWithoutTarget: fieldGrid.minSize
                from: itemRoot.target && itemRoot.target.minimumHeight > 0 ? itemRoot.target.minimumHeight : 1
                to: fieldGrid.maxValue
                KeyNavigation.tab: moveToTopLeftButton
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Item {
            implicitHeight: 16
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Move To")
        }
        MoveToButton {
            id: moveToTopLeftButton
            objectName: "moveToTopLeftButton"

            area: "topleft"
            tip: qsTr("Top-Left")
            focusPolicy: Qt.StrongFocus
            KeyNavigation.tab: moveToTopRightButton
            KeyNavigation.backtab: heightSpinBox
        }
        MoveToButton {
            id: moveToTopRightButton
            objectName: "moveToTopRightButton"

            area: "topright"
            tip: qsTr("Top-Right")
            KeyNavigation.tab: moveToCenterButton
            KeyNavigation.backtab: moveToTopLeftButton
        }
        MoveToButton {
            id: moveToCenterButton
            objectName: "moveToCenterButton"

            area: "center"
            tip: qsTr("Center")
            KeyNavigation.tab: moveToBottomLeftButton
            KeyNavigation.backtab: moveToTopRightButton
        }
        MoveToButton {
            id: moveToBottomLeftButton
            objectName: "moveToBottomLeftButton"

            area: "bottomleft"
            tip: qsTr("Bottom-Left")
            KeyNavigation.tab: moveToBottomRightButton
            KeyNavigation.backtab: moveToCenterButton
        }
        MoveToButton {
            id: moveToBottomRightButton
            objectName: "moveToBottomRightButton"

            area: "bottomright"
            tip: qsTr("Bottom-Right")
            KeyNavigation.tab: itemRoot.keyNavigationNext
            KeyNavigation.backtab: moveToBottomLeftButton
        }
    }
}
