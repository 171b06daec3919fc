/*
 * Shows a web page named by a shortcut file in a QML web view, and keeps the view's sound and
 * settings in step with the item's state. createVisualItem reads the shortcut, publishes the
 * shared web profile and builds the view; applyValuesToVisualItem pushes the shortcut and
 * login-script values onto it. setState mutes or unmutes the page from the playing state, and the
 * load and draw slots mark the content ready.
 */
#include "TvwWebItem.h"

#include "TvwConfig.h"
#include "TvwWebProfile.h"

#include <QTimer>

namespace Tvwa {

namespace {

// A page that reported load success is taken as drawn this long after it at the latest.
constexpr int ReadyAfterSuccess = 10000;

// The port a URL uses: its explicit one, else the scheme's default, else -1. So https with no port
// and https with port 443 compare equal.
int portOf(const QUrl& url)
{
    if (url.port() != -1)
        return url.port();
    if (url.scheme() == QLatin1String("https"))
        return 443;
    if (url.scheme() == QLatin1String("http"))
        return 80;
    return -1;
}

} // namespace

TvwWebItem::TvwWebItem(QObject* parent)
    : TvwAbstractMediaItem(parent)
{
    // Without a configuration the item starts unmuted and its background colour is never set.
    if (TvwConfig* const configuration = config()) {
        connect(configuration, &TvwConfig::backgroundColorChanged, this,
                [this] { updateBackgroundColor(); });
        connect(configuration, &TvwConfig::mutedChanged, this, &TvwWebItem::setMuted);
        m_muted = configuration->muted();
    }
}

TvwWebItem::~TvwWebItem()
{
    releaseVisualItem();
}

QQuickItem* TvwWebItem::createVisualItem()
{
    if (!engine() || !mediaInfo())
        return nullptr;
    // Read first: a shortcut that names no page gets no view, and the web engine is not
    // started for it. The screen takes the missing view as the item's failure and moves on.
    m_shortcut = TvwWebShortcut::read(mediaInfo()->path(), &m_loginScript);
    m_url = m_shortcut.itemUrl;
    m_loadOnStart = m_shortcut.loadOnStart;
    if (!m_shortcut.namesPage)
        return nullptr;
    // Done before the view is made, so the QML context already holds the shared profile when the
    // view is built.
    TvwWebProfile::publish(engine());
    QQuickItem* const view = createViewThrough("createWebItem");
    if (view) {
        view->setProperty("loginObject", QVariant::fromValue<QObject*>(&m_loginScript));
        applyValuesToVisualItem(view);
    }
    setVisualItem(view);
    return view;
}

bool TvwWebItem::isShortcutOrigin(const QUrl& url) const
{
    const QUrl own(m_url);
    // A URL with no host, such as the about:blank of a shortcut that names no page, matches
    // nothing.
    return own.isValid() && !own.host().isEmpty() &&
           url.scheme().compare(own.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(own.host(), Qt::CaseInsensitive) == 0 && portOf(url) == portOf(own);
}

void TvwWebItem::applyValuesToVisualItem(QQuickItem* item)
{
    QQuickItem* const view = item ? item : visualItem();
    if (!view)
        return;
    const TvwWebShortcut& shortcut = m_shortcut;
    // The profile is shared, so these two values come from whichever item last applied its
    // shortcut.
    TvwWebProfile::apply(shortcut.savingCookies, shortcut.httpAcceptLanguage);

    // The view starts unmuted. onRecentlyAudiableChanged mutes it if the page makes sound before
    // the item plays, and setState sets it on each change of state.
    const std::pair<const char*, QVariant> values[] = {
        {"defaultMuted", config() ? config()->muted() : m_muted},
        {"audioMuted", false},
        {"scriptEnabled", m_loginScript.scriptType() != TvwWebLoginScript::NoScript},
        {"delay", m_loginScript.delay()},
        {"confirmUrl", m_loginScript.confirmUrl()},
        {"loginUser", shortcut.loginUser},
        {"loginPassword", shortcut.loginPassword},
        {"proxyUser", shortcut.proxyUser},
        {"proxyPassword", shortcut.proxyPassword},
        {"webLeft", shortcut.left},
        {"webTop", shortcut.top},
        {"webWidth", shortcut.width},
        {"webHeight", shortcut.height},
        {"defaultZoomFactor", shortcut.zoomFactor},
        {"scrollBars", shortcut.scrollBars},
        {"url", shortcut.pageUrl},
        {"preservedUrl", shortcut.preservedUrl},
        {"loadUrlOnNewWindowRequested", shortcut.loadUrlOnNewWindowRequested},
        {"savingCookies", shortcut.savingCookies},
        {"httpAcceptLanguage", shortcut.httpAcceptLanguage},
    };
    for (const auto& [name, value] : values)
        view->setProperty(name, value);
    updateBackgroundColor(view);
}

void TvwWebItem::updateBackgroundColor(QQuickItem* item)
{
    QQuickItem* const view = item ? item : visualItem();
    if (view && config())
        view->setProperty("color", config()->backgroundColor());
}

// Sound

void TvwWebItem::setState(TvwDefs::PlayingState state)
{
    if (state == m_webState)
        return;
    // Sound is let through only while playing and only if the item is not muted; any other state
    // mutes the view.
    const TvwDefs::PlayingState old = std::exchange(m_webState, state);
    if (QQuickItem* const view = visualItem())
        view->setProperty("audioMuted", state == TvwDefs::PS_Playing ? m_muted : true);
    emit stateChanged(old, state);
}

void TvwWebItem::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    QQuickItem* const view = visualItem();
    if (!view)
        return;
    view->setProperty("defaultMuted", muted);
    // Outside playing, the view stays muted; the new value takes effect at the next start through
    // setState.
    if (m_webState == TvwDefs::PS_Playing)
        view->setProperty("audioMuted", muted);
}

// A page may make sound before its item plays: it was created unmuted, for preloading.
void TvwWebItem::onRecentlyAudiableChanged(bool audiable)
{
    QQuickItem* const view = visualItem();
    // The guard drops calls made while this handler sets audioMuted, in case that change reports
    // audibility again at once.
    if (!view || m_audioGuard)
        return;
    m_audioGuard = true;
    // Sound that stops changes nothing, and sound while playing unmuted is left on.
    if (audiable && (m_muted || m_webState != TvwDefs::PS_Playing))
        view->setProperty("audioMuted", true);
    m_audioGuard = false;
}

// Readiness

void TvwWebItem::onLoadStopped()
{
    // A stopped load also counts as ready, so the screen does not wait on a load that has ended.
    setContentReady(true);
}

void TvwWebItem::onLoadSucceeded()
{
    // A fallback for when no first draw is reported. The timer is tied to this item, so it does
    // not fire once the item is gone.
    QTimer::singleShot(ReadyAfterSuccess, this, [this] { setContentReady(true); });
}

void TvwWebItem::onLoadFailed()
{
    setContentReady(true);
}

void TvwWebItem::onFirstDraw()
{
    setContentReady(true);
}

// Operations

void TvwWebItem::start()
{
    markStarting();
    // With loadOnStart, the view was given about:blank as its url and the page only as
    // preservedUrl.
    if (m_loadOnStart)
        invokeOnView("setUrlPreservedUrl");
    startHeadTransition();
    // Set before markPlaying, so the page is unmuted by the time the item reports playing.
    setState(TvwDefs::PS_Playing);
    markPlaying();
}

void TvwWebItem::pause()
{
    markPausing();
    pauseHeadTransition();
    setState(TvwDefs::PS_Paused);
    markPaused();
}

void TvwWebItem::stop()
{
    markStopping();
    stopHeadTransition();
    setState(TvwDefs::PS_Stopped);
    markStopped();
}

} // namespace Tvwa
