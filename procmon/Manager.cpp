/*
 * Watches player windows from the Manager's own thread, restarts those that stay down and stops
 * them on request. A repeating timer runs monitorProcesses, which posts one monitorProcess per
 * idle record. Each check looks for the claim's owner and probes the window's local server, and
 * its queued success or failure signal feeds onFailedToFindProcessWorking. That slot restarts a
 * window through startProcess and launchProcess once it has been down longer than RestartAfterMs.
 * All per-window records sit in m_targets behind m_mapMutex, and the processing flag marks a
 * restart, launch wait or stop under way so periodic checks skip that window. quit waits for
 * processing to drain before emitting finished.
 */
#include "Manager.h"

#include "LaunchWait.h"
#include "TvwIpcAddress.h"
#include "TvwIpcClient.h"
#include "TvwIpcCommand.h"
#include "TvwIpcWords.h"
#include "TvwProcessClaim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>

#include <algorithm>

using namespace Tvwa;

namespace {

Q_LOGGING_CATEGORY(lcManager, "tessaview.keeper.manager")

constexpr int QuitPollMs = 50;

// Local socket path of the window's IPC server, built from the same server name sendQuit gives the
// IPC client, so probes and QUIT requests reach one endpoint.
QString serverPath(const QString& wid)
{
    return TvwIpcAddress::socketPath(TvwIpcAddress::serverName(wid));
}

// The player executable is expected in the folder of this program's own executable; launchProcess
// checks that it exists before starting it.
QString playerProgram()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("Tessaview"));
}

// Connects to the window's server without sending anything and reports which way it went.
template <typename OnConnected, typename OnRefused>
void probeServer(QObject* owner, const QString& wid, OnConnected onConnected, OnRefused onRefused)
{
    // Parented to owner, so it is freed with the Manager even if neither signal fires.
    auto* socket = new QLocalSocket(owner);
    QObject::connect(socket, &QLocalSocket::connected, owner, [socket, onConnected] {
        // Disconnecting first lets only one callback run per probe: an error after the connect
        // cannot also report the window as refused.
        socket->disconnect();
        socket->deleteLater();
        onConnected();
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, owner, [socket, onRefused] {
        socket->disconnect();
        socket->deleteLater();
        onRefused();
    });
    // Only the connection attempt is made and nothing is written.
    socket->connectToServer(serverPath(wid), QIODevice::ReadWrite);
}

} // namespace

Manager::Manager(QObject* parent)
    : QObject(parent)
{
    m_checkTimer.setInterval(CheckIntervalMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &Manager::monitorProcesses);
    // Queued to its own slots, so the restart logic runs in a later event-loop pass, after the
    // emitting check has returned and released any lock; the same signals also reach the model.
    connect(this, &Manager::failedToFindProcessWorking, this,
            &Manager::onFailedToFindProcessWorking, Qt::QueuedConnection);
    connect(this, &Manager::succeededToFindProcessWorking, this,
            &Manager::onSucceededToFindProcessWorking, Qt::QueuedConnection);
}

// Records made here are valid. The default record that monitoringTarget returns for an absent id
// is not, and that is what makes launchProcess and stopProcess give up on ids no longer watched.
Manager::MonitoringTarget Manager::freshTarget()
{
    MonitoringTarget target;
    target.state = TvwPmDefs::Ready;
    target.valid = true;
    return target;
}

void Manager::start()
{
    // The flag is raised before the timer starts so that monitorProcesses does not drop the first
    // tick; Starting and Running are both emitted, since each one is a change.
    setRunningFlag(true);
    setRunState(Starting);
    m_checkTimer.start();
    setRunState(Running);
}

void Manager::pause()
{
    // Only the reported state changes: the running flag and the timer are untouched, so checks and
    // restarts go on.
    setRunState(Paused);
}

void Manager::stop()
{
    // Clearing the flag first makes any checks already posted by monitorProcesses return as soon
    // as they run.
    setRunningFlag(false);
    setRunState(Stopping);
    m_checkTimer.stop();
    setRunState(Stopped);
}

void Manager::quit()
{
    qCDebug(lcManager) << "Manager::quit()";
    stop();
    // Waits for a just started player would hold the end for up to 30 s: drop them.
    cancelLaunchWaits();
    // Example: with a grace of 5000 ms and polls every 50 ms, a stop still waiting for its reply
    // holds finished back for about 100 polls at most.
    m_quitDeadline.setRemainingTime(QuitGraceMs);
    finishQuitWhenIdle();
}

void Manager::finishQuitWhenIdle()
{
    // Restart checks and stops under way finish through this thread's event loop, so it
    // keeps running while we look again a little later.
    if (processingCount() > 0 && !m_quitDeadline.hasExpired()) {
        QTimer::singleShot(QuitPollMs, this, &Manager::finishQuitWhenIdle);
        return;
    }
    emit finished();
}

void Manager::cancelLaunchWaits()
{
    // The direct LaunchWait children are those made by postStartingProcess. Deleting them drops
    // their connections, so no answered, timeout or exit handler fires later; clearing processing
    // first keeps processingCount from waiting on them.
    const QList<LaunchWait*> waits = findChildren<LaunchWait*>(Qt::FindDirectChildrenOnly);
    for (LaunchWait* wait : waits) {
        setMonitoringProcessing(wait->windowId(), false);
        delete wait;
    }
}

int Manager::processingCount()
{
    const QMutexLocker locker(&m_mapMutex);
    // Counts windows with a restart, launch wait or stop under way; quit keeps polling while this
    // is above zero.
    return int(std::count_if(m_targets.cbegin(), m_targets.cend(),
                             [](const MonitoringTarget& target) { return target.processing; }));
}

void Manager::addMonitoringTarget(const QString& wid)
{
    const QMutexLocker locker(&m_mapMutex);
    // QMap::insert replaces an existing record, so re-adding a watched id resets its state, pid
    // and failure time; the added signal is sent either way.
    m_targets.insert(wid, freshTarget());
    emit monitoringTargetAdded(wid);
}

void Manager::addMonitoringTargets(const QStringList& wids)
{
    const QMutexLocker locker(&m_mapMutex);
    QStringList added;
    for (const QString& wid : wids) {
        // Ids already watched keep their records and are left out of the signal, which is sent
        // even when the list ends up empty.
        if (m_targets.contains(wid))
            continue;
        m_targets.insert(wid, freshTarget());
        added.append(wid);
    }
    emit monitoringTargetsAdded(added);
}

void Manager::removeMonitoringTarget(const QString& wid)
{
    const QMutexLocker locker(&m_mapMutex);
    // The removed signal is sent even when the id was not watched.
    m_targets.remove(wid);
    emit monitoringTargetRemoved(wid);
}

void Manager::removeMonitoringTargets(const QStringList& wids)
{
    const QMutexLocker locker(&m_mapMutex);
    QStringList removed;
    for (const QString& wid : wids) {
        if (m_targets.remove(wid) > 0)
            removed.append(wid);
    }
    emit monitoringTargetsRemoved(removed);
}

void Manager::monitorProcesses()
{
    // Stopped during the pass so ticks cannot pile up; it is restarted at the end only if the
    // running flag is still set.
    m_checkTimer.stop();
    if (!isRunningFlagSet())
        return;
    {
        const QMutexLocker locker(&m_mapMutex);
        for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
            // Skipping records with processing set keeps a window that is being restarted,
            // launched or stopped from being checked meanwhile.
            if (!it->valid || it->processing)
                continue;
            const QString wid = it.key();
            // Posted rather than called, because monitorProcess takes m_mapMutex itself through
            // monitoringTarget, and calling it here under the non-recursive lock would deadlock.
            QTimer::singleShot(1, this, [this, wid] { monitorProcess(wid); });
        }
    }
    if (isRunningFlagSet())
        m_checkTimer.start();
}

void Manager::monitorProcess(const QString& wid)
{
    if (!isRunningFlagSet())
        return;
    const qint64 owner =
        TvwProcessClaim::runningOwner(QStringLiteral("com.morlande.Tessaview.%1.pid").arg(wid));
    // An owner of 0 means no live process holds this window's claim, so the window counts as down
    // without a probe.
    if (owner == 0) {
        // Once when the window goes down, not at every check while it stays down.
        if (monitoringTarget(wid).state != TvwPmDefs::Stopped)
            qCDebug(lcManager) << "No running owner of the claim of" << wid;
        setMonitoringState(wid, TvwPmDefs::Stopped);
        emit failedToFindProcessWorking(wid);
        return;
    }
    // With an owner found, only a connection the window's server accepts counts as Running.
    setMonitoringPid(wid, owner);
    probeServer(
        this, wid,
        [this, wid] {
            setMonitoringState(wid, TvwPmDefs::Running);
            emit succeededToFindProcessWorking(wid);
        },
        [this, wid] {
            setMonitoringState(wid, TvwPmDefs::Stopped);
            emit failedToFindProcessWorking(wid);
        });
}

// The first failure only records its time. A later failure more than RestartAfterMs after it
// clears the time and restarts the window. Example: with checks 1000 ms apart, failures at 0,
// 1000, 2000 and 3000 ms keep waiting (3000 is not more than 3000), and the one near 4000 ms
// restarts.
void Manager::onFailedToFindProcessWorking(const QString& wid)
{
    const QDateTime failureTime = monitoringTarget(wid).failureTime;
    const QDateTime now = QDateTime::currentDateTime();
    if (!failureTime.isValid()) {
        setFailureTime(wid, now);
    } else if (failureTime.msecsTo(now) > RestartAfterMs) {
        setFailureTime(wid, QDateTime());
        startProcess(wid);
    }
}

void Manager::onSucceededToFindProcessWorking(const QString& wid)
{
    // A window found working makes any later outage start its count from scratch.
    setFailureTime(wid, QDateTime());
}

void Manager::startProcess(const QString& wid)
{
    // Set before the probe, so periodic checks leave the window alone while the restart is
    // decided.
    setMonitoringProcessing(wid, true);
    probeServer(
        this, wid,
        [this, wid] {
            // The window came back on its own, so there is no launch: the record goes to Running
            // with processing cleared.
            qCDebug(lcManager) << "Process is already running." << wid;
            setMonitoringStateAndProcessing(wid, TvwPmDefs::Running, false);
            emit succeededToFindProcessWorking(wid);
        },
        [this, wid] {
            // processing stays set through the launch and until the launch wait ends.
            setMonitoringProcessing(wid, true);
            launchProcess(wid);
        });
}

void Manager::launchProcess(const QString& wid)
{
    // A copy, so the map lock is not held while the process starts.
    const MonitoringTarget target = monitoringTarget(wid);
    // Only Error, Ready or Stopped may be launched. An absent id yields an invalid record, and in
    // both cases processing is cleared so that checks resume.
    const bool launchable = target.state == TvwPmDefs::Error || target.state == TvwPmDefs::Ready ||
                            target.state == TvwPmDefs::Stopped;
    if (!target.valid || !launchable) {
        setMonitoringProcessing(wid, false);
        return;
    }
    setMonitoringState(wid, TvwPmDefs::Starting);

    const QString program = playerProgram();
    if (!QFileInfo::exists(program)) {
        setMonitoringProcessing(wid, false);
        emit failedToStartProcess(wid, tr("Failed to start the process with %1. This is because "
                                          "the Tessaview executable file is not found.")
                                           .arg(wid));
        return;
    }
    // startDetached lets the player outlive this process; the local QProcess only carries the
    // program, the arguments and the returned id.
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--withoutSplashScreen"), QStringLiteral("--id"), wid});
    qint64 processId = 0;
    if (!process.startDetached(&processId)) {
        setMonitoringProcessing(wid, false);
        emit failedToStartProcess(wid, tr("Failed to start the process with %1.").arg(wid));
        return;
    }
    postStartingProcess(wid, processId);
}

void Manager::postStartingProcess(const QString& wid, qint64 processId)
{
    emit succeededToStartProcess(wid);
    // Parented to the Manager so cancelLaunchWaits can find it; processing stays set until
    // answered, timedOut or exited ends the wait.
    auto* wait = new LaunchWait(wid, processId, this);
    connect(wait, &LaunchWait::answered, this, [this, wait] {
        setMonitoringProcessing(wait->windowId(), false);
        wait->deleteLater();
    });
    // Shared by timeout and exit: it reports the failure, clears processing and frees the wait
    // after the handler returns.
    const auto endWithFailure = [this, wait](const QString& message) {
        emit failedToStartProcess(wait->windowId(), message);
        setMonitoringProcessing(wait->windowId(), false);
        wait->deleteLater();
    };
    connect(wait, &LaunchWait::timedOut, this, [wid, endWithFailure] {
        endWithFailure(tr("Process start failed due to timeout (%1).").arg(wid));
    });
    // A player that ended while starting is down like one whose start timed out.
    connect(wait, &LaunchWait::exited, this, [wid, endWithFailure] {
        endWithFailure(tr("Process start failed: the process ended while starting (%1).").arg(wid));
    });
    wait->start();
}

void Manager::stopProcess(const QString& wid, bool preChecking)
{
    // Set at once so periodic checks skip the window during the probe and the QUIT exchange.
    setMonitoringProcessing(wid, true);
    if (preChecking) {
        // With preChecking, a window whose server refuses is not sent QUIT. It is marked Stopped
        // and reported down, which also starts its restart timing in onFailedToFindProcessWorking.
        probeServer(
            this, wid,
            [this, wid] {
                setMonitoringProcessing(wid, true);
                // Re-entered without the pre-check on a later event-loop pass, after the probe's
                // socket handler has returned.
                QTimer::singleShot(1, this, [this, wid] { stopProcess(wid, false); });
            },
            [this, wid] {
                setMonitoringStateAndProcessing(wid, TvwPmDefs::Stopped, false);
                emit failedToFindProcessWorking(wid);
            });
        return;
    }
    const MonitoringTarget target = monitoringTarget(wid);
    // Error, Ready, Running and any state above Stopped may be stopped; any other state, or an
    // absent id, is left alone with processing cleared.
    const bool stoppable = target.state == TvwPmDefs::Error || target.state == TvwPmDefs::Ready ||
                           target.state == TvwPmDefs::Running || target.state > TvwPmDefs::Stopped;
    if (!target.valid || !stoppable) {
        setMonitoringProcessing(wid, false);
        return;
    }
    setMonitoringState(wid, TvwPmDefs::Stopping);
    sendQuit(wid);
}

void Manager::sendQuit(const QString& wid)
{
    const QString failure = tr("Failed to stop the process with %1.").arg(wid);
    // Parented to the Manager. Every path below frees it with deleteLater and clears processing,
    // so a stop never keeps quit waiting.
    auto* client = new TvwIpcClient(TvwIpcAddress::serverName(wid), this);
    connect(client, &TvwIpcClient::recieved, this,
            [this, client, wid, failure](const QString& reply) {
                const TvwIpcCommand::Message message = TvwIpcCommand::parseMessage(reply);
                client->deleteLater();
                setMonitoringProcessing(wid, false);
                // Only a quit response carrying IpcAct counts as success; any other reply is a
                // failed stop.
                if (message.command == IpcResQuit && message.argument == IpcAct)
                    emit succeededToStopProcess(wid);
                else
                    emit failedToStopProcess(wid, failure);
            });
    connect(client, &TvwIpcClient::errorOccured, this, [this, client, wid, failure] {
        // Disconnected from the Manager so that a reply arriving after the error cannot report a
        // second time.
        client->disconnect(this);
        client->deleteLater();
        setMonitoringProcessing(wid, false);
        emit failedToStopProcess(wid, failure);
    });
    const QString request = TvwIpcCommand::makeMessage({wid, IpcQuit, QString()});
    // When send fails at once, the same cleanup and failure report run here.
    if (!client->send(request)) {
        client->deleteLater();
        setMonitoringProcessing(wid, false);
        emit failedToStopProcess(wid, failure);
    }
}

Manager::MonitoringTarget Manager::monitoringTarget(const QString& wid)
{
    const QMutexLocker locker(&m_mapMutex);
    // Returns a copy; for an absent id the default record has valid false and state 0.
    return m_targets.value(wid);
}

template <typename Change> void Manager::updateTarget(const QString& wid, Change change)
{
    const QMutexLocker locker(&m_mapMutex);
    const auto it = m_targets.find(wid);
    if (it != m_targets.end())
        change(*it);
}

void Manager::setMonitoringState(const QString& wid, TvwPmDefs::ProcessStates state)
{
    updateTarget(wid, [state](MonitoringTarget& target) { target.state = state; });
}

void Manager::setMonitoringPid(const QString& wid, qlonglong pid)
{
    updateTarget(wid, [pid](MonitoringTarget& target) { target.pid = pid; });
}

void Manager::setMonitoringPidAndState(const QString& wid, qlonglong pid,
                                       TvwPmDefs::ProcessStates state)
{
    updateTarget(wid, [pid, state](MonitoringTarget& target) {
        target.pid = pid;
        target.state = state;
    });
}

void Manager::setMonitoringPidAndProcessing(const QString& wid, qlonglong pid, bool processing)
{
    updateTarget(wid, [pid, processing](MonitoringTarget& target) {
        target.pid = pid;
        target.processing = processing;
    });
}

void Manager::setMonitoringProcessing(const QString& wid, bool processing)
{
    updateTarget(wid, [processing](MonitoringTarget& target) { target.processing = processing; });
}

void Manager::setMonitoringStateAndProcessing(const QString& wid, int state, bool processing)
{
    updateTarget(wid, [state, processing](MonitoringTarget& target) {
        target.state = state;
        target.processing = processing;
    });
}

void Manager::setFailureTime(const QString& wid, const QDateTime& time)
{
    // Capturing time by reference holds because updateTarget runs the change before it returns.
    updateTarget(wid, [&time](MonitoringTarget& target) { target.failureTime = time; });
}

void Manager::moveTimerToThread(QThread* thread)
{
    // m_checkTimer is a member without a parent, so moving the Manager does not move it. It has to
    // be moved as well, because a QTimer is started and stopped from its own thread.
    m_checkTimer.moveToThread(thread);
}

bool Manager::isRunningFlagSet()
{
    const QMutexLocker locker(&m_runningMutex);
    return m_running;
}

void Manager::setRunningFlag(bool running)
{
    const QMutexLocker locker(&m_runningMutex);
    m_running = running;
}

void Manager::setRunState(States state)
{
    // A repeated state is not emitted again.
    if (m_runState == state)
        return;
    m_runState = state;
    emit stateChanged(state);
}
