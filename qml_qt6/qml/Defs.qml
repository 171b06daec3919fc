pragma Singleton
import QtQuick

QtObject {
    readonly property real fontPointSize: Qt.platform.os === "osx" ? 14.5 : 10.5
    readonly property real fontPointSizeSmall: fontPointSize * 0.85
}
