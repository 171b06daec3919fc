/*
 * Runs a timer-driven loop that, every LoopIntervalMs, first sends quit requests for queued stop
 * ids, then starts queued ids through m_starter, then asks each id in m_items whether its window
 * runs. Other threads feed the loop through the locked start and stop queues and setItems, and
 * flip the atomic enabled and paused flags. The starter and the two under-way sets are used only
 * from the loop and from reply handlers. Every IPC exchange goes through request(), which gives
 * each message its own client and turns the reply or the error into signals. monitorDatabase keeps
 * m_items in step with the enabled sub-window rows. setConfig must come first, because polls,
 * stops, commands and database checks return early until it has been called with a config.
 */
#include "TvwWindowMonitor.h"

#include "TvwConfig.h"
#include "TvwDatabase.h"
#include "TvwIpcAddress.h"
#include "TvwIpcClient.h"
#include "TvwIpcCommand.h"
#include "TvwIpcWords.h"
#include "TvwSubWindowStore.h"
#include "TvwWindowIds.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

namespace Tvwa {

TvwWindowMonitor::TvwWindowMonitor(const TvwSubWindowLauncher& launcher, QObject* parent)
    : QObject(parent)
    , m_starter(launcher, this)
{
    // A window that is already running when asked to start is reported exactly as a successful
    // poll reports it: first as running, then as reachable.
    connect(&m_starter, &TvwSubWindowStarter::alreadyRunning, this, [this](const QString& wid) {
        emit windowProcessRunningChanged(wid, true);
        emit windowProcessConnectionSucceed(wid);
    });
    // The failure text names the window id and is formatted when the starter reports the failure.
    connect(&m_starter, &TvwSubWindowStarter::startFailed, this, [this](const QString& wid) {
        emit failedToStartWindowProcess(wid, tr("Failed to start the process with %1.").arg(wid));
    });
}

void TvwWindowMonitor::setConfig(TvwConfig* config)
{
    // A null config only marks the monitor unconfigured. The id and path from an earlier config
    // stay, but poll, stopWindow, sendCommand and monitorDatabase return early while the monitor
    // is unconfigured.
    m_configured = config != nullptr;
    if (!config)
        return;
    // An empty id in the config falls back to the main window's id, which request() sends as the
    // sender of every message.
    m_ownId = config->id().isEmpty() ? TvwWindowIds::mainWindowId() : config->id();
    m_databasePath = config->databaseFilePath();
}

void TvwWindowMonitor::setItems(const TvwSubWindowItems& items)
{
    // Replaces the whole known set under the items lock. It becomes the base that the next
    // monitorDatabase compares rows against and the set of ids that pollAll polls.
    const QMutexLocker locker(&m_itemsLock);
    m_items = items;
}

void TvwWindowMonitor::startMainLoop()
{
    // A stop that came before the thread got here wins: the loop never starts.
    if (m_stopRequested) {
        emit finished();
        return;
    }
    m_enabled = true;
    // The first pass runs one interval later, and started is emitted right after that pass is
    // booked, before it runs.
    QTimer::singleShot(LoopIntervalMs, this, &TvwWindowMonitor::mainLoop);
    emit started();
}

void TvwWindowMonitor::stopMainLoop()
{
    // Only clears the flag. The loop notices it at its next pass or inside a queue drain, and then
    // emits finished.
    setEnabled(false);
}

void TvwWindowMonitor::quit()
{
    setEnabled(false);
}

void TvwWindowMonitor::setEnabled(bool newEnabled)
{
    // A stop is remembered in m_stopRequested, which nothing here clears. A startMainLoop arriving
    // afterwards therefore emits finished without starting, and enabling again only sets
    // m_enabled.
    if (!newEnabled)
        m_stopRequested = true;
    m_enabled = newEnabled;
}

void TvwWindowMonitor::setPaused(bool newPaused)
{
    // While paused, the loop keeps booking passes but drains no queue and polls nothing. A disable
    // during the pause still ends the loop with finished.
    m_paused = newPaused;
}

void TvwWindowMonitor::startWindowProcess(const QString& wid)
{
    startWindowProcesses({wid});
}

void TvwWindowMonitor::startWindowProcesses(const QStringList& widList)
{
    // Ids are only queued here. The next pass hands them to the starter after the stop queue has
    // been drained.
    enqueue(m_startQueue, widList);
}

void TvwWindowMonitor::stopWindowProcess(const QString& wid)
{
    stopWindowProcesses({wid});
}

void TvwWindowMonitor::stopWindowProcesses(const QStringList& widList)
{
    // Queued stops are handled before queued starts in each pass, so for an id in both queues the
    // quit request goes out before the start is tried.
    enqueue(m_stopQueue, widList);
}

void TvwWindowMonitor::enqueue(QStringList& queue, const QStringList& widList)
{
    const QMutexLocker locker(&m_queueLock);
    for (const QString& wid : widList) {
        // Keeps first-come order and drops ids already waiting. For example, with [A] queued,
        // adding [B, A, B] leaves [A, B].
        if (!queue.contains(wid))
            queue.append(wid);
    }
}

void TvwWindowMonitor::sendCommandSetRect(const QRect& rect, const QString& wid)
{
    // Each command sender builds its argument text and a rejection text that is marked for
    // translation but translated only when a reply arrives. It also builds a callback that emits
    // its own failure signal with the original values.
    sendCommand(wid, IpcSetRect, TvwIpcCommand::rectToString(rect),
                QT_TR_NOOP("Set Rect command was rejected."), [this, rect, wid](const QString& m) {
                    emit failedToSendCommandSetRect(rect, wid, m);
                });
}

void TvwWindowMonitor::sendCommnadMoveToScreen(const QPoint& pos, const QString& wid)
{
    sendCommand(
        wid, IpcMoveToScreen, TvwIpcCommand::pointToString(pos),
        QT_TR_NOOP("Move to Screen command was rejected."),
        [this, pos, wid](const QString& m) { emit failedToSendCommandMoveToScreen(pos, wid, m); });
}

void TvwWindowMonitor::sendCommandSetWindowState(int state, const QString& wid)
{
    sendCommand(wid, IpcSetWindowState, QString::number(state),
                QT_TR_NOOP("Set Window State command was rejected."),
                [this, state, wid](const QString& m) {
                    emit failedToSendCommandSetWindowState(state, wid, m);
                });
}

void TvwWindowMonitor::sendCommandSetWindowPinning(bool pinning, const QString& wid)
{
    // Pinning is sent as the same IPC true or false word that a running reply uses.
    sendCommand(wid, IpcSetWindowPinning, pinning ? IpcTrue : IpcFalse,
                QT_TR_NOOP("Set Window Pinning command was rejected."),
                [this, pinning, wid](const QString& m) {
                    emit failedToSendCommandSetWindowPinning(pinning, wid, m);
                });
}

void TvwWindowMonitor::monitorDatabase()
{
    // Nothing is read before setConfig, or while the loop is not enabled.
    if (!m_configured || !m_enabled)
        return;
    // The lock is held for the whole check, so concurrent calls compare and store the modification
    // time one at a time.
    const QMutexLocker databaseLocker(&m_databaseLock);
    // A changed last-modified time is the only trigger. The first check with an existing file
    // always reads, because m_lastDatabaseTime starts as a null QDateTime.
    const QDateTime modified = QFileInfo(m_databasePath).lastModified();
    if (modified == m_lastDatabaseTime)
        return;
    qDebug("Database updated in monitorDatabase()");
    // A database that cannot be read keeps the old time, so the next check tries again.
    const std::optional<QList<TvwSubWindowItem>> rows =
        TvwSubWindowStore::enabledSubWindows(TvwDatabase::database());
    if (!rows)
        return;

    // Every row is compared first, which also inserts new ids into m_items. Afterwards seen holds
    // exactly the ids that are still enabled in the database.
    QList<TvwSubWindowItem> added;
    QSet<QString> seen;
    for (const TvwSubWindowItem& row : *rows) {
        compareRow(row, &added);
        seen.insert(row.id());
    }
    QStringList removed;
    {
        const QMutexLocker locker(&m_itemsLock);
        // Any known id with no row is erased and collected. erase returns the next iterator, so
        // the loop advances by hand only on entries it keeps.
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (seen.contains(it.key())) {
                ++it;
                continue;
            }
            removed.append(it.key());
            it = m_items.erase(it);
        }
    }
    // Removals are announced before additions, each as one list and only when the list is not
    // empty. The new time is stored last, so only a read that was fully processed counts.
    if (!removed.isEmpty())
        emit itemRemoved(removed);
    if (!added.isEmpty())
        emit itemAdded(added);
    m_lastDatabaseTime = modified;
}

void TvwWindowMonitor::compareRow(const TvwSubWindowItem& row, QList<TvwSubWindowItem>* added)
{
    const QMutexLocker locker(&m_itemsLock);
    const auto known = m_items.find(row.id());
    // An unknown id is stored and collected as added, without any per-field signal.
    if (known == m_items.end()) {
        m_items.insert(row.id(), row);
        added->append(row);
        return;
    }
    TvwSubWindowItem& item = known.value();
    // A row whose lastUpdated matches is taken as unchanged without comparing fields. Otherwise
    // each field that differs is copied into the stored item and announced on its own signal, so
    // one row can emit up to five signals.
    if (item.lastUpdated() == row.lastUpdated())
        return;
    item.setLastUpdated(row.lastUpdated());
    const QString& wid = row.id();
    if (item.name() != row.name()) {
        item.setName(row.name());
        emit nameUpdated(wid, row.name());
    }
    if (item.windowRect() != row.windowRect()) {
        item.setWindowRect(row.windowRect());
        emit rectUpdated(wid, row.windowRect());
    }
    if (item.autoStart() != row.autoStart()) {
        item.setAutoStart(row.autoStart());
        emit autoStartUpdated(wid, row.autoStart());
    }
    if (item.windowState() != row.windowState()) {
        item.setWindowState(row.windowState());
        emit stateUpdated(wid, row.windowState());
    }
    if (item.windowPinning() != row.windowPinning()) {
        item.setWindowPinning(row.windowPinning());
        emit windowPinningUpdated(wid, row.windowPinning());
    }
}

void TvwWindowMonitor::mainLoop()
{
    // A paused pass does nothing but book the next pass.
    if (m_paused) {
        scheduleNextStep();
        return;
    }
    // Each queue is drained fully in one pass, taking one id per lock, with stops before starts.
    // If m_enabled is cleared during a drain, the rest of that queue stays in place.
    while (m_enabled) {
        const std::optional<QString> wid = takeFirst(m_stopQueue);
        if (!wid)
            break;
        // An empty id is taken off the queue and dropped.
        if (!wid->isEmpty())
            stopWindow(*wid);
    }
    while (m_enabled) {
        const std::optional<QString> wid = takeFirst(m_startQueue);
        if (!wid)
            break;
        if (!wid->isEmpty())
            m_starter.startUnlessRunning(*wid);
    }
    // A stop seen here ends the loop without polling.
    if (!m_enabled) {
        emit finished();
        return;
    }
    // Polling runs in a separate event one millisecond later. The next pass is booked only after
    // all polls have been sent, so passes are LoopIntervalMs apart plus the time pollAll takes.
    QTimer::singleShot(1, this, [this] {
        pollAll();
        scheduleNextStep();
    });
}

void TvwWindowMonitor::scheduleNextStep()
{
    // A stop that arrives between passes becomes finished here instead of another pass.
    if (m_enabled)
        QTimer::singleShot(LoopIntervalMs, this, &TvwWindowMonitor::mainLoop);
    else
        emit finished();
}

std::optional<QString> TvwWindowMonitor::takeFirst(QStringList& queue)
{
    const QMutexLocker locker(&m_queueLock);
    // The lock is held for a single take, so other threads can enqueue while the loop works on the
    // id. An empty queue gives nullopt, which ends the caller's drain.
    if (queue.isEmpty())
        return std::nullopt;
    return queue.takeFirst();
}

void TvwWindowMonitor::pollAll()
{
    // The ids are copied under the lock and polled without it, so setItems and monitorDatabase on
    // other threads are not held up by the sends.
    QStringList wids;
    {
        const QMutexLocker locker(&m_itemsLock);
        wids = m_items.keys();
    }
    for (const QString& wid : std::as_const(wids))
        poll(wid);
}

void TvwWindowMonitor::poll(const QString& wid)
{
    if (!m_configured || m_pollsUnderWay.contains(wid))
        return;
    // The id stays in m_pollsUnderWay until one of the handlers removes it, which is why both
    // handlers begin with that removal.
    m_pollsUnderWay.insert(wid);
    request(
        wid, IpcGetRunning, IpcTrue, PollTimeoutMs,
        [this, wid](const QString&, const QString& argument) {
            m_pollsUnderWay.remove(wid);
            // Any parsed reply counts as a connection. Only an argument equal to the IPC true word
            // means running, so a reply with another argument reports the window as not running
            // but reachable.
            emit windowProcessRunningChanged(wid, argument == IpcTrue);
            emit windowProcessConnectionSucceed(wid);
        },
        [this, wid] {
            // A time-out, a connection error or a send that failed at once all report the window
            // as not running and unreachable.
            m_pollsUnderWay.remove(wid);
            emit windowProcessRunningChanged(wid, false);
            emit windowProcessConnectionFailed(wid);
        });
}

void TvwWindowMonitor::stopWindow(const QString& wid)
{
    if (!m_configured || m_stopsUnderWay.contains(wid))
        return;
    m_stopsUnderWay.insert(wid);
    // The failure text is built once, before the request, and shared by both handlers.
    const QString failure = tr("Failed to stop the process with %1.").arg(wid);
    request(
        wid, IpcQuit, QString(), CommandTimeoutMs,
        [this, wid, failure](const QString& command, const QString& argument) {
            m_stopsUnderWay.remove(wid);
            // Only a quit response whose argument is ACT counts as accepted. Any other reply is
            // reported as a failure, just like an error.
            if (command == IpcResQuit && argument == IpcAct)
                emit stopWindowProcessAccepted(wid);
            else
                emit failedToStopWindowProcess(wid, failure);
        },
        [this, wid, failure] {
            m_stopsUnderWay.remove(wid);
            emit failedToStopWindowProcess(wid, failure);
        });
}

void TvwWindowMonitor::sendCommand(const QString& wid, const QString& command,
                                   const QString& argument, const char* rejectedText,
                                   const std::function<void(const QString& message)>& onFailure)
{
    // Without a config the command is dropped without calling onFailure, so no failure signal is
    // emitted.
    if (!m_configured)
        return;
    // An error of the request reaches onFailure with an empty message, which tells it apart from a
    // rejection.
    request(
        wid, command, argument, CommandTimeoutMs,
        [this, rejectedText, onFailure](const QString&, const QString& reply) {
            // The reply's command word is ignored and only an ACT argument counts as success. The
            // rejection text is translated here, in this class's translation context.
            if (reply != IpcAct)
                onFailure(tr(rejectedText));
        },
        [onFailure] { onFailure(QString()); });
}

void TvwWindowMonitor::request(const QString& wid, const QString& command, const QString& argument,
                               int timeoutMs, const ReplyHandler& onReply,
                               const ErrorHandler& onError)
{
    // Parented, so that a request still under way when the monitor goes is deleted with it.
    auto* client = new TvwIpcClient(QString(), this);
    // Each request has its own client and its own time limit, so a window that never answers only
    // times out its own request.
    client->setTimeout(timeoutMs);
    connect(client, &TvwIpcClient::recieved, this, [client, onReply](const QString& text) {
        // The client is deleted later rather than here, because this handler runs inside the
        // client's own signal.
        client->deleteLater();
        const TvwIpcCommand::Message reply = TvwIpcCommand::parseMessage(text);
        onReply(reply.command, reply.argument);
    });
    connect(client, &TvwIpcClient::errorOccured, this, [client, onError] {
        client->deleteLater();
        onError();
    });
    // Every message carries this process's id as the sender, followed by the command and its
    // argument.
    const QString message = TvwIpcCommand::makeMessage({m_ownId, command, argument});
    // The server name is derived from the window id. A send that fails at once runs onError right
    // away, inside the caller, which is why poll and stopWindow mark the id before calling
    // request.
    if (!client->send(message, TvwIpcAddress::serverName(wid))) {
        client->deleteLater();
        onError();
    }
}

} // namespace Tvwa
