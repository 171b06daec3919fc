import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Universal
import QtQuick.Layouts
import Tessaview

// How long each item shows and which transition runs between items, with a preview of the
// transition on two sample pictures. Every control writes its setting at once.
ConfigPageContentLayout {
    id: itemRoot

    readonly property real indent: configPageFlickable.controlLeftSpace

    function hasConfig() {
        return typeof appconfig !== "undefined" && appconfig !== null
    }

    function hasTypeModel() {
        return typeof transTypeModel !== "undefined" && transTypeModel !== null
    }

    function hasDirectionModel() {
        return typeof directionModel !== "undefined" && directionModel !== null
    }

    // Leaves a spin box so that what was typed into it is committed.
    function onBackgroundPressed() {
        if (contentDuration.activeFocus)
            contentDurationOnePerTenSecondIncrementsCheckBox.forceActiveFocus()
        else if (transitionDuration.activeFocus)
            transitionDirectionComboBox.forceActiveFocus()
        transColorFields.onBackgroundPressed()
    }

    // Bounded here: the spin box would show a stored value beyond its range bounded but keep
    // the value unchanged, and so never store what it shows.
    function showSeconds(spinBox, milliseconds) {
        spinBox.realValue = Math.min(Math.max(milliseconds / 1000, spinBox.realFrom), spinBox.realTo)
    }

    enabled: !(hasConfig() && appconfig.referMainSettings)

    Connections {
        target: configPageContainer
        function onContainerPressed() {
            itemRoot.onBackgroundPressed()
        }
    }

    Connections {
        target: configPageFlickable
        function onConfigPageShown() {
            contentDurationLabel.forceActiveFocus()
        }
    }

    Connections {
        target: itemRoot.hasConfig() ? appconfig : null
        function onDurationChanged(duration) {
            itemRoot.showSeconds(contentDuration, duration)
        }
        function onTransDurationChanged(duration) {
            itemRoot.showSeconds(transitionDuration, duration)
        }
        function onTransTypeNumberChanged(typeNumber) {
            if (itemRoot.hasTypeModel())
                transitionTypeComboBox.currentIndex = transTypeModel.indexNumber(typeNumber)
        }
        // Shows the stored direction in its type's list without writing it back.
        function onChangeTransDirectionModelRequested(modelDirections, direction) {
            const combo = transitionDirectionComboBox
            if (combo.valueChanging || !itemRoot.hasDirectionModel())
                return
            combo.valueChanging = true
            directionModel.reset(modelDirections)
            combo.currentIndex = directionModel.indexNumber(direction)
            combo.valueChanging = false
        }
    }

    Label {
        id: contentDurationLabel
        objectName: "contentDurationLabel"
        text: qsTr("Duration for each content")
        activeFocusOnTab: true
        KeyNavigation.tab: contentDuration
        KeyNavigation.backtab: startPreviewTransition
    }

    RowLayout {
        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
        }

        SpinBoxF {
            id: contentDuration
            objectName: "contentDuration"

            property bool valueChanging: false

            editable: true
            decimals: 1
            realFrom: 0.1
            realTo: 86400.0
            // The stored value from the start, so that creating the page writes nothing new.
            realValue: itemRoot.hasConfig() ? appconfig.duration / 1000 : 10.0
            realStepSize: 1.0
            KeyNavigation.tab: contentDurationOnePerTenSecondIncrementsCheckBox
            KeyNavigation.backtab: contentDurationLabel

            onRealValueChanged: {
                if (valueChanging || !itemRoot.hasConfig())
                    return
                valueChanging = true
                appconfig.duration = Math.round(realValue * 1000)
                valueChanging = false
            }
        }

        Label {
            text: qsTr("Seconds")
        }
    }

    RowLayout {
        spacing: 1

        Item {
            Layout.preferredWidth: contentDuration.width
            Layout.preferredHeight: 1
        }

        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent

            Image {
                anchors.fill: parent
                mipmap: true
                source: Universal.theme === Universal.Light
                        ? "qrc:/images/upperinducate_thin_black.svg"
                        : "qrc:/images/upperinducate_thin_white.svg"
            }
        }

        CheckBox {
            id: contentDurationOnePerTenSecondIncrementsCheckBox
            objectName: "contentDurationOnePerTenSecondIncrementsCheckBox"
            text: qsTr("1/10 second increments")
            focusPolicy: Qt.StrongFocus
            checked: itemRoot.hasConfig() ? appconfig.durationIncrementOnePerTenSec : false
            KeyNavigation.tab: videoPlaybackOwnDurationCheckBox
            KeyNavigation.backtab: contentDuration
            // Set, not bound: the spin box writes its step back, which would end a binding.
            onCheckedChanged: {
                contentDuration.realStepSize = checked ? 0.1 : 1.0
                if (itemRoot.hasConfig())
                    appconfig.durationIncrementOnePerTenSec = checked
            }
        }
    }

    Item {
        Layout.preferredWidth: itemRoot.indent / 2
        Layout.preferredHeight: itemRoot.indent / 2
    }

    RowLayout {
        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
        }

        CheckBox {
            id: videoPlaybackOwnDurationCheckBox
            objectName: "videoPlaybackOwnDurationCheckBox"
            text: qsTr("Video playback uses its own duration")
            focusPolicy: Qt.StrongFocus
            checked: itemRoot.hasConfig() ? appconfig.videoUseOwnDuration : true
            KeyNavigation.tab: usingValueInFileNameCheckBox
            KeyNavigation.backtab: contentDurationOnePerTenSecondIncrementsCheckBox
            onCheckedChanged: {
                if (itemRoot.hasConfig())
                    appconfig.videoUseOwnDuration = checked
            }
        }
    }

    RowLayout {
        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
        }

        CheckBox {
            id: usingValueInFileNameCheckBox
            objectName: "usingValueInFileNameCheckBox"
            text: qsTr("Using values embedded in the file name")
            focusPolicy: Qt.StrongFocus
            checked: itemRoot.hasConfig() ? appconfig.extractingDurationEmbeddedInName : true
            KeyNavigation.tab: transitionTypeComboBox
            KeyNavigation.backtab: videoPlaybackOwnDurationCheckBox
            onCheckedChanged: {
                if (itemRoot.hasConfig())
                    appconfig.extractingDurationEmbeddedInName = checked
            }
        }
    }

    Item {
        Layout.preferredWidth: itemRoot.indent
        Layout.preferredHeight: itemRoot.indent
    }

    Label {
        text: qsTr("Transition")
    }

    RowLayout {
        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
        }

        GridLayout {
            columns: 2

            Label {
                text: qsTr("Type")
            }

            TvwComboBox {
                id: transitionTypeComboBox
                objectName: "transitionTypeComboBox"

                property bool valueChanging: false

                model: itemRoot.hasTypeModel() ? transTypeModel : []
                focusPolicy: Qt.StrongFocus
                KeyNavigation.tab: transitionDuration
                KeyNavigation.backtab: usingValueInFileNameCheckBox

                // The direction list follows the type before the type is stored, so the stored
                // direction ends as the first of the new list.
                onCurrentIndexChanged: {
                    if (valueChanging)
                        return
                    valueChanging = true
                    if (itemRoot.hasTypeModel()) {
                        transitionDirectionComboBox.resetModel(transTypeModel.directions(currentIndex))
                        if (itemRoot.hasConfig())
                            appconfig.transTypeNumber = transTypeModel.transitionTypeByIndex(currentIndex)
                    }
                    valueChanging = false
                }
            }

            Label {
                text: qsTr("Duration")
            }

            RowLayout {
                SpinBoxF {
                    id: transitionDuration
                    objectName: "transitionDuration"

                    property bool valueChanging: false

                    editable: true
                    decimals: 1
                    realFrom: 0.1
                    realTo: 60.0
                    realValue: itemRoot.hasConfig() ? appconfig.transDuration / 1000 : 1.0
                    realStepSize: 0.1
                    KeyNavigation.tab: transitionDirectionComboBox
                    KeyNavigation.backtab: transitionTypeComboBox

                    onRealValueChanged: {
                        if (valueChanging || !itemRoot.hasConfig())
                            return
                        valueChanging = true
                        appconfig.transDuration = Math.round(realValue * 1000)
                        valueChanging = false
                    }
                }

                Label {
                    text: qsTr("Seconds")
                }
            }

            Label {
                text: qsTr("Direction")
            }

            TvwComboBox {
                id: transitionDirectionComboBox
                objectName: "transitionDirectionComboBox"

                property bool valueChanging: false

                function resetModel(direction) {
                    directionModel.reset(direction)
                    currentIndex = 0
                }

                function currentDirection() {
                    return itemRoot.hasDirectionModel()
                            ? directionModel.directionByIndexNumber(currentIndex) : 0
                }

                model: itemRoot.hasDirectionModel() ? directionModel : []
                Layout.preferredWidth: width
                focusPolicy: Qt.StrongFocus
                KeyNavigation.tab: transColorFields.firstItem
                KeyNavigation.backtab: transitionDuration

                onCurrentIndexChanged: {
                    const direction = currentDirection()
                    if (direction === 128)
                        transAngleControl.direction = 0
                    else if (direction === 256)
                        transAngleControl.direction = 1
                    if (valueChanging || !itemRoot.hasDirectionModel() || !itemRoot.hasConfig())
                        return
                    valueChanging = true
                    appconfig.transDirections = direction
                    valueChanging = false
                }
            }

            Label {
                id: transColorLabel
                objectName: "transColorLabel"
                text: qsTr("Color")
                visible: transColorFields.visible
            }

            ColorFields {
                id: transColorFields
                objectName: "transColorFields"

                property bool isChanging: false

                visible: itemRoot.hasTypeModel()
                         && transTypeModel.isUsingColor(transitionTypeComboBox.currentIndex)
                textColor: transColorLabel.color
                colorNameText: itemRoot.hasConfig() ? appconfig.transColorText : "#000000"
                color: itemRoot.hasConfig() ? appconfig.transColor : "#000000"
                colorPickerDescription: qsTr("You can select the color of the transition.")
                keyNavigationPrev: transitionDirectionComboBox
                keyNavigationNext: checkbox_disableTransition

                onColorChanged: {
                    if (isChanging || !itemRoot.hasConfig())
                        return
                    isChanging = true
                    appconfig.transColor = color
                    isChanging = false
                }
            }

            Label {
                text: qsTr("Angle")
                visible: transAngleControl.visible
                Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            }

            AngleComplex {
                id: transAngleControl
                objectName: "transAngleControl"

                property bool isChanging: false

                visible: itemRoot.hasTypeModel()
                         && transTypeModel.isUsingAngle(transitionTypeComboBox.currentIndex)
                Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                Layout.preferredHeight: childrenRect.height
                angle: itemRoot.hasConfig() ? appconfig.transAngle : 0

                onAngleChanged: {
                    if (isChanging || !itemRoot.hasConfig())
                        return
                    isChanging = true
                    appconfig.transAngle = angle
                    isChanging = false
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
        }

        CheckBox {
            id: checkbox_disableTransition
            objectName: "checkbox_disableTransition"
            Layout.fillWidth: true
            // The long caption wraps to the pane.
            Component.onCompleted: contentItem.wrapMode = Text.WordWrap
            text: qsTr("Disable Transition on Video Content")
            focusPolicy: Qt.StrongFocus
            checked: itemRoot.hasConfig() ? appconfig.disableHeadTransitionOnVideo : false
            KeyNavigation.tab: startPreviewTransition
            KeyNavigation.backtab: transColorFields.lastItem
            onCheckedChanged: {
                if (itemRoot.hasConfig())
                    appconfig.disableHeadTransitionOnVideo = checked
            }
        }
    }

    Item {
        Layout.preferredWidth: itemRoot.indent / 2
        Layout.preferredHeight: itemRoot.indent / 2
    }

    RowLayout {
        Item {
            Layout.preferredWidth: itemRoot.indent
            Layout.preferredHeight: itemRoot.indent
            Layout.alignment: Qt.AlignTop
        }

        ColumnLayout {
            Layout.fillWidth: true

            RowLayout {
                Label {
                    text: qsTr("Preview Transition")
                }

                Button {
                    id: startPreviewTransition
                    objectName: "startPreviewTransition"
                    text: qsTr("Start Preview")
                    focusPolicy: Qt.StrongFocus
                    KeyNavigation.tab: contentDurationLabel
                    KeyNavigation.backtab: checkbox_disableTransition
                    onClicked: configManager.startPreviewTransition(sample_A, sample_B,
                                                                    startPreviewTransition)
                }
            }

            Rectangle {
                id: previewFrame

                implicitWidth: itemRoot.width < 640 ? itemRoot.width - 32 : 640
                // Square at whatever width the row leaves it.
                Layout.preferredHeight: width
                Layout.maximumWidth: 640
                Layout.fillWidth: true
                color: "transparent"
                border.width: 2
                border.color: "gray"

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    color: "transparent"
                    clip: true

                    Image {
                        id: sample_B
                        objectName: "sample_B"
                        x: 0
                        y: 0
                        width: parent.width
                        height: parent.height
                        source: "qrc:/images/sampleB.svg"
                        fillMode: Image.Tile
                        mipmap: true
                    }

                    Image {
                        id: sample_A
                        objectName: "sample_A"
                        x: 0
                        y: 0
                        width: parent.width
                        height: parent.height
                        source: "qrc:/images/sampleA.svg"
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        mipmap: true
                    }
                }
            }
        }
    }
}
