/*
 * Drives one screen's media items on the GUI thread for a content manager running on its own
 * thread, with every exchange queued both ways. Items pass through slots: createMediaItem fills
 * m_new, changeNextMediaItem moves it to m_next, and changeCurrentMediaItem moves m_current to
 * m_previous and puts the chosen item in m_current. startMediaItem then shows the item. Creation
 * can wait in a nested event loop, so m_creating, m_switching and m_starting make re-entrant
 * requests retry 100 ms later. Item failures are reported back spaced out in time.
 */
#include "TvwScreenManager.h"

#include "CMediaPlayer.h"
#include "TvwConfig.h"
#include "TvwConstants.h"
#include "TvwContentManager.h"
#include "TvwPlaybackSettingsFeed.h"
#include "TvwFragShaderTransition.h"
#include "TvwImageItem.h"
#include "TvwLiveUpdater.h"
#include "TvwLog.h"
#include "TvwPdfItem.h"
#include "TvwVideoItem.h"
#include "TvwWebItem.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace Tvwa {

namespace {

// One step of a nested wait and the delay before every retry, in milliseconds.
constexpr int WaitStep = 100;
// Limit in milliseconds for waitForContent; after it, the item is kept even if not ready.
constexpr int ContentWaitLimit = 5000;
// Promotion retries while the item of another node holds the new slot, 100 ms apart.
constexpr int MaxNextAttempts = 50;
// Failures in a row are reported at least this far apart.
constexpr int FailureSpacing = 50;
// Display time used for paced failures when no global configuration exists.
constexpr int FallbackDisplayTime = 10000;
// Started items sit above views still being prepared at PreparedZ.
constexpr double FrontZ = 7;
constexpr double PreparedZ = -1;

// Shared by every screen. The first onContentSetupCompleted in the process sets it false, so only
// that screen emits setupCompleted and can abort its auto-start.
bool firstSetupInProcess = true;

// Runs the event loop for one step, nested inside the caller.
void waitOneStep()
{
    // Pending events run inside this loop, queued requests included, so every caller must expect
    // to be re-entered.
    QEventLoop loop;
    QTimer::singleShot(WaitStep, &loop, &QEventLoop::quit);
    loop.exec();
}

// Types whose content loads asynchronously. For any other type, waitForContent stops waiting at
// once.
bool waitsForContent(int type)
{
    return type == TvwMediaInfo::Image || type == TvwMediaInfo::Video ||
           type == TvwMediaInfo::Web || type == TvwMediaInfo::Pdf;
}

bool isVideo(const TvwScreenManager::Item& item)
{
    return item && item->mediaInfo() && item->mediaInfo()->type() == TvwMediaInfo::Video;
}

// Removes user name and password, so they never reach the content-start log.
QString withoutUserInfo(const QString& url)
{
    return QUrl(url).adjusted(QUrl::RemoveUserInfo).toString();
}

} // namespace

// Registers the types carried by queued signals between this thread and the content thread.
TvwScreenManager::TvwScreenManager(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    TvwMediaInfo::registerMetaType();
    qRegisterMetaType<TvwDefs::TransitionSide>("TvwDefs::TransitionSide");
    qRegisterMetaType<TvwDefs::MediaContainer>("TvwDefs::MediaContainer");
    qRegisterMetaType<TvwDefs::PlayingStates>("TvwDefs::PlayingStates");
}

TvwScreenManager::~TvwScreenManager()
{
    // Disconnecting first keeps the thread's destroyed signal from calling onContentThreadFinished
    // on this object while it is being destroyed. wait then blocks until the thread has ended.
    if (m_contentThread) {
        // Normally quit has run its course before; this only keeps the thread from outliving us.
        QThread* const thread = m_contentThread;
        disconnect(thread, nullptr, this, nullptr);
        emit quitContent();
        thread->wait();
        delete thread;
    }
    m_current.reset();
    m_previous.reset();
    m_next.reset();
    m_new.reset();
}

// Set-up and control

void TvwScreenManager::setup()
{
    // The object name also serves as the context property name under which the engine exposes this
    // manager.
    setObjectName(TvwCommon::screenObjectName(m_screenNumber));
    TvwCommon::setContextProperty(m_engine, this, objectName());

    // The content manager is connected and given its settings while still on this thread. It moves
    // to the new thread only afterwards, just before the thread starts.
    auto* const content = new TvwContentManager;
    m_contentManager = content;
    connectContent(content);
    if (const TvwConfig* const config = TvwConfig::global())
        feedSettings(*config, content);

    auto* const thread = new QThread;
    m_contentThread = thread;
    // TvwContentManager::setup runs on the content thread as soon as the thread starts.
    connect(thread, &QThread::started, content, &TvwContentManager::setup);
    // Direct: the thread must end even while this thread waits for it.
    connect(content, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    // The chain ends here: the content manager is destroyed, the thread quits and finishes, it
    // deletes itself, and its destruction calls onContentThreadFinished.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &TvwScreenManager::onContentThreadFinished);
    // Must come before start, so that setup runs on the new thread.
    content->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

// The content thread plays by its own copy of the settings, renewed from here on every change.
void TvwScreenManager::feedSettings(const TvwConfig& config, TvwContentManager* content)
{
    // The feed is owned by this manager and reads the configuration on this thread. The first copy
    // is set directly, while the content manager has not yet moved.
    auto* const feed = new TvwPlaybackSettingsFeed(config, this);
    content->setPlaybackSettings(feed->current());
    connect(feed, &TvwPlaybackSettingsFeed::changed, content,
            &TvwContentManager::setPlaybackSettings, Qt::QueuedConnection);
}

void TvwScreenManager::connectContent(TvwContentManager* content)
{
    // Every connection is queued, because the two objects live on different threads. This applies
    // even while they briefly share one.
    constexpr auto queued = Qt::QueuedConnection;
    using Cm = TvwContentManager;
    using Sm = TvwScreenManager;
    connect(content, &Cm::errorOccured, this, &Sm::errorOccured, queued);
    connect(content, &Cm::stateChanged, this, &Sm::setState, queued);
    connect(content, &Cm::setupCompleted, this, &Sm::onContentSetupCompleted, queued);
    connect(content, &Cm::requestCreateMediaItem, this, &Sm::createMediaItem, queued);
    connect(content, &Cm::requestChangeNextMediaItem, this, &Sm::changeNextMediaItem, queued);
    connect(content, &Cm::requestChangeCurrentMediaItem, this, &Sm::changeCurrentMediaItem, queued);
    connect(content, &Cm::requestStartMediaItem, this, &Sm::startMediaItem, queued);
    connect(content, &Cm::requestPauseMediaItem, this, &Sm::pauseMediaItem, queued);

    connect(this, &Sm::quitContent, content, &Cm::quit, queued);
    connect(this, &Sm::startContent, content, &Cm::start, queued);
    connect(this, &Sm::stopContent, content, &Cm::stop, queued);
    connect(this, &Sm::pauseContent, content, &Cm::pause, queued);
    connect(this, &Sm::mediaItemCreated, content, &Cm::onMediaItemCreated, queued);
    connect(this, &Sm::mediaItemStarted, content, &Cm::onMediaItemStarted, queued);
    connect(this, &Sm::mediaItemMediaEnded, content, &Cm::onMediaItemMediaEnded, queued);
    connect(this, &Sm::nextMediaItemChanged, content, &Cm::onNextMediaItemChanged, queued);
    connect(this, &Sm::currentMediaItemChanged, content, &Cm::onCurrentMediaItemChanged, queued);
    connect(this, &Sm::mediaItemErrorOccured, content, &Cm::onMediaItemErrorOccured, queued);
    connect(this, &Sm::currentScheduleTimeInfoChanged, content,
            &Cm::onCurrentScheduleTimeInfoChanged, queued);
}

void TvwScreenManager::start()
{
    emit startContent();
}

void TvwScreenManager::stop()
{
    emit stopContent();
}

void TvwScreenManager::pause()
{
    emit pauseContent();
}

void TvwScreenManager::setState(TvwDefs::PlayingStates state)
{
    // An unchanged state emits nothing.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void TvwScreenManager::onContentSetupCompleted()
{
    setState(TvwDefs::PS_Ready);
    if (std::exchange(firstSetupInProcess, false)) {
        // A receiver connected directly may set isAbort to keep this first screen from starting
        // automatically.
        bool isAbort = false;
        emit setupCompleted(&isAbort);
        if (isAbort)
            return;
    }
    if (m_autoStart)
        emit startContent();
}

void TvwScreenManager::onCurrentScheduleTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo)
{
    qDebug() << "onCurrentScheduleTimeInfoChanged: " << timeInfo.toString(QStringLiteral(", "));
    emit currentScheduleTimeInfoChanged(timeInfo);
}

void TvwScreenManager::quit()
{
    // Items are stopped before the content side is told to quit. The slots are only emptied in
    // onContentThreadFinished.
    setState(TvwDefs::PS_Stopping);
    stopAllItems();
    emit quitContent();
}

void TvwScreenManager::stopAllItems()
{
    for (const Item& item : {m_current, m_next, m_previous, m_new}) {
        if (item)
            item->stop();
    }
}

void TvwScreenManager::onContentThreadFinished()
{
    // The content thread is gone, so no request can refer to the items any more, and all slots are
    // dropped.
    m_contentThread = nullptr;
    setState(TvwDefs::PS_Stopped);
    m_current.reset();
    m_next.reset();
    m_previous.reset();
    m_new.reset();
    qDebug() << "TvwScreenManager::onContentThreadFinished()";
    emit finished();
}

// Creation

void TvwScreenManager::createMediaItem(const Node& mediaInfo, bool noSignal, bool skipCheckUpdate,
                                       bool immediatry)
{
    // skipCheckUpdate is true when the call comes from a finished live update, which keeps the
    // same update file from being started again.
    const Item item = createItem(mediaInfo, skipCheckUpdate);
    // A creation nested in the wait may have taken the slot: only the item still there counts.
    if (item && item == m_new && !noSignal)
        emit mediaItemCreated(mediaInfo, immediatry);
    else if (creationFailed(item, mediaInfo))
        reportItemError(mediaInfo, TvwDefs::MC_New);
}

// No item and none to come from a live update: the content manager must move on from the node.
bool TvwScreenManager::creationFailed(const Item& item, const Node& mediaInfo) const
{
    // A null node is never reported. A node with a running live update is pending rather than
    // failed, since the updater's finished handler creates its item later.
    return !item && mediaInfo && !m_liveUpdating.contains(mediaInfo.data());
}

TvwScreenManager::Item TvwScreenManager::createItem(const Node& mediaInfo, bool skipCheckUpdate)
{
    // m_creating stays raised for the whole call, including the nested wait, so
    // changeNextMediaItem defers itself meanwhile.
    ++m_creating;
    const auto clearCreating = qScopeGuard([this] { --m_creating; });

    QQuickItem* const root =
        TvwCommon::findQuickItem(qobject_cast<QQmlApplicationEngine*>(m_engine), RootContentName);
    if (!root) {
        emit errorOccured(tr("A critical error occurred. The 'rootContent' could not be found."),
                          TvwCommon::Critical);
        return {};
    }
    // Once an update file is found, the live updater takes over and this call yields no item.
    if (!mediaInfo || (!skipCheckUpdate && startLiveUpdate(mediaInfo)))
        return {};
    // Only logged: the item is still created for that page.
    if (mediaInfo->type() == TvwMediaInfo::Pdf && mediaInfo->pageCount() < mediaInfo->pageNumber())
        qDebug() << "Invalid Page Number, pageCount:" << mediaInfo->pageCount()
                 << " pageNumber:" << mediaInfo->pageNumber();

    TvwAbstractMediaItem* const created = newItemOfType(mediaInfo->type());
    if (!created) {
        // The content manager logs the failure with the file's path as it moves on.
        qWarning() << "This media type is not supported:" << mediaInfo->path();
        return {};
    }
    connect(created, &TvwAbstractMediaItem::errorOccured, this,
            &TvwScreenManager::onMediaItemErrorOccured);
    connect(created, &TvwAbstractMediaItem::headTransitionFinished, this,
            &TvwScreenManager::onHeadTransitionFinished);
    // Every end goes to the content manager, which alone decides what it means.
    connect(created, &TvwAbstractMediaItem::reachedToEnd, this,
            &TvwScreenManager::onMediaItemReachedToEnd);
    created->setMediaInfo(mediaInfo);
    created->setEngine(m_engine);
    created->setScreenIndex(m_screenNumber);
    if (auto* const video = qobject_cast<TvwVideoItem*>(created)) {
        connect(video, &TvwVideoItem::requestReleaseVideoPlayer, this,
                &TvwScreenManager::releaseVideoPlayer);
        // The video item takes a player from this screen's pool; releaseVideoPlayer puts entries
        // back.
        video->createPlayer(m_videoPlayers);
    }

    const Item item(created);
    QQuickItem* const view = created->createVisualItem();
    if (!view) {
        qWarning() << "The content item could not be created:" << mediaInfo->path();
        return {};
    }
    // A prepared view sits behind the started one and stays unseen until startMediaItem shows it:
    // videos are hidden, other items are made transparent.
    view->setZ(PreparedZ);
    if (isVideo(item))
        view->setVisible(false);
    else
        view->setOpacity(0);
    view->setParentItem(root);
    // A later creation replaces m_new, which is why callers compare their item against it.
    m_new = item;

    const auto* const web = qobject_cast<TvwWebItem*>(created);
    // The node keeps the web item's URL, which the content-start log prints.
    if (web)
        mediaInfo->setUrl(web->url());
    // A page that loads only when it starts shows nothing to wait for.
    if (!web || !web->loadOnStart())
        waitForContent(item);
    return item;
}

TvwAbstractMediaItem* TvwScreenManager::newItemOfType(int type)
{
    // Text, Folder, Extra and unknown nodes get no item, so createItem reports them as
    // unsupported.
    switch (type) {
    case TvwMediaInfo::Image:
        return new TvwImageItem(this);
    case TvwMediaInfo::Video:
        return new TvwVideoItem(this);
    case TvwMediaInfo::Web:
        return new TvwWebItem(this);
    case TvwMediaInfo::Pdf:
        return new TvwPdfItem(this);
    default:
        return nullptr;
    }
}

bool TvwScreenManager::startLiveUpdate(const Node& mediaInfo)
{
    // A file next to the node's local path, named with '.' and LiveUpdateSuffix appended, marks a
    // pending update.
    const QFileInfo update(TvwCommon::localPathFromUrl(mediaInfo->path()) + u'.' +
                           LiveUpdateSuffix);
    if (!update.isFile())
        return false;
    // A node that is already updating is not started twice, but it still counts as taken over.
    if (m_liveUpdating.contains(mediaInfo.data()))
        return true;
    m_liveUpdating.insert(mediaInfo.data());
    // The updater also gets the current and previous items, since either may hold the file it
    // replaces.
    auto* const updater = new TvwLiveUpdater(mediaInfo, m_current, m_previous);
    // The node is taken by value: the updater that sends it is deleted while the creation
    // waits in a nested event loop.
    connect(updater, &TvwLiveUpdater::finished, this,
            [this](Node node, bool noSignal, bool skipCheckUpdate) {
                m_liveUpdating.remove(node.data());
                createMediaItem(node, noSignal, skipCheckUpdate, false);
            });
    updater->startAsync();
    return true;
}

// The outer frame keeps its own reference: a request handled inside the nested loop may
// replace the slots, but cannot delete the item this frame still works on.
void TvwScreenManager::waitForContent(const Item& item)
{
    if (item->isContentReady())
        return;
    // With a 5000 ms limit and 100 ms steps, this waits about 50 steps at most.
    QElapsedTimer waited;
    waited.start();
    // An item that reported an error never becomes ready: its failure is reported instead.
    while (!item->isContentReady() && !item->hasError() && waited.elapsed() <= ContentWaitLimit) {
        // The node is read again on each step. A missing node, or a type that loads nothing, ends
        // the wait.
        const Node node = item->mediaInfo();
        if (!node || !waitsForContent(node->type()))
            return;
        waitOneStep();
    }
}

// Promotion to next

void TvwScreenManager::changeNextMediaItem(const Node& mediaInfo, bool noSignal, bool immediatry)
{
    if (m_creating > 0) {
        // A creation waits further down this stack: come back once it has returned.
        QTimer::singleShot(WaitStep, this, [this, mediaInfo, noSignal, immediatry] {
            changeNextMediaItem(mediaInfo, noSignal, immediatry);
        });
        return;
    }
    if (m_new && m_new->mediaInfo() == mediaInfo && m_new->hasError()) {
        // Its failure is reported, perhaps paced: the content manager moves on from it.
        return;
    }
    // The prepared item is the one asked for. It moves from m_new to m_next and its retry count is
    // dropped.
    if (m_new && m_new->mediaInfo() == mediaInfo) {
        m_nextAttempts.remove(mediaInfo.data());
        m_next = std::exchange(m_new, {});
        if (!noSignal)
            emit nextMediaItemChanged(mediaInfo, immediatry);
        return;
    }
    if (!mediaInfo)
        return;
    // Counted per node. With retries 100 ms apart, 50 attempts give up after about five seconds.
    const int attempts = ++m_nextAttempts[mediaInfo.data()];
    if (attempts > MaxNextAttempts) {
        m_nextAttempts.remove(mediaInfo.data());
        qWarning() << "No item could be prepared for" << mediaInfo->path() << "after"
                   << MaxNextAttempts << "attempts";
        reportItemError(mediaInfo, TvwDefs::MC_New);
        return;
    }
    // Even when creation succeeds here, the promotion itself happens on the retry, which then
    // finds the item in m_new.
    if (creationFailed(createItem(mediaInfo, false), mediaInfo)) {
        m_nextAttempts.remove(mediaInfo.data());
        reportItemError(mediaInfo, TvwDefs::MC_New);
        return;
    }
    QTimer::singleShot(WaitStep, this, [this, mediaInfo, noSignal, immediatry] {
        changeNextMediaItem(mediaInfo, noSignal, immediatry);
    });
}

// Switch

void TvwScreenManager::changeCurrentMediaItem(const Node& mediaInfo, bool noSignal)
{
    // One switch at a time. A request arriving while createItem waits inside a switch is retried
    // 100 ms later.
    if (m_switching) {
        QTimer::singleShot(WaitStep, this, [this, mediaInfo, noSignal] {
            changeCurrentMediaItem(mediaInfo, noSignal);
        });
        return;
    }
    m_switching = true;
    const auto clearSwitching = qScopeGuard([this] { m_switching = false; });

    // With an item already showing, the state is Starting and Playing together; with none, it is
    // only Starting.
    setState(m_current ? TvwDefs::PS_Starting | TvwDefs::PS_Playing : TvwDefs::PS_Starting);
    m_previous = std::exchange(m_current, {});

    // The promoted item is used when it shows this node. Otherwise one is created on the spot and
    // taken out of m_new so it cannot be promoted later.
    if (m_next && m_next->mediaInfo() == mediaInfo) {
        m_current = std::exchange(m_next, {});
    } else {
        const Item created = createItem(mediaInfo, false);
        if (created && created == m_new)
            m_new.reset();
        m_current = created;
    }

    // The previous item stops now. Its view stays until the head transition ends or startMediaItem
    // hides it.
    if (m_current && m_previous) {
        buildHeadTransition();
        m_previous->stop();
    }
    if (!noSignal)
        emit currentMediaItemChanged(mediaInfo);
    if (creationFailed(m_current, mediaInfo))
        reportItemError(mediaInfo, TvwDefs::MC_Current);
}

// The incoming item's view is drawn over the outgoing one by the configured shader; the
// outgoing view is hidden once the transition has finished.
void TvwScreenManager::buildHeadTransition()
{
    const TvwConfig* const config = TvwConfig::global();
    // Only transition types drawn by a shader get one. The configuration may also leave it out
    // when the incoming item is a video.
    if (!config || !TvwTransition::isDrawn(config->transition().typeNumber()))
        return;
    if (config->disableHeadTransitionOnVideo() && isVideo(m_current))
        return;
    QQuickItem* const incoming = m_current->visualItem();
    QQuickItem* const outgoing = m_previous->visualItem();
    if (!incoming || !outgoing)
        return;
    // Parented to the incoming item. If its shader item cannot be created, it is detached and
    // deleted, and the switch goes ahead without a transition.
    auto* const transition = new TvwFragShaderTransition(m_current.data());
    transition->setEngine(m_engine);
    transition->setScreenNumber(m_screenNumber);
    transition->setScreenManager(this);
    transition->setSide(TvwDefs::TS_Head);
    transition->setMasterItem(incoming);
    transition->setSlaveItem(outgoing);
    transition->setMasterItemName(incoming->objectName());
    transition->setTransition(config->transition());
    m_current->setHeadTransition(transition);
    if (!transition->createItem()) {
        m_current->setHeadTransition(nullptr);
        delete transition;
    }
}

// Start

void TvwScreenManager::startMediaItem(const Node& mediaInfo, bool show)
{
    if (m_starting) {
        QTimer::singleShot(WaitStep, this,
                           [this, mediaInfo, show] { startMediaItem(mediaInfo, show); });
        return;
    }
    m_starting = true;
    const auto clearStarting = qScopeGuard([this] { m_starting = false; });

    // A start for a node that is not current first switches to it, without a signal, because the
    // content manager already asked for this start.
    if (!m_current || m_current->mediaInfo() != mediaInfo) {
        changeCurrentMediaItem(mediaInfo, true);
        if (!m_current)
            return;
    }
    const Item item = m_current;
    item->setZ(FrontZ);
    if (isVideo(item))
        item->setVisible(show);
    else
        item->setOpacity(show ? 1 : 0);
    item->start();
    // Without a head transition the previous view is hidden at once; with one,
    // onHeadTransitionFinished hides it.
    if (!item->headTransition())
        hideItem(m_previous);

    const Node node = item->mediaInfo();
    qDebug() << "MediaItem Started: " << node->path();
    // Extra nodes are not logged and do not end a run of failures. Any other start clears the
    // pass, so the next failure is reported at once.
    if (!node->isExtra()) {
        writeContentStartLog(*node);
        m_failurePass.clear();
    }
    // The content manager says playing only once, at the first start; every later switch
    // ends here.
    if (m_state.testFlag(TvwDefs::PS_Starting))
        setState(TvwDefs::PS_Playing);
    emit mediaItemStarted(node);
}

void TvwScreenManager::writeContentStartLog(const TvwMediaInfo& node) const
{
    QString message = tr("Type: %1; Path: %2").arg(node.typeName(), node.nativePath());
    // Web entries add the URL without user info; PDF entries add the page number.
    if (node.type() == TvwMediaInfo::Web)
        message += tr("; Url: %1").arg(withoutUserInfo(node.url()));
    else if (node.type() == TvwMediaInfo::Pdf)
        message += tr("; Page: %1").arg(node.pageNumber());
    TvwLog::contentStart(message);
}

// A hidden video item no longer needs its player; the pool keeps two players busy at most.
void TvwScreenManager::hideItem(const Item& item)
{
    if (!item)
        return;
    item->setVisible(false);
    if (auto* const video = qobject_cast<TvwVideoItem*>(item.data()))
        video->returnPlayer();
}

void TvwScreenManager::pauseMediaItem(const Node& mediaInfo)
{
    // Only the current item pauses; a request naming any other node does nothing.
    if (m_current && m_current->mediaInfo() == mediaInfo)
        m_current->pause();
}

void TvwScreenManager::onHeadTransitionFinished(TvwAbstractMediaItem* item)
{
    qDebug() << "onHeadTransitionFinished";
    // The transition of an item that is no longer current, or one with nothing before it, leaves
    // the slots alone.
    if (!m_current || m_current.data() != item || !m_previous)
        return;
    qDebug() << "onHeadTransitionFinished 2";
    hideItem(m_previous);
    m_previous->stop();
}

// Reports from items

void TvwScreenManager::onMediaItemErrorOccured(TvwAbstractMediaItem* item)
{
    // Slots are checked in this order, and the first one holding the item decides the container.
    // An item in no slot is ignored.
    const std::pair<const Item*, TvwDefs::MediaContainer> containers[] = {
        {&m_current, TvwDefs::MC_Current},
        {&m_next, TvwDefs::MC_Next},
        {&m_new, TvwDefs::MC_New},
        {&m_previous, TvwDefs::MC_Previous},
    };
    for (const auto& [slot, container] : containers) {
        if (slot->data() == item) {
            reportItemError((*slot)->mediaInfo(), container);
            return;
        }
    }
}

// A folder whose every file is broken would otherwise be walked without pause: failures in a
// row are spaced, and a pass that fails again waits for the display time.
void TvwScreenManager::reportItemError(const Node& mediaInfo, TvwDefs::MediaContainer container)
{
    if (!mediaInfo)
        return;
    if (!m_failureClock.isValid())
        m_failureClock.start();
    const qint64 now = m_failureClock.elapsed();
    // The page number keeps pages of one PDF apart.
    const QString key = mediaInfo->path() + u'#' + QString::number(mediaInfo->pageNumber());

    // The first failure of a pass is due now; each further one is due 50 ms after the last report.
    qint64 due = m_failurePass.isEmpty() ? now : m_lastFailureReport + FailureSpacing;
    // A key seen again means the whole pass failed, so a new pass begins at the earliest after the
    // display time. Example: pass began at 1000 ms, display time 10000, now 4000. due becomes
    // 11000 and the report fires 7000 ms later.
    if (m_failurePass.contains(key)) {
        const TvwConfig* const config = TvwConfig::global();
        const int displayTime = config ? config->duration() : FallbackDisplayTime;
        due = qMax(due, m_failurePassStart + displayTime);
        m_failurePass.clear();
    }
    due = qMax(due, now);
    if (m_failurePass.isEmpty())
        m_failurePassStart = due;
    m_failurePass.insert(key);
    m_lastFailureReport = due;

    // Emitted when due, with the node and container captured by value, even if the slots have
    // changed since.
    QTimer::singleShot(int(due - now), this, [this, mediaInfo, container] {
        emit mediaItemErrorOccured(mediaInfo, container);
    });
}

void TvwScreenManager::onMediaItemReachedToEnd(const Node& mediaInfo)
{
    // Ends from items that are no longer current are dropped.
    if (m_current && m_current->mediaInfo() == mediaInfo)
        emit mediaItemMediaEnded(mediaInfo);
}

void TvwScreenManager::releaseVideoPlayer(const QSharedPointer<CMediaPlayer>& player,
                                          QQuickItem* view)
{
    // The player and its view go back into the pool shared by this screen's video items.
    m_videoPlayers.release({player, view});
}

// Look-ups for QML

QQuickItem*
TvwScreenManager::findRootContentChild(const std::function<bool(QQuickItem*)>& matches) const
{
    const QQuickItem* const root =
        TvwCommon::findQuickItem(qobject_cast<QQmlApplicationEngine*>(m_engine), RootContentName);
    if (!root)
        return nullptr;
    // Only direct children of the root content are searched, and the first match wins.
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (matches(child))
            return child;
    }
    return nullptr;
}

QQuickItem* TvwScreenManager::getItemFromRootContentByName(const QString& name) const
{
    return findRootContentChild([&name](QQuickItem* child) { return child->objectName() == name; });
}

QQuickItem* TvwScreenManager::getItemFromRootContentById(const QString& id) const
{
    return findRootContentChild([&id](QQuickItem* child) {
        // Items without a QML context are skipped before their name is read.
        return qmlContext(child) && TvwCommon::qmlObjectName(child) == id;
    });
}

void TvwScreenManager::setAnimationDurationResult(double, double)
{}

} // namespace Tvwa
