#pragma once

#include "KcDataInfo.h"
#include "TvwDefs.h"
#include "TvwMediaInfo.h"

#include <QObject>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QThread>

namespace Tvwa {
class TvwConfig;
class TvwContentManager;
class TvwTimerSource;
} // namespace Tvwa

// Stands in for the screen manager on the GUI thread: runs a content manager on a thread of
// its own, connected queued both ways, and answers its requests as the screen manager does,
// without media items. It records each request and report as "<what> <node>".
class ScreenManagerDouble : public QObject
{
    Q_OBJECT

public:
    using Node = Tvwa::TvwMediaInfo::Pointer;

    ScreenManagerDouble(Tvwa::TvwConfig* config, std::shared_ptr<Tvwa::TvwTimerSource> timers,
                        const QString& contentRoot);
    ~ScreenManagerDouble() override;

    void setupContent();
    void quitContent();
    // Returns once the content thread has run everything queued to it and this thread has
    // delivered the answers, a few rounds deep.
    void settle();

    [[nodiscard]] QString label(const Node& node) const;
    [[nodiscard]] QStringList events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    [[nodiscard]] Node current() const { return m_current; }
    [[nodiscard]] QString currentLabel() const { return label(m_current); }
    [[nodiscard]] Tvwa::TvwDefs::PlayingStates contentState() const { return m_contentState; }

    // How the failure of an item is reported.
    enum class FailureReport {
        // At once, in place of the creation.
        Instead,
        // As the screen does when the item fails while it waits for it: the failure, then the
        // creation.
        BeforeCreation,
        // The creation at once, the failure only by releaseFailure, as the screen reports
        // failures in a row spaced out.
        Held,
    };

    // Items of these file names fail as soon as they are created.
    void setFailingNames(const QSet<QString>& names) { m_failingNames = names; }
    void setFailureReport(FailureReport report) { m_failureReport = report; }
    // Reports the oldest held failure; false when none is held.
    bool releaseFailure();
    // Video items report this length, as the video item does once its media has loaded.
    void setVideoDuration(qint64 msec) { m_videoDuration = msec; }

    // While held, a start is carried out but reported only by releaseStart, as a slow screen
    // reports it late.
    void holdStarts() { m_holdStarts = true; }
    void releaseStart();
    // While held, a created item is reported only by releaseCreation, as a slow item is.
    void holdCreations() { m_holdCreations = true; }
    void releaseCreation();
    void endCurrentVideo();
    void failCurrentItem();
    void failNextItem();

signals:
    void startContent();
    void pauseContent();
    void stopContent();
    void quitContentRequested();
    void mediaItemCreated(const QSharedPointer<Tvwa::TvwMediaInfo>& node, bool immediatry);
    void nextMediaItemChanged(const QSharedPointer<Tvwa::TvwMediaInfo>& node, bool immediatry);
    void currentMediaItemChanged(const QSharedPointer<Tvwa::TvwMediaInfo>& node);
    void mediaItemStarted(const QSharedPointer<Tvwa::TvwMediaInfo>& node);
    void mediaItemMediaEnded(const QSharedPointer<Tvwa::TvwMediaInfo>& node);
    void mediaItemErrorOccured(const QSharedPointer<Tvwa::TvwMediaInfo>& node,
                               Tvwa::TvwDefs::MediaContainer type);
    void currentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);
    void contentErrorOccured(const QString& message);

private:
    void createMediaItem(const Node& node, bool noSignal, bool skipCheckUpdate, bool immediatry);
    void changeNextMediaItem(const Node& node, bool noSignal, bool immediatry);
    void changeCurrentMediaItem(const Node& node, bool noSignal);
    void startMediaItem(const Node& node, bool show);
    void record(const QString& what, const Node& node);

    Tvwa::TvwConfig* m_config;
    std::shared_ptr<Tvwa::TvwTimerSource> m_timers;
    QString m_contentRoot;
    Tvwa::TvwContentManager* m_content = nullptr;
    QThread m_thread;
    QStringList m_events;
    QSet<QString> m_failingNames;
    FailureReport m_failureReport = FailureReport::Instead;
    QList<Node> m_heldFailures;
    // The new item failed: like the screen, the double does not promote it.
    bool m_newFailed = false;
    qint64 m_videoDuration = 0;
    bool m_holdStarts = false;
    Node m_heldStart;
    bool m_holdCreations = false;
    Node m_heldCreation;
    bool m_heldImmediatry = false;
    Tvwa::TvwDefs::PlayingStates m_contentState;
    Node m_new;
    Node m_next;
    Node m_current;
};
