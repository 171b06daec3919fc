#pragma once

#include "KcDataInfo.h"
#include "TvwCommon.h"
#include "TvwDefs.h"
#include "TvwMediaInfo.h"
#include "TvwVideoPlayerPool.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>

#include <functional>

class CMediaPlayer;
class QQmlEngine;
class QQuickItem;
class QThread;

namespace Tvwa {

class TvwAbstractMediaItem;
class TvwConfig;
class TvwContentManager;

// The GUI-thread half of a window's playback. The content manager decides on its own thread
// which node comes next and when; the screen manager carries that out: it creates each node's
// media item under "rootContent", waits until the item's content can be shown, switches the
// current item with the window's transition, starts it and reports every step back. All traffic
// with the content manager is queued signals carrying the node.
class TvwScreenManager : public QObject
{
    Q_OBJECT

public:
    using Item = QSharedPointer<TvwAbstractMediaItem>;
    using Node = QSharedPointer<TvwMediaInfo>;

    TvwScreenManager(QQmlEngine* engine, QObject* parent = nullptr);
    ~TvwScreenManager() override;

    [[nodiscard]] TvwDefs::PlayingStates state() const { return m_state; }
    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }

    [[nodiscard]] Item currentItem() const { return m_current; }
    [[nodiscard]] Item previousItem() const { return m_previous; }
    [[nodiscard]] Item nextItem() const { return m_next; }

    Q_INVOKABLE QQuickItem* getItemFromRootContentByName(const QString& name) const;
    Q_INVOKABLE QQuickItem* getItemFromRootContentById(const QString& id) const;
    Q_INVOKABLE void setAnimationDurationResult(double originalDuration, double durationResult);

signals:
    void stateChanged(Tvwa::TvwDefs::PlayingStates state);
    void errorOccured(const QString& message, Tvwa::TvwCommon::ErrorCode errorCode);
    void quitContent();
    void startContent();
    void stopContent();
    void pauseContent();
    void finished();
    void mediaItemCreated(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool immediatry);
    void mediaItemStarted(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void mediaItemMediaEnded(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void nextMediaItemChanged(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool immediatry);
    void currentMediaItemChanged(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void mediaItemErrorOccured(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo,
                               Tvwa::TvwDefs::MediaContainer type);
    void currentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);
    // Once per process, before the first start; a receiver that sets *isAbort keeps it stopped.
    void setupCompleted(bool* isAbort);

public slots:
    void setup();
    void start();
    void stop();
    void pause();
    void setState(Tvwa::TvwDefs::PlayingStates state);
    void quit();
    void onCurrentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);

private slots:
    void onContentSetupCompleted();
    void onContentThreadFinished();
    void createMediaItem(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool noSignal,
                         bool skipCheckUpdate, bool immediatry);
    void changeNextMediaItem(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool noSignal,
                             bool immediatry);
    void changeCurrentMediaItem(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool noSignal);
    void startMediaItem(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo, bool show);
    void pauseMediaItem(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void onMediaItemErrorOccured(Tvwa::TvwAbstractMediaItem* item);
    void onHeadTransitionFinished(Tvwa::TvwAbstractMediaItem* item);
    void onMediaItemReachedToEnd(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void releaseVideoPlayer(const QSharedPointer<CMediaPlayer>& player, QQuickItem* view);

private:
    void connectContent(TvwContentManager* content);
    void feedSettings(const TvwConfig& config, TvwContentManager* content);
    // Builds the node's item with its view and waits, bounded, for its content. Null when no
    // item came of it, also while a live update of the node's file runs first.
    [[nodiscard]] Item createItem(const Node& mediaInfo, bool skipCheckUpdate);
    [[nodiscard]] bool creationFailed(const Item& item, const Node& mediaInfo) const;
    [[nodiscard]] TvwAbstractMediaItem* newItemOfType(int type);
    bool startLiveUpdate(const Node& mediaInfo);
    void waitForContent(const Item& item);
    void buildHeadTransition();
    void hideItem(const Item& item);
    void writeContentStartLog(const TvwMediaInfo& node) const;
    void reportItemError(const Node& mediaInfo, TvwDefs::MediaContainer container);
    void stopAllItems();
    [[nodiscard]] QQuickItem*
    findRootContentChild(const std::function<bool(QQuickItem*)>& matches) const;

    const int m_screenNumber = 1;
    QQmlEngine* const m_engine;
    TvwDefs::PlayingStates m_state;
    bool m_autoStart = true;
    QPointer<TvwContentManager> m_contentManager;
    QPointer<QThread> m_contentThread;

    TvwVideoPlayerPool m_videoPlayers;
    Item m_current;
    Item m_previous;
    Item m_next;
    Item m_new;

    // The GUI thread runs nested event loops while it waits for content: these keep a switch
    // or a start that arrives meanwhile from running inside another.
    int m_creating = 0;
    bool m_switching = false;
    bool m_starting = false;
    // Nodes whose live update runs; their item is created when it has finished.
    QSet<TvwMediaInfo*> m_liveUpdating;
    QHash<TvwMediaInfo*, int> m_nextAttempts;

    // Failures in a row with nothing started between them, to pace a folder of broken files.
    QSet<QString> m_failurePass;
    QElapsedTimer m_failureClock;
    qint64 m_failurePassStart = 0;
    qint64 m_lastFailureReport = 0;
};

} // namespace Tvwa
