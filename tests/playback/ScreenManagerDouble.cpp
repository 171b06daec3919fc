/*
 * Drives a content manager on its own thread from the GUI thread: setupContent connects the two
 * sides queued in both directions and starts the thread, and each request from the content manager
 * is answered by a slot here that records "<what> <node>" and emits the matching report. Items
 * move through three slots, m_new, m_next and m_current, and are promoted from one to the next the
 * way the screen does. The hold and release calls, the failing names and the failure report mode
 * change when or whether a report is sent. settle drains both queues between the steps of a test,
 * and quitContent stops the thread.
 */
#include "ScreenManagerDouble.h"

#include "NodeLabel.h"

#include "TvwContentManager.h"
#include "TvwPlaybackSettingsFeed.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Tvwa;

ScreenManagerDouble::ScreenManagerDouble(TvwConfig* config, std::shared_ptr<TvwTimerSource> timers,
                                         const QString& contentRoot)
    : m_config(config)
    , m_timers(std::move(timers))
    , m_contentRoot(contentRoot)
{}

ScreenManagerDouble::~ScreenManagerDouble()
{
    quitContent();
}

void ScreenManagerDouble::setupContent()
{
    // Created without a parent because moveToThread below needs a parentless object; it is
    // destroyed through quit, and its destroyed signal ends the thread.
    m_content = new TvwContentManager;
    m_content->setTimerSource(m_timers);
    TvwContentManager* content = m_content;
    constexpr auto queued = Qt::QueuedConnection;

    // The feed stays on this thread. Its current settings are applied before the move, so the
    // content manager starts with them, and later changes are queued across.
    auto* const feed = new TvwPlaybackSettingsFeed(*m_config, this);
    content->setPlaybackSettings(feed->current());
    connect(feed, &TvwPlaybackSettingsFeed::changed, content,
            &TvwContentManager::setPlaybackSettings, queued);

    // setupCompleted is answered by startContent, which is queued back as start, so setup followed
    // by start takes one round trip through this thread.
    connect(content, &TvwContentManager::setupCompleted, this, &ScreenManagerDouble::startContent,
            queued);
    connect(
        content, &TvwContentManager::stateChanged, this,
        [this](TvwDefs::PlayingStates state) { m_contentState = state; }, queued);
    connect(content, &TvwContentManager::errorOccured, this,
            &ScreenManagerDouble::contentErrorOccured, queued);
    connect(content, &TvwContentManager::requestCreateMediaItem, this,
            &ScreenManagerDouble::createMediaItem, queued);
    connect(content, &TvwContentManager::requestChangeNextMediaItem, this,
            &ScreenManagerDouble::changeNextMediaItem, queued);
    connect(content, &TvwContentManager::requestChangeCurrentMediaItem, this,
            &ScreenManagerDouble::changeCurrentMediaItem, queued);
    connect(content, &TvwContentManager::requestStartMediaItem, this,
            &ScreenManagerDouble::startMediaItem, queued);
    connect(
        content, &TvwContentManager::requestPauseMediaItem, this,
        [this](const Node& node) { record("pause", node); }, queued);
    connect(
        content, &TvwContentManager::requestStopMediaItem, this,
        [this](const Node& node) { record("stop", node); }, queued);

    connect(this, &ScreenManagerDouble::startContent, content, &TvwContentManager::start, queued);
    connect(this, &ScreenManagerDouble::pauseContent, content, &TvwContentManager::pause, queued);
    connect(this, &ScreenManagerDouble::stopContent, content, &TvwContentManager::stop, queued);
    connect(this, &ScreenManagerDouble::quitContentRequested, content, &TvwContentManager::quit,
            queued);
    connect(this, &ScreenManagerDouble::mediaItemCreated, content,
            &TvwContentManager::onMediaItemCreated, queued);
    connect(this, &ScreenManagerDouble::nextMediaItemChanged, content,
            &TvwContentManager::onNextMediaItemChanged, queued);
    connect(this, &ScreenManagerDouble::currentMediaItemChanged, content,
            &TvwContentManager::onCurrentMediaItemChanged, queued);
    connect(this, &ScreenManagerDouble::mediaItemStarted, content,
            &TvwContentManager::onMediaItemStarted, queued);
    connect(this, &ScreenManagerDouble::mediaItemMediaEnded, content,
            &TvwContentManager::onMediaItemMediaEnded, queued);
    connect(this, &ScreenManagerDouble::mediaItemErrorOccured, content,
            &TvwContentManager::onMediaItemErrorOccured, queued);
    connect(this, &ScreenManagerDouble::currentScheduleTimeInfoChanged, content,
            &TvwContentManager::onCurrentScheduleTimeInfoChanged, queued);

    // Started is emitted on the new thread after the move, so setup is the first thing the content
    // manager runs there.
    connect(&m_thread, &QThread::started, content, &TvwContentManager::setup);
    // Direct: quitContent blocks this thread until the thread has ended.
    connect(content, &QObject::destroyed, &m_thread, &QThread::quit, Qt::DirectConnection);
    // Must come before m_thread.start so that setup and every queued slot run on the content
    // thread.
    content->moveToThread(&m_thread);
    m_thread.start();
}

void ScreenManagerDouble::quitContent()
{
    // Returns early when the thread never started or has already ended, so calling this again, or
    // from the destructor, does nothing.
    if (!m_thread.isRunning())
        return;
    emit quitContentRequested();
    // Blocks until the content manager is destroyed, which quits the thread; only then is clearing
    // m_content safe.
    m_thread.wait();
    m_content = nullptr;
}

void ScreenManagerDouble::settle()
{
    // One round covers a single request and its answer, so five rounds let chains of up to five
    // exchanges complete, such as setup, then start, then create, then next.
    for (int round = 0; round < 5; ++round) {
        // The empty call returns only after the content thread has handled everything queued to it
        // before this call; processEvents then delivers the answers it sent back. It needs the
        // thread that setupContent started.
        QMetaObject::invokeMethod(
            m_content, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }
}

QString ScreenManagerDouble::label(const Node& node) const
{
    return nodeLabel(node, m_contentRoot);
}

void ScreenManagerDouble::record(const QString& what, const Node& node)
{
    m_events << what + u' ' + label(node);
}

void ScreenManagerDouble::createMediaItem(const Node& node, bool noSignal, bool, bool immediatry)
{
    record("create", node);
    // A null node is recorded as "create (none)" and gets no answer.
    if (!node)
        return;
    // The failed item still takes the m_new slot, so changeNextMediaItem can find it and refuse to
    // promote it.
    m_new = node;
    // Only the file name is matched: a failing name "bad.png" makes every item whose path ends in
    // bad.png fail, in any folder.
    m_newFailed = m_failingNames.contains(QFileInfo(node->path()).fileName());
    if (m_newFailed) {
        switch (m_failureReport) {
        case FailureReport::Instead:
            emit mediaItemErrorOccured(node, TvwDefs::MC_New);
            return;
        case FailureReport::BeforeCreation:
            emit mediaItemErrorOccured(node, TvwDefs::MC_New);
            break;
        case FailureReport::Held:
            m_heldFailures << node;
            break;
        }
    }
    // Applied even to a failing item unless the mode is Instead, which has already returned.
    if (node->type() == TvwMediaInfo::Video)
        node->setMediaDuration(m_videoDuration);
    // An internal re-creation (noSignal) sends no "created" report and is never held.
    if (noSignal)
        return;
    // Only the latest held creation is kept: a second one replaces the first together with its
    // immediatry flag.
    if (m_holdCreations) {
        m_heldCreation = node;
        m_heldImmediatry = immediatry;
        return;
    }
    record("created", node);
    emit mediaItemCreated(node, immediatry);
}

void ScreenManagerDouble::changeNextMediaItem(const Node& node, bool noSignal, bool immediatry)
{
    record("next", node);
    if (!node)
        return;
    // Like the screen, the item is made again when a later creation has taken its slot.
    if (m_new != node)
        createMediaItem(node, true, false, false);
    // A failed item is not promoted: its failure is reported instead.
    if (m_newFailed)
        return;
    // The node moves from m_new to m_next, leaving m_new empty for the next creation.
    m_next = std::exchange(m_new, {});
    if (!noSignal)
        emit nextMediaItemChanged(node, immediatry);
}

void ScreenManagerDouble::changeCurrentMediaItem(const Node& node, bool noSignal)
{
    record("current", node);
    // Both nodes null also compares equal here, so a null node clears m_current and still reports
    // the change.
    if (m_next == node) {
        m_current = m_next;
        m_next.reset();
    } else {
        createMediaItem(node, true, false, false);
        m_current = m_new;
        m_new.reset();
    }
    if (!noSignal)
        emit currentMediaItemChanged(node);
}

void ScreenManagerDouble::startMediaItem(const Node& node, bool)
{
    record("start", node);
    // Making the node current here also records a "current" event before "started".
    if (m_current != node)
        changeCurrentMediaItem(node, true);
    if (!m_current)
        return;
    // The start is carried out, since m_current is set, but its report waits; a later held start
    // replaces an earlier one.
    if (m_holdStarts) {
        m_heldStart = m_current;
        return;
    }
    record("started", m_current);
    emit mediaItemStarted(m_current);
}

bool ScreenManagerDouble::releaseFailure()
{
    if (m_heldFailures.isEmpty())
        return false;
    // Failures are released oldest first, one per call.
    const Node node = m_heldFailures.takeFirst();
    record("failed", node);
    emit mediaItemErrorOccured(node, TvwDefs::MC_New);
    return true;
}

void ScreenManagerDouble::releaseStart()
{
    // Holding ends here, so starts that follow are reported at once.
    m_holdStarts = false;
    if (const Node node = std::exchange(m_heldStart, {})) {
        record("started", node);
        emit mediaItemStarted(node);
    }
}

void ScreenManagerDouble::releaseCreation()
{
    // Holding ends here as well; the immediatry flag sent is the one stored with the held node.
    m_holdCreations = false;
    if (const Node node = std::exchange(m_heldCreation, {})) {
        record("created", node);
        emit mediaItemCreated(node, m_heldImmediatry);
    }
}

// The end is forwarded whatever the settings: the content manager decides what it means.
void ScreenManagerDouble::endCurrentVideo()
{
    // Does nothing when no item is current.
    if (m_current)
        emit mediaItemMediaEnded(m_current);
}

void ScreenManagerDouble::failCurrentItem()
{
    // Reported with MC_Current; failNextItem below sends MC_Next for the next slot and likewise
    // does nothing when that slot is empty.
    if (m_current)
        emit mediaItemErrorOccured(m_current, TvwDefs::MC_Current);
}

void ScreenManagerDouble::failNextItem()
{
    if (m_next)
        emit mediaItemErrorOccured(m_next, TvwDefs::MC_Next);
}
