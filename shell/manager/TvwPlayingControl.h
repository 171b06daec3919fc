#pragma once

#include "TvwConfig.h"
#include "TvwDefs.h"
#include "TvwScreenManager.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class QQmlEngine;

namespace Tvwa {

class TvwCursorHider;
class TvwMediaInfo;

// Starts, pauses and stops the window's playback, keeps the manager's view of the playing
// state, keeps the display awake while playing and follows the item on screen.
class TvwPlayingControl : public QObject
{
    Q_OBJECT

public:
    TvwPlayingControl(QQmlEngine* engine, TvwCursorHider* cursor, QObject* parent = nullptr);

    void setConfig(TvwConfig* config) { m_config = config; }
    void setScreenManager(TvwScreenManager* screenManager) { m_screenManager = screenManager; }

    void startAll();
    void pauseAll();
    void stopAll();
    void startScreen(int id);
    void stopScreen(int id);
    void pauseScreen(int id);

    // The manager's own state; the screen manager's is what status queries report.
    [[nodiscard]] int playingState() const;
    [[nodiscard]] int screenState() const;
    [[nodiscard]] bool isPaused() const;

    [[nodiscard]] QString currentMediaUri() const { return m_currentMediaUri; }
    void setCurrentMediaUri(const QString& uri);
    void onCurrentMediaItemChanged(const QSharedPointer<TvwMediaInfo>& mediaInfo);

    // Local path of a node's path, which may be a file URL.
    [[nodiscard]] static QString mediaUriOf(const QString& path);

signals:
    void started();
    void paused();
    void stopped();
    void currentMediaUriChanged(const QString& uri);
    void hideSplashScreen();

private:
    void onStarted();
    void onPaused();
    void onStopped();
    // Moves to the new state when the current one allows it; false when it does not.
    bool changeState(TvwDefs::PlayingStates allowed, TvwDefs::PlayingState to);
    void setState(TvwDefs::PlayingState state);
    TvwScreenManager* screenOf(int id) const;
    void setCoverVisible(bool visible) const;

    QQmlEngine* const m_engine;
    TvwCursorHider* const m_cursor;
    QPointer<TvwConfig> m_config;
    QPointer<TvwScreenManager> m_screenManager;
    mutable QMutex m_stateLock;
    TvwDefs::PlayingState m_state = TvwDefs::PS_Unknown;
    QString m_currentMediaUri;
    bool m_firstItem = true;
};

} // namespace Tvwa
