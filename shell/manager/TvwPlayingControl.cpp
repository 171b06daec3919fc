/*
 * Drives the window's play, pause and stop through the screen manager and keeps a mutex-guarded
 * state that decides whether a request may proceed. A request first moves that state to a
 * transitional value under the lock, then acts, then emits started, paused or stopped. The
 * handlers of those signals set the settled state, log it, and take or release the keep-awake.
 * Requests for a single screen bypass this state and act only when the id names the one screen
 * manager held. The file also turns the playing item's path into the URI given to QML, and hides
 * the splash at the first item.
 */
#include "TvwPlayingControl.h"

#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwCursorHider.h"
#include "TvwLog.h"
#include "TvwMediaInfo.h"
#include "TvwScreenManager.h"
#include "WinSystem.h"

#include <QDebug>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QUrl>

namespace Tvwa {

TvwPlayingControl::TvwPlayingControl(QQmlEngine* engine, TvwCursorHider* cursor, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_cursor(cursor)
{
    // When emitted on this object's own thread these connections are direct, so the settled state
    // is in place before emit returns.
    connect(this, &TvwPlayingControl::started, this, &TvwPlayingControl::onStarted);
    connect(this, &TvwPlayingControl::paused, this, &TvwPlayingControl::onPaused);
    connect(this, &TvwPlayingControl::stopped, this, &TvwPlayingControl::onStopped);
}

void TvwPlayingControl::startAll()
{
    qDebug() << "TvwManager::state:" << playingState();
    // Unknown is the state before any start, and it always passes. From any state outside Ready,
    // Paused and Stopped, for example Playing or Starting, the call ends here.
    const bool neverStarted = playingState() == TvwDefs::PS_Unknown;
    if (!neverStarted && !changeState(TvwDefs::PS_Ready | TvwDefs::PS_Paused | TvwDefs::PS_Stopped,
                                      TvwDefs::PS_Starting)) {
        return;
    }
    // This sets Starting on the never-started path, which skipped changeState. On the other path
    // it repeats the value changeState already wrote.
    setState(TvwDefs::PS_Starting);
    if (m_screenManager)
        m_screenManager->start();
    if (m_config && m_config->hideCursor())
        m_cursor->hide();
    emit started();
}

void TvwPlayingControl::pauseAll()
{
    // Only Playing may pause, so a second pause during Pausing or Paused returns here.
    if (!changeState(TvwDefs::PS_Playing, TvwDefs::PS_Pausing))
        return;
    if (m_screenManager)
        m_screenManager->pause();
    emit paused();
}

void TvwPlayingControl::stopAll()
{
    // Stopping is allowed from Playing or Paused, but not during Starting or Pausing.
    if (!changeState(TvwDefs::PS_Playing | TvwDefs::PS_Paused, TvwDefs::PS_Stopping))
        return;
    if (m_screenManager)
        m_screenManager->stop();
    emit stopped();
}

void TvwPlayingControl::startScreen(int id)
{
    if (TvwScreenManager* screen = screenOf(id)) {
        screen->start();
        // Starting a screen hides the cover item and stopping it shows the cover again. Pausing
        // leaves the cover as it is.
        setCoverVisible(false);
    }
}

void TvwPlayingControl::stopScreen(int id)
{
    if (TvwScreenManager* screen = screenOf(id)) {
        screen->stop();
        setCoverVisible(true);
    }
}

void TvwPlayingControl::pauseScreen(int id)
{
    if (TvwScreenManager* screen = screenOf(id))
        screen->pause();
}

int TvwPlayingControl::playingState() const
{
    QMutexLocker locker(&m_stateLock);
    return m_state;
}

int TvwPlayingControl::screenState() const
{
    // Returns 0 when no screen manager is set.
    return m_screenManager ? int(m_screenManager->state()) : 0;
}

bool TvwPlayingControl::isPaused() const
{
    // Reads the screen manager's flags, not m_state.
    return m_screenManager && m_screenManager->state().testFlag(TvwDefs::PS_Paused);
}

void TvwPlayingControl::setCurrentMediaUri(const QString& uri)
{
    // An unchanged URI emits nothing.
    if (uri == m_currentMediaUri)
        return;
    m_currentMediaUri = uri;
    emit currentMediaUriChanged(uri);
}

void TvwPlayingControl::onCurrentMediaItemChanged(const QSharedPointer<TvwMediaInfo>& mediaInfo)
{
    // A null item changes nothing and does not use up the first-item splash hide.
    if (!mediaInfo)
        return;
    setCurrentMediaUri(mediaUriOf(mediaInfo->path()));
    if (m_firstItem) {
        m_firstItem = false;
        emit hideSplashScreen();
    }
}

QString TvwPlayingControl::mediaUriOf(const QString& path)
{
    const QUrl url(path);
    // The built-in logo lives in the resources: it has no path a user could look up.
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return {};
    const QString local = url.isLocalFile() ? url.toLocalFile() : path;
    return QDir::toNativeSeparators(local);
}

void TvwPlayingControl::onStarted()
{
    // The keep-awake is taken only when the configuration asks for it, but pausing and stopping
    // always release it.
    if (m_config && m_config->preventMonitorPowerOff())
        WinSystem::keepAwake();
    setState(TvwDefs::PS_Playing);
    TvwLog::information(tr("Tessaview started"));
}

void TvwPlayingControl::onPaused()
{
    WinSystem::releaseKeepAwake();
    setState(TvwDefs::PS_Paused);
    TvwLog::information(tr("Tessaview paused"));
}

void TvwPlayingControl::onStopped()
{
    WinSystem::releaseKeepAwake();
    setState(TvwDefs::PS_Stopped);
    TvwLog::information(tr("Tessaview stopped"));
}

bool TvwPlayingControl::changeState(TvwDefs::PlayingStates allowed, TvwDefs::PlayingState to)
{
    QMutexLocker locker(&m_stateLock);
    // This is a bitwise test. For example, allowed Playing|Paused with the state at Paused gives a
    // non-zero result, so the state moves to the target.
    if (!(allowed & m_state))
        return false;
    m_state = to;
    return true;
}

void TvwPlayingControl::setState(TvwDefs::PlayingState state)
{
    QMutexLocker locker(&m_stateLock);
    m_state = state;
}

TvwScreenManager* TvwPlayingControl::screenOf(int id) const
{
    // Any id whose screen object name does not match gives null, and the per-screen call then does
    // nothing.
    if (!m_screenManager || m_screenManager->objectName() != TvwCommon::screenObjectName(id))
        return nullptr;
    return m_screenManager;
}

void TvwPlayingControl::setCoverVisible(bool visible) const
{
    // For an engine of another type the cast gives null, and the cover lookup is skipped.
    auto* engine = qobject_cast<QQmlApplicationEngine*>(m_engine);
    if (QQuickItem* cover =
            engine ? TvwCommon::findQuickItem(engine, QStringLiteral("coverItem")) : nullptr) {
        cover->setVisible(visible);
    }
}

} // namespace Tvwa
