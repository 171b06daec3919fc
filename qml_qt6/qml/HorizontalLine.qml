import QtQuick
import Tessaview

// A one-pixel separator in the theme's foreground colour at half opacity.
Rectangle {
    width: 250
    height: 1
    color: getLineColor()

    function getLineColor() {
        const c = Utils.getThemeForegroundColor()
        c.a = 0.5
        return c
    }
}
