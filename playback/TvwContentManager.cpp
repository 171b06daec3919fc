/*
 * Walks a tree of media nodes read from a content folder and drives a screen through a cycle of
 * requests and answers. A node is preloaded with requestCreateMediaItem, made "next" on
 * onMediaItemCreated, and switched to by a timer or the media's end. It becomes current on
 * onCurrentMediaItemChanged and starts on onMediaItemStarted, which arms the preload timer for the
 * following node. Separate node fields hold each stage (preloading, created, ready, switch
 * requested, current), and answers for a node no longer held in its stage are dropped. The content
 * folder comes from the settings or a schedule entry. Changes apply at once while playing and
 * otherwise wait for the playing state. The timer source gives both the clock and the timers.
 */
#include "TvwContentManager.h"

#include "TvwConfig.h"
#include "TvwDisplayTime.h"
#include "TvwLog.h"
#include "TvwSystemTimerSource.h"

#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <limits>
#include <utility>

namespace Tvwa {

namespace {

// Display time in milliseconds of the logo and blank items.
constexpr int ExtraDisplayDuration = 2000;
// Delay in milliseconds for retrying start during set-up and for retrying a preload that found no
// node.
constexpr int RetryInterval = 100;
// A folder change waiting for the playing state is applied this long after it is reached.
constexpr int PendingPathDelay = 500;
// The most of a switch's way to the screen that counts towards the new item's display time.
constexpr qint64 MaxSwitchLatency = 50;
const QString LogoPath = QStringLiteral("qrc:///images/tessaview_a08.svg");

int clampedInterval(qint64 msec)
{
    // Negative delays become 0 and very large ones become INT_MAX. Example: -30 gives 0.
    return int(qBound<qint64>(0, msec, qint64(std::numeric_limits<int>::max())));
}

} // namespace

TvwContentManager::TvwContentManager(QObject* parent)
    : QObject(parent)
    , m_timerSource(std::make_shared<TvwSystemTimerSource>())
{
    // Registered so that these types can travel through queued signal connections and QVariant.
    TvwMediaInfo::registerMetaType();
    qRegisterMetaType<TvwDefs::PlayingStates>("TvwDefs::PlayingStates");
    qRegisterMetaType<TvwDefs::MediaContainer>("TvwDefs::MediaContainer");
    qRegisterMetaType<Plon::KcDataInfo::TimeInfo>("Plon::KcDataInfo::TimeInfo");
    // Direct, so a pending folder change is handled inside setState, before its paused or stopped
    // signals.
    connect(this, &TvwContentManager::stateChanged, this, &TvwContentManager::onStateChanged,
            Qt::DirectConnection);
}

TvwContentManager::~TvwContentManager()
{
    stopTimers();
}

void TvwContentManager::setPlaybackSettings(const TvwPlaybackSettings& settings)
{
    // The first call creates the shared settings. Later calls overwrite them in place, so every
    // root node holding the same pointer sees the new values.
    if (!m_settings) {
        m_settings = std::make_shared<TvwPlaybackSettings>(settings);
        return;
    }
    // The tree and the display time read the new values at their next step.
    const TvwPlaybackSettings previous = std::exchange(*m_settings, settings);
    // A change in the schedule rules wins; onUsingScheduleChanged also picks up a changed
    // dataDirPath.
    if (settings.usingSchedule != previous.usingSchedule ||
        settings.useDefaultPathIfEmptySchedule != previous.useDefaultPathIfEmptySchedule)
        onUsingScheduleChanged();
    else if (settings.dataDirPath != previous.dataDirPath)
        onDefaultDataDirPathChanged(settings.dataDirPath);
}

void TvwContentManager::setTimerSource(std::shared_ptr<TvwTimerSource> source)
{
    m_timerSource = std::move(source);
}

qint64 TvwContentManager::now() const
{
    return m_timerSource->elapsedMSecs();
}

void TvwContentManager::setState(TvwDefs::PlayingStates state)
{
    // Paused and stopped are emitted per flag, so a combined state may emit both.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
    if (state.testFlag(TvwDefs::PS_Paused))
        emit paused();
    if (state.testFlag(TvwDefs::PS_Stopped))
        emit stopped();
}

// Tree and walk

TvwContentManager::Node TvwContentManager::makeLogoItem()
{
    Node logo = makeBlankItem();
    logo->setPath(LogoPath);
    return logo;
}

TvwContentManager::Node TvwContentManager::makeBlankItem()
{
    // The blank item is an extra image with no path, shown for ExtraDisplayDuration.
    Node blank = TvwMediaInfo::create();
    blank->setType(TvwMediaInfo::Image);
    blank->setExtra(true);
    blank->setDisplayDuration(ExtraDisplayDuration);
    return blank;
}

TvwContentManager::Node TvwContentManager::buildRoot(const QString& path)
{
    // A folder problem is only logged; the root is built anyway.
    if (const QString problem = TvwConfig::contentFolderProblem(path); !problem.isEmpty())
        TvwLog::warning(problem);
    Node root = TvwMediaInfo::create();
    root->setType(TvwMediaInfo::Folder);
    root->setSettings(m_settings);
    root->setPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
    // The logo heads the tree only while m_freshStart is set, and building clears it.
    if (m_freshStart) {
        m_freshStart = false;
        root->appendChild(makeLogoItem());
    }
    // The rescan fills the root's children from the folder.
    root->rescan();
    return root;
}

TvwContentManager::Node TvwContentManager::orBlank(Node node)
{
    return node ? node : makeBlankItem();
}

// Null only without a content folder, so that the walk after a blank item keeps looking.
TvwContentManager::Node TvwContentManager::firstNode() const
{
    return m_root ? orBlank(m_root->firstPlayable()) : Node();
}

TvwContentManager::Node TvwContentManager::nextNode(const Node& node) const
{
    // After abort the walk ends with null, so preloadContent keeps retrying without asking for new
    // items.
    if (m_abortRequested)
        return {};
    // Blank items have no parent, so the walk after a blank, or after null, begins again at the
    // first node.
    const Node parent = node ? node->parentNode() : Node();
    if (!parent)
        return firstNode();
    return orBlank(parent->nextAfter(node, false));
}

// Timers

void TvwContentManager::startNextItemTimer(qint64 msec)
{
    // Each timer is created once and then restarted with a new interval.
    if (!m_nextItemTimer)
        m_nextItemTimer = m_timerSource->createTimer(this, QStringLiteral("nextItem"));
    m_nextItemTimer->start(clampedInterval(msec), [this] { changeToNext(); });
}

void TvwContentManager::startPreloadTimer(qint64 msec)
{
    if (!m_preloadTimer)
        m_preloadTimer = m_timerSource->createTimer(this, QStringLiteral("preload"));
    m_preloadTimer->start(clampedInterval(msec), [this] { onPreloadContentTimerTimeout(); });
}

void TvwContentManager::stopTimers()
{
    if (m_nextItemTimer)
        m_nextItemTimer->stop();
    if (m_preloadTimer)
        m_preloadTimer->stop();
    // -1 marks that no remaining time is saved.
    m_nextItemRemaining = -1;
    m_preloadRemaining = -1;
}

// Set-up, start, pause, stop

void TvwContentManager::setup()
{
    // Without settings the state is left as it is.
    if (!m_settings) {
        emit errorOccured(tr("The configuration does not exist at Content Manager."),
                          TvwCommon::Critical);
        return;
    }
    // PS_Unknown during set-up makes start retry until Ready.
    setState(TvwDefs::PS_Unknown);
    m_startTime = now();
    m_pausedTotal = 0;

    const QString path =
        m_settings->usingSchedule ? contentPathOfSchedule() : m_settings->dataDirPath;
    // An empty path would read as the working directory; it plays the blank item instead.
    if (path.isEmpty()) {
        TvwLog::warning(tr("Data folder path is empty at startup."));
    } else {
        TvwLog::notice(tr("Data folder path has been set at startup. Path: %1")
                           .arg(QDir::toNativeSeparators(path)));
        m_root = buildRoot(path);
    }

    // Ready even without a root; the walk then plays blank items.
    setState(TvwDefs::PS_Ready);
    emit setupCompleted();
}

void TvwContentManager::start()
{
    if (m_state == TvwDefs::PS_Unknown) {
        // Retried every RetryInterval until set-up leaves PS_Unknown, unless aborted.
        if (!m_abortRequested)
            QTimer::singleShot(RetryInterval, this, &TvwContentManager::start);
        return;
    }
    if (!m_currentNode) {
        if (m_abortRequested)
            return;
        // The first start preloads the first node; its creation answer moves it on through the
        // cycle.
        m_preloadingNode = orBlank(firstNode());
        setState(TvwDefs::PS_Starting);
        emit requestCreateMediaItem(m_preloadingNode, false, false, false);
        return;
    }
    if (m_resuming) {
        // A start during a resume cancels a pause that was deferred.
        m_pauseAfterResume = false;
        return;
    }
    if (m_state.testFlag(TvwDefs::PS_Paused)) {
        m_resuming = true;
        emit requestStartMediaItem(m_currentNode, true);
        // Example: paused at 16000 and resumed at 19000 adds 3000 to the paused total.
        m_pausedTotal += now() - m_pauseStart;
        // Whichever timer was running at the pause is restarted with its saved time, preload
        // first.
        if (m_preloadTimer && m_preloadRemaining > 0)
            startPreloadTimer(m_preloadRemaining);
        else if (m_nextItemRemaining >= 0)
            startNextItemTimer(m_nextItemRemaining);
        return;
    }
    // After a stop, the current node is created again.
    if (m_state.testFlag(TvwDefs::PS_Stopped)) {
        setState(TvwDefs::PS_Starting);
        emit requestCreateMediaItem(m_currentNode, false, false, false);
    }
}

void TvwContentManager::pause()
{
    if (m_resuming) {
        // A pause during a resume is deferred until onMediaItemStarted.
        m_pauseAfterResume = true;
        return;
    }
    // Only a playing state that is not already pausing, paused or stopping can pause.
    if (!m_state.testFlag(TvwDefs::PS_Playing) ||
        (m_state & (TvwDefs::PS_Pausing | TvwDefs::PS_Paused | TvwDefs::PS_Stopping)))
        return;
    setState(TvwDefs::PS_Pausing);
    if (m_preloadTimer) {
        m_preloadRemaining = m_preloadTimer->remainingTime();
        m_preloadTimer->stop();
    }
    if (m_nextItemTimer) {
        m_nextItemRemaining = m_nextItemTimer->remainingTime();
        m_nextItemTimer->stop();
    }
    m_pauseStart = now();
    emit requestPauseMediaItem(m_currentNode);
    // Paused is set at once and does not wait for the screen's answer.
    setState(TvwDefs::PS_Paused);
}

void TvwContentManager::stop()
{
    setState(TvwDefs::PS_Stopping);
    m_resuming = false;
    m_pauseAfterResume = false;
    stopTimers();
    // When quitting, this object is deleted on the next event loop pass instead of asking the
    // screen to stop.
    if (m_quitting)
        QTimer::singleShot(0, this, &QObject::deleteLater);
    else
        emit requestStopMediaItem(m_currentNode);
    setState(TvwDefs::PS_Stopped);
}

void TvwContentManager::quit()
{
    m_quitting = true;
    stop();
}

void TvwContentManager::abort()
{
    // Only a flag, read by start and nextNode.
    m_abortRequested = true;
}

// The item cycle

void TvwContentManager::preloadContent(const Node& mediaInfo, bool immediatry)
{
    if (!mediaInfo) {
        // Without a content folder nextNode yields null, so this retries every RetryInterval.
        startPreloadTimer(RetryInterval);
        return;
    }
    m_preloadingNode = mediaInfo;
    emit requestCreateMediaItem(mediaInfo, false, false, immediatry);
}

void TvwContentManager::onMediaItemCreated(const Node& mediaInfo, bool immediatry)
{
    if (mediaInfo != m_preloadingNode && !immediatry) {
        // A report for a node no longer wanted: look for the next one again, unless the walk
        // is already on its way to one.
        if (!isPreparing())
            startPreloadTimer(0);
        return;
    }
    // A folder change may have asked for another node meanwhile: that one keeps its own way.
    m_nextCreatedNode = mediaInfo;
    // The preloading stage is cleared only when this answer is for its node.
    if (mediaInfo == m_preloadingNode)
        m_preloadingNode.reset();
    emit requestChangeNextMediaItem(mediaInfo, false, immediatry);
}

void TvwContentManager::onNextMediaItemChanged(const Node& mediaInfo, bool immediatry)
{
    // The answer to a request that a later one replaced, whose own answer goes on.
    if (!m_nextCreatedNode || m_nextCreatedNode != mediaInfo)
        return;
    m_nextReadyNode = m_nextCreatedNode;
    m_nextCreatedNode.reset();

    // The switch is immediate when it was asked for, when nothing plays yet, or when a switch was
    // waiting for readiness outside a pause.
    const bool paused = m_state.testFlag(TvwDefs::PS_Paused);
    if (immediatry || !m_currentNode || (m_switchWhenReady && !paused)) {
        switchToNextReady();
        return;
    }
    if (paused) {
        // Ready during a pause: the resume arms the switch with what is left of the time.
        const qint64 played = m_pauseStart - m_startTime - m_pausedTotal;
        m_nextItemRemaining =
            m_switchWhenReady
                ? 0
                : clampedInterval(TvwDisplayTime::changeDelay(*m_currentNode, *m_settings, played));
        // -1 makes the resume restart the next-item timer instead of the preload one.
        m_preloadRemaining = -1;
        return;
    }
    // Example: started at 10000, now 14000, 500 paused gives 3500 played, which goes to
    // TvwDisplayTime::changeDelay.
    const qint64 elapsed = now() - m_startTime - m_pausedTotal;
    startNextItemTimer(TvwDisplayTime::changeDelay(*m_currentNode, *m_settings, elapsed));
}

void TvwContentManager::changeToNext()
{
    const Node current = m_currentNode;
    if (current && !m_currentEnded && TvwDisplayTime::endDecides(*current, *m_settings)) {
        // The video's end switches; should the rule change before it comes, its end still does.
        m_currentTimeUp = true;
        return;
    }
    switchToNextReady();
}

void TvwContentManager::switchToNextReady()
{
    if (!m_nextReadyNode) {
        // Nothing ready yet: the readiness answer switches at once.
        m_switchWhenReady = true;
        return;
    }
    m_switchWhenReady = false;
    // A player may report one end twice, or an end may meet the timer: a second request before
    // the screen answers would make it switch twice and lose track of what plays.
    if (m_switchRequestedNode == m_nextReadyNode)
        return;
    m_switchRequestedNode = m_nextReadyNode;
    // Kept to date the new item's start in onMediaItemStarted.
    m_switchRequestedAt = now();
    emit requestChangeCurrentMediaItem(m_nextReadyNode, false);
}

void TvwContentManager::onCurrentMediaItemChanged(const Node& mediaInfo)
{
    // The answer ends the pending request even for a node that is not the ready one.
    if (mediaInfo && mediaInfo == m_switchRequestedNode)
        m_switchRequestedNode.reset();
    if (!mediaInfo || mediaInfo != m_nextReadyNode)
        return;
    // The per-item flags are reset, and m_freshStart makes onMediaItemStarted restart the time
    // count.
    m_currentNode = m_nextReadyNode;
    m_nextReadyNode.reset();
    m_switchWhenReady = false;
    m_currentEnded = false;
    m_currentTimeUp = false;
    m_freshStart = true;
    emit requestStartMediaItem(mediaInfo, true);
}

void TvwContentManager::onMediaItemStarted(const Node& mediaInfo)
{
    if (!m_settings || mediaInfo != m_currentNode)
        return;
    if (m_freshStart) {
        m_freshStart = false;
        // The hand-over to the screen and back would otherwise lengthen every item's time.
        m_startTime = qMax(m_switchRequestedAt, now() - MaxSwitchLatency);
        m_pausedTotal = 0;
    }
    setState(TvwDefs::PS_Playing);
    // The next node is preloaded after half of the preload base; negative values become 0.
    startPreloadTimer(qMax<qint64>(0, TvwDisplayTime::preloadBase(*mediaInfo, *m_settings) / 2));
    m_resuming = false;
    // A pause asked for during the resume is done now.
    if (std::exchange(m_pauseAfterResume, false))
        pause();
}

void TvwContentManager::onPreloadContentTimerTimeout()
{
    preloadContent(nextNode(m_currentNode), false);
}

void TvwContentManager::onMediaItemMediaEnded(const Node& mediaInfo)
{
    // Ends of other nodes are ignored.
    if (!mediaInfo || mediaInfo != m_currentNode)
        return;
    qDebug() << "Media Ended";
    if (!m_currentTimeUp && !TvwDisplayTime::endDecides(*mediaInfo, *m_settings)) {
        // Its time decides: the next-item timer switches.
        m_currentEnded = true;
        return;
    }
    // Stopped so the timer cannot ask for a second switch after this one.
    if (m_nextItemTimer)
        m_nextItemTimer->stop();
    switchToNextReady();
}

void TvwContentManager::onMediaItemErrorOccured(const Node& mediaInfo, TvwDefs::MediaContainer type)
{
    if (!mediaInfo)
        return;
    qDebug() << "TvwContentManager::onMediaItemErrorOccured, " << type << mediaInfo->path();
    emit errorOccured(tr("An error occurred while processing the media. Switching to the next "
                         "item. (%1)")
                          .arg(mediaInfo->nativePath()),
                      TvwCommon::Warning);
    // Timers stop and their saved times are dropped.
    stopTimers();
    // The screen could not make it current: it may be asked again.
    if (mediaInfo == m_switchRequestedNode)
        m_switchRequestedNode.reset();
    // If the next node is ready, the switch is requested and nothing more is done. Otherwise
    // m_switchWhenReady is set and preloading goes on past the failed node.
    if (type == TvwDefs::MC_Current && mediaInfo == m_currentNode) {
        // A failed item moves on whatever decides its time.
        switchToNextReady();
        if (!m_switchWhenReady)
            return;
    }
    // The node after the failed one is preloaded, so a failed preload is skipped.
    preloadContent(nextNode(mediaInfo), false);
}

bool TvwContentManager::isPreparing() const
{
    return m_preloadingNode || m_nextCreatedNode || m_nextReadyNode;
}

// The content folder

QString TvwContentManager::contentPathOfSchedule()
{
    // The entry in force now is kept, so that later schedule changes can be compared with it.
    m_scheduleEntry = Plon::KcDataInfo::currentTimeInfo(m_settings->schedulePath, QLocale(),
                                                        m_settings->holidayInSchedule);
    return pathOfScheduleEntry();
}

QString TvwContentManager::pathOfScheduleEntry() const
{
    // The entry's URL wins; otherwise the data folder is used only if the setting allows it, else
    // the path is empty.
    if (!m_scheduleEntry.url.isEmpty())
        return m_scheduleEntry.url;
    return m_settings && m_settings->useDefaultPathIfEmptySchedule ? m_settings->dataDirPath
                                                                   : QString();
}

void TvwContentManager::onDataDirPathChanged(const QString& path, bool immediatry)
{
    if (path.isEmpty()) {
        // With no root, firstNode gives null, so a blank item plays.
        m_root.reset();
        TvwLog::warning(tr("Modified data folder path is empty; resulting display is black."));
    } else {
        // The same folder, by QDir comparison, changes nothing and playback goes on.
        if (m_root && QDir(m_root->path()) == QDir(path))
            return;
        m_root = buildRoot(path);
        TvwLog::notice(
            tr("Data folder path has been changed. New path: %1").arg(m_root->nativePath()));
    }
    const Node first = orBlank(firstNode());
    stopTimers();
    // Passed as immediate, so the first node of the new folder switches in as soon as it is ready.
    preloadContent(first, immediatry);
}

// Applied at once only while playing; otherwise the latest path waits for the playing state.
void TvwContentManager::changeDataDirPath(const QString& path)
{
    // Only the exact Playing state applies at once; otherwise only the latest path is kept.
    if (m_state == TvwDefs::PS_Playing) {
        onDataDirPathChanged(path, true);
        return;
    }
    m_pendingPath = path;
}

void TvwContentManager::onDefaultDataDirPathChanged(const QString& path)
{
    // While the schedule is in use, the default folder is ignored.
    if (!m_settings || m_settings->usingSchedule)
        return;
    changeDataDirPath(path);
}

void TvwContentManager::onCurrentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo)
{
    // An unchanged entry is ignored.
    if (timeInfo == m_scheduleEntry)
        return;
    m_scheduleEntry = timeInfo;
    qDebug() << "CurrentShceduleTimeInfoChanged on ContentManager: " << timeInfo.url;
    changeDataDirPath(pathOfScheduleEntry());
}

void TvwContentManager::onUsingScheduleChanged()
{
    if (!m_settings)
        return;
    changeDataDirPath(m_settings->usingSchedule ? contentPathOfSchedule()
                                                : m_settings->dataDirPath);
}

void TvwContentManager::onStateChanged(TvwDefs::PlayingStates states)
{
    // Only the exact Playing state with a waiting path goes on.
    if (states != TvwDefs::PS_Playing || !m_pendingPath)
        return;
    // The waiting path is taken and cleared, so it is applied once.
    const QString path = *std::exchange(m_pendingPath, std::nullopt);
    QTimer::singleShot(PendingPathDelay, this, [this, path] { onDataDirPathChanged(path, true); });
}

} // namespace Tvwa
