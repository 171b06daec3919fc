import QtQuick
import QtQuick.Controls
import QtWebEngine

Rectangle {
    id: itemRoot

    property var parentItem: null
    property var itemObject: null
    property var loginObject: null
    property double webLeft: 0
    property double webTop: 0
    property double webWidth: 0
    property double webHeight: 0
    property string url: ""
    property string preservedUrl: ""
    property bool scrollBars: false
    property real defaultZoomFactor: 1.0
    property string loginUser: ""
    property string loginPassword: ""
    property string proxyUser: ""
    property string proxyPassword: ""
    property bool scriptEnabled: false
    property int delay: 0
    property string confirmUrl: ""
    property bool audioMuted: true
    property bool defaultMuted: true
    property bool loadUrlOnNewWindowRequested: false
    property bool savingCookies: false
    property string httpAcceptLanguage: "ja-JP,en-US"
    property int loadStatus: 0
    property bool mutingGuard: false

    x: 0
    y: 0
    width: parentItem ? parentItem.width : 640
    height: parentItem ? parentItem.height : 480
    color: "black"

    function destroyItem() {
        itemRoot.destroy()
    }
    function setUrlPreservedUrl() {
        webView.url = preservedUrl
    }
    function setUrlBlankUrl() {
        webView.url = "about:blank"
    }
    function setDefaultToMuted() {
        if (mutingGuard)
            return
        mutingGuard = true
        audioMuted = defaultMuted
        mutingGuard = false
    }
    // Credentials and the login script belong to the shortcut's own site.
    function isOwnSite(url) {
        return itemRoot.itemObject !== null && itemRoot.itemObject.isShortcutOrigin(url)
    }

    WebEngineView {
        id: webView

        x: itemRoot.webLeft
        y: itemRoot.webTop
        width: itemRoot.webWidth > 0 ? itemRoot.webWidth : itemRoot.width
        height: itemRoot.webHeight > 0 ? itemRoot.webHeight : itemRoot.height
        url: itemRoot.url
        audioMuted: itemRoot.audioMuted
        zoomFactor: itemRoot.defaultZoomFactor
        profile: tvwWebProfile
        settings.showScrollBars: itemRoot.scrollBars
        settings.playbackRequiresUserGesture: false
        layer.enabled: true

        function runLoginScript() {
            if (!itemRoot.loginObject)
                return
            webView.forceActiveFocus()
            webView.runJavaScript(itemRoot.loginObject.script(), function (result) {
                itemRoot.loginObject.setResult(result)
            })
        }

        onContextMenuRequested: function (request) {
            request.accepted = true
        }
        onAuthenticationDialogRequested: function (request) {
            request.accepted = true
            if (request.type === AuthenticationDialogRequest.AuthenticationTypeProxy)
                request.dialogAccept(itemRoot.proxyUser, itemRoot.proxyPassword)
            else if (itemRoot.isOwnSite(request.url))
                request.dialogAccept(itemRoot.loginUser, itemRoot.loginPassword)
            else
                request.dialogReject()
        }
        onNewWindowRequested: function (request) {
            if (itemRoot.loadUrlOnNewWindowRequested)
                webView.url = request.requestedUrl
        }
        onRecentlyAudibleChanged: function (recentlyAudible) {
            if (itemRoot.itemObject)
                itemRoot.itemObject.onRecentlyAudiableChanged(recentlyAudible)
        }
        onLoadingChanged: function (loadRequest) {
            webView.zoomFactor = itemRoot.defaultZoomFactor
            const succeeded = loadRequest.status === WebEngineView.LoadSucceededStatus
            if (itemRoot.scriptEnabled && succeeded && itemRoot.isOwnSite(loadRequest.url)
                    && (itemRoot.confirmUrl === ""
                        || itemRoot.confirmUrl === loadRequest.url.toString()))
                itemRoot.loginObject.lazyRun(webView, "runLoginScript", itemRoot.delay)
            if (!itemRoot.itemObject)
                return
            switch (loadRequest.status) {
            case WebEngineView.LoadStartedStatus:
                itemRoot.itemObject.onLoadStarted()
                break
            case WebEngineView.LoadStoppedStatus:
                itemRoot.itemObject.onLoadStopped()
                break
            case WebEngineView.LoadSucceededStatus:
                itemRoot.itemObject.onLoadSucceeded()
                webView.runJavaScript(
                            "requestAnimationFrame(function () { requestAnimationFrame(function () {}) }); true",
                            function () {
                                if (itemRoot.itemObject)
                                    itemRoot.itemObject.onFirstDraw()
                            })
                break
            case WebEngineView.LoadFailedStatus:
                itemRoot.itemObject.onLoadFailed()
                break
            }
        }
    }
}
