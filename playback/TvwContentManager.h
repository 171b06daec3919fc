#pragma once

#include "KcDataInfo.h"
#include "TvwCommon.h"
#include "TvwDefs.h"
#include "TvwMediaInfo.h"
#include "TvwPlaybackSettings.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace Tvwa {

class TvwSingleShotTimer;
class TvwTimerSource;

// The content-thread half of a window's playback: owns the content tree, chooses the content
// folder (settings or schedule entry), decides which node plays next and when, and asks the
// screen manager on the GUI thread to create, promote, switch, start, pause and stop items.
// Every exchange with the screen manager is a queued signal carrying the node.
class TvwContentManager : public QObject
{
    Q_OBJECT

public:
    using Node = TvwMediaInfo::Pointer;

    explicit TvwContentManager(QObject* parent = nullptr);
    ~TvwContentManager() override;

    // Before the object moves to its thread.
    void setTimerSource(std::shared_ptr<TvwTimerSource> source);

    [[nodiscard]] TvwDefs::PlayingStates state() const { return m_state; }

signals:
    void setupCompleted();
    void paused();
    void stopped();
    void stateChanged(Tvwa::TvwDefs::PlayingStates state);
    void errorOccured(const QString& message, Tvwa::TvwCommon::ErrorCode errorCode);

    void requestCreateMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool noSignal,
                                bool skipCheckUpdate, bool immediatry);
    void requestStartMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool show);
    void requestPauseMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo);
    void requestStopMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo);
    void requestChangeNextMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool noSignal,
                                    bool immediatry);
    void requestChangeCurrentMediaItem(const QSharedPointer<TvwMediaInfo>& mediaInfo,
                                       bool noSignal);

public slots:
    // First before the object moves to its thread, then queued whenever a setting changes.
    void setPlaybackSettings(const Tvwa::TvwPlaybackSettings& settings);
    void setup();
    void start();
    void pause();
    void stop();
    void quit();
    void abort();
    void changeToNext();

    void onMediaItemCreated(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool immediatry);
    void onNextMediaItemChanged(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool immediatry);
    void onCurrentMediaItemChanged(const QSharedPointer<TvwMediaInfo>& mediaInfo);
    void onMediaItemStarted(const QSharedPointer<TvwMediaInfo>& mediaInfo);
    void onMediaItemMediaEnded(const QSharedPointer<TvwMediaInfo>& mediaInfo);
    void onMediaItemErrorOccured(const QSharedPointer<TvwMediaInfo>& mediaInfo,
                                 Tvwa::TvwDefs::MediaContainer type);
    void onPreloadContentTimerTimeout();
    void preloadContent(const QSharedPointer<TvwMediaInfo>& mediaInfo, bool immediatry);

    void onDataDirPathChanged(const QString& path, bool immediatry);
    void changeDataDirPath(const QString& path);
    void onCurrentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);

private:
    void onDefaultDataDirPathChanged(const QString& path);
    void onUsingScheduleChanged();
    void onStateChanged(TvwDefs::PlayingStates states);
    void setState(TvwDefs::PlayingStates state);

    [[nodiscard]] Node buildRoot(const QString& path);
    [[nodiscard]] static Node makeLogoItem();
    [[nodiscard]] static Node makeBlankItem();
    [[nodiscard]] static Node orBlank(Node node);
    [[nodiscard]] Node firstNode() const;
    [[nodiscard]] Node nextNode(const Node& node) const;
    [[nodiscard]] QString contentPathOfSchedule();
    [[nodiscard]] QString pathOfScheduleEntry() const;

    void startNextItemTimer(qint64 msec);
    void startPreloadTimer(qint64 msec);
    void stopTimers();
    void switchToNextReady();
    // A node is on its way to the screen: asked for, created or ready to follow.
    [[nodiscard]] bool isPreparing() const;
    // Monotonic, so that a step of the wall clock neither ends an item early nor freezes it.
    [[nodiscard]] qint64 now() const;

    std::shared_ptr<TvwTimerSource> m_timerSource;
    std::unique_ptr<TvwSingleShotTimer> m_nextItemTimer;
    std::unique_ptr<TvwSingleShotTimer> m_preloadTimer;

    std::atomic<bool> m_abortRequested = false;
    bool m_quitting = false;
    TvwDefs::PlayingStates m_state = TvwDefs::PS_Unknown;
    // Shared with the tree's nodes; null until the first settings arrive.
    std::shared_ptr<TvwPlaybackSettings> m_settings;
    Node m_root;
    Node m_currentNode;
    Node m_preloadingNode;
    Node m_nextCreatedNode;
    Node m_nextReadyNode;
    // Asked of the screen to become current, until it has.
    Node m_switchRequestedNode;

    // The current node is done (its video ended while its end decides, or it failed): the next
    // node replaces it as soon as it is ready.
    bool m_switchWhenReady = false;
    // The current video's end came while its time decides, or its time ran out while its end
    // decides: whichever rule applies when the other event comes, the node is then done.
    bool m_currentEnded = false;
    bool m_currentTimeUp = false;

    qint64 m_startTime = 0;
    qint64 m_switchRequestedAt = 0;
    int m_nextItemRemaining = -1;
    int m_preloadRemaining = -1;
    qint64 m_pauseStart = 0;
    qint64 m_pausedTotal = 0;
    bool m_freshStart = true;
    // The paused item was asked to go on and has not reported its start yet: a pause asked
    // meanwhile waits for that report rather than being lost.
    bool m_resuming = false;
    bool m_pauseAfterResume = false;
    Plon::KcDataInfo::TimeInfo m_scheduleEntry;
    // An empty path is a real request too: it plays the blank item.
    std::optional<QString> m_pendingPath;
};

} // namespace Tvwa
