import QtQuick
import QtQuick.Controls

// A check box that shows one boolean setting of the window's configuration and writes every
// change of its state back into it.
CheckBox {
    id: control

    // The name of the configuration's property.
    property string setting: ""
    // Settings another process or the next start reads are stored with each change.
    property bool savesAtOnce: false

    readonly property bool hasConfig: typeof appconfig !== "undefined" && appconfig !== null

    focusPolicy: Qt.StrongFocus
    checked: hasConfig ? appconfig[setting] : false
    // A caption longer than the width a page bounds the box to wraps instead of running past it.
    Component.onCompleted: contentItem.wrapMode = Text.WordWrap
    onCheckedChanged: {
        if (!hasConfig)
            return
        appconfig[setting] = checked
        if (savesAtOnce)
            appconfig.save()
    }
}
