import QtQuick
import QtQuick.Controls
import Tessaview

// The player scene's ids that the settings panel reaches (rootPane, topBar) around a panel that
// is loaded as the main window loads it: the configuration saved, its setter lock on while the
// panel and its pages are created, then the lock off and every value announced again.
Item {
    id: window

    property Item panel: null
    // The panel last unloaded until it is gone; its pages still follow the configuration.
    property Item unloadedPanel: null

    function loadPanel() {
        appconfig.save()
        appconfig.lockSetter()
        panel = panelComponent.createObject(configArea)
        appconfig.unLockSetter()
        appconfig.raiseAllPropertySignals()
        return panel
    }

    function unloadPanel() {
        unloadedPanel = panel
        panel = null
        if (unloadedPanel)
            unloadedPanel.destroy()
    }

    width: 1000
    height: 800

    Pane {
        id: rootPane

        function hideTopBottomBar() {
        }

        width: window.width
        height: window.height
        padding: 0

        Item {
            id: topBar
            width: parent.width
            height: 40
        }

        Item {
            id: configArea
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height
        }
    }

    Component {
        id: panelComponent

        Config {
            width: configArea.width
            height: configArea.height
            visible: false
        }
    }
}
