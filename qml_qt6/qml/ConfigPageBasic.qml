import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessaview

ConfigPageContentLayout {
    id: configPageBasic

    // Schedule section
}
