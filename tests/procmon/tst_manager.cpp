#include "FileBytes.h"
#include "KeeperSandbox.h"
#include "Manager.h"
#include "TvwIpcAddress.h"
#include "TvwProcessClaim.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>

// The watcher in this process: it starts "Tessaview" from the test's own folder, where the
// build puts the stand-in player under that name.
using namespace Tvwa;

namespace {

// Whether a player started by the watcher for the window id still runs.
bool playerRuns(const QString& windowId)
{
    const QByteArray tail =
        QByteArray("--withoutSplashScreen") + '\0' + "--id" + '\0' + windowId.toLatin1() + '\0';
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    return std::any_of(pids.cbegin(), pids.cend(), [&tail](const QString& pid) {
        return fileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).endsWith(tail);
    });
}

std::atomic_int s_downLines = 0;
// Read by the watcher's thread as it logs.
std::atomic<QtMessageHandler> s_previousHandler = nullptr;

void countDownLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1StringView("No running owner")))
        ++s_downLines;
    if (const QtMessageHandler previous = s_previousHandler)
        previous(type, context, message);
}

// Counts a signal of the watcher on the test's thread. The watcher emits on a thread of its
// own; a spy it called directly would be filled under the test's feet, and could be gone
// while the watcher still emits.
class QueuedSpy : public QObject
{
public:
    template <typename Signal> QueuedSpy(const Manager* manager, Signal signal)
    {
        connect(
            manager, signal, this, [this] { ++m_count; }, Qt::QueuedConnection);
    }

    // What the watcher has emitted by now.
    qsizetype size()
    {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return m_count;
    }
    bool isEmpty() { return size() == 0; }

private:
    qsizetype m_count = 0;
};

} // namespace

class TestManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stoppedWithQuitIsRestartedAfterTheFailureClock();
    void slowPlayerIsNotRestarted();
    void stopOfAWindowThatIsDownSendsNothing();
    void quitCancelsThePostStartWait();
    void goodCheckResetsTheFailureClock();
    void windowThatStaysDownIsLoggedOnce();

private:
    void startWatching(const QString& windowId);
    void quitWatcher();

    std::unique_ptr<KeeperSandbox> m_sandbox;
    std::unique_ptr<QThread> m_thread;
    Manager* m_manager = nullptr;
};

void TestManager::init()
{
    qputenv("TVW_STANDIN_RECORD", QByteArray());
    m_sandbox = std::make_unique<KeeperSandbox>(false);
    QVERIFY(m_sandbox->isValid());
    qputenv("TVW_STANDIN_RECORD", m_sandbox->recordPath().toUtf8());
    m_thread = std::make_unique<QThread>();
    m_manager = new Manager;
    m_manager->moveToThread(m_thread.get());
    m_manager->moveTimerToThread(m_thread.get());
    connect(m_thread.get(), &QThread::finished, m_manager, &QObject::deleteLater);
    m_thread->start();
}

void TestManager::cleanup()
{
    quitWatcher();
    m_thread.reset();
    m_sandbox.reset();
}

void TestManager::startWatching(const QString& windowId)
{
    QMetaObject::invokeMethod(m_manager, [manager = m_manager, windowId] {
        manager->addMonitoringTarget(windowId);
        manager->start();
    });
}

void TestManager::quitWatcher()
{
    if (!m_thread || !m_thread->isRunning())
        return;
    QueuedSpy finished(m_manager, &Manager::finished);
    QMetaObject::invokeMethod(m_manager, &Manager::quit, Qt::QueuedConnection);
    // Emitted on the watcher's thread, possibly before a wait would begin.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    m_thread->quit();
    m_thread->wait();
}

void TestManager::stoppedWithQuitIsRestartedAfterTheFailureClock()
{
    const QString wid = QStringLiteral("WID000000031");
    QVERIFY(m_sandbox->startPlayer(wid) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(wid), 5000);
    QueuedSpy working(m_manager, &Manager::succeededToFindProcessWorking);
    QueuedSpy stopped(m_manager, &Manager::succeededToStopProcess);
    QueuedSpy started(m_manager, &Manager::succeededToStartProcess);
    startWatching(wid);
    QTRY_VERIFY_WITH_TIMEOUT(!working.isEmpty(), 5000);

    QElapsedTimer sinceStop;
    sinceStop.start();
    QMetaObject::invokeMethod(m_manager, [manager = m_manager, wid] { manager->stopProcess(wid); });
    QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    // Not before the failure clock ran out: the first failed check plus more than 3000 ms.
    QVERIFY2(sinceStop.elapsed() > Manager::RestartAfterMs,
             qPrintable(QString::number(sinceStop.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(wid), 10000);
    const QList<KeeperSandbox::PlayerStart> starts = m_sandbox->playerStarts();
    QCOMPARE(starts.size(), 2);
    QCOMPARE(starts.last().arguments, QStringLiteral("--withoutSplashScreen --id WID000000031"));
}

void TestManager::slowPlayerIsNotRestarted()
{
    const QString wid = QStringLiteral("WID000000032");
    QVERIFY(m_sandbox->startPlayer(wid, {QStringLiteral("TVW_STANDIN_STALL_MS=2000")}) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sandbox->playerStarts().isEmpty(), 5000);
    QueuedSpy working(m_manager, &Manager::succeededToFindProcessWorking);
    QueuedSpy failed(m_manager, &Manager::failedToFindProcessWorking);
    QueuedSpy started(m_manager, &Manager::succeededToStartProcess);
    startWatching(wid);

    // Seven checks of a player whose GUI thread is busy for 2 s at a time.
    QTRY_VERIFY_WITH_TIMEOUT(working.size() >= 7, 15000);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_sandbox->playerStarts().size(), 1);
}

void TestManager::stopOfAWindowThatIsDownSendsNothing()
{
    const QString wid = QStringLiteral("WID000000033");
    QueuedSpy failedToStop(m_manager, &Manager::failedToStopProcess);
    QueuedSpy down(m_manager, &Manager::failedToFindProcessWorking);
    QMetaObject::invokeMethod(m_manager, [manager = m_manager, wid] {
        manager->addMonitoringTarget(wid);
        manager->stopProcess(wid);
    });
    QTRY_COMPARE(down.size(), 1);
    QCOMPARE(failedToStop.size(), 0);
}

void TestManager::quitCancelsThePostStartWait()
{
    // The id is held here, so the started player gives up at once and never serves: the
    // watcher waits for it to answer.
    const QString wid = QStringLiteral("WID000000034");
    TvwProcessClaim claim(QStringLiteral("com.morlande.Tessaview.%1.pid").arg(wid));
    QVERIFY(claim.claim());
    QueuedSpy started(m_manager, &Manager::succeededToStartProcess);
    QueuedSpy failedToStart(m_manager, &Manager::failedToStartProcess);
    QMetaObject::invokeMethod(m_manager, [manager = m_manager, wid] {
        manager->addMonitoringTarget(wid);
        manager->startProcess(wid);
    });
    QTRY_COMPARE(started.size(), 1);

    // At once, not after the wait's own 30 s nor the quit's grace: by the time quit returns.
    QueuedSpy finished(m_manager, &Manager::finished);
    QMetaObject::invokeMethod(m_manager, &Manager::quit, Qt::BlockingQueuedConnection);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failedToStart.size(), 0);
    // Held until the started player has given up, or it would take the id after all.
    QTRY_VERIFY_WITH_TIMEOUT(!playerRuns(wid), 10000);
}

void TestManager::goodCheckResetsTheFailureClock()
{
    const QString wid = QStringLiteral("WID000000035");
    QVERIFY(m_sandbox->startPlayer(wid) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(wid), 5000);
    // A folder in place of its socket file makes the player miss the checks while it keeps
    // its claim; once the folder goes, the player listens again by itself.
    const QString socket = TvwIpcAddress::socketPath(TvwIpcAddress::serverName(wid));
    const auto blockSocket = [&socket] {
        return QFile::remove(socket) && QDir().mkdir(socket);
    };
    QueuedSpy working(m_manager, &Manager::succeededToFindProcessWorking);
    QueuedSpy failed(m_manager, &Manager::failedToFindProcessWorking);
    QueuedSpy started(m_manager, &Manager::succeededToStartProcess);
    startWatching(wid);
    QTRY_VERIFY_WITH_TIMEOUT(!working.isEmpty(), 5000);

    // One missed check long ago, then good ones.
    QVERIFY(blockSocket());
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
    QElapsedTimer sinceMiss;
    sinceMiss.start();
    QVERIFY(QDir().rmdir(socket));
    const qsizetype workingAfterMiss = working.size();
    QTRY_VERIFY_WITH_TIMEOUT(
        sinceMiss.hasExpired(Manager::RestartAfterMs) && working.size() > workingAfterMiss, 15000);

    // Two misses in a row now are a new failure, not the old one's end.
    QVERIFY(blockSocket());
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 3 || !started.isEmpty(), 10000);
    QVERIFY(QDir().rmdir(socket));
    const qsizetype workingAfterMisses = working.size();
    QTRY_VERIFY_WITH_TIMEOUT(working.size() > workingAfterMisses, 5000);
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_sandbox->playerStarts().size(), 1);
}

void TestManager::windowThatStaysDownIsLoggedOnce()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tessaview.keeper.manager.debug=true"));
    s_downLines = 0;
    s_previousHandler = qInstallMessageHandler(countDownLines);
    QueuedSpy failed(m_manager, &Manager::failedToFindProcessWorking);
    startWatching(QStringLiteral("WID000000036"));
    // Three checks, all before the failure clock would start a player.
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 3, 10000);
    qInstallMessageHandler(s_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(s_downLines.load(), 1);
}

QTEST_GUILESS_MAIN(TestManager)
#include "tst_manager.moc"
