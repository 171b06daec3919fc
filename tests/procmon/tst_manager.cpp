#include "FileBytes.h"
#include "KeeperSandbox.h"
#include "Manager.h"
#include "TvwSharedMemoryClaim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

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
    QSignalSpy finished(m_manager, &Manager::finished);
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
    QSignalSpy working(m_manager, &Manager::succeededToFindProcessWorking);
    QSignalSpy stopped(m_manager, &Manager::succeededToStopProcess);
    QSignalSpy started(m_manager, &Manager::succeededToStartProcess);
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
    QSignalSpy working(m_manager, &Manager::succeededToFindProcessWorking);
    QSignalSpy failed(m_manager, &Manager::failedToFindProcessWorking);
    QSignalSpy started(m_manager, &Manager::succeededToStartProcess);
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
    QSignalSpy failedToStop(m_manager, &Manager::failedToStopProcess);
    QSignalSpy down(m_manager, &Manager::failedToFindProcessWorking);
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
    TvwSharedMemoryClaim claim(QStringLiteral("com.morlande.Tessaview.%1.pid").arg(wid));
    QVERIFY(claim.claim());
    QSignalSpy started(m_manager, &Manager::succeededToStartProcess);
    QSignalSpy failedToStart(m_manager, &Manager::failedToStartProcess);
    QMetaObject::invokeMethod(m_manager, [manager = m_manager, wid] {
        manager->addMonitoringTarget(wid);
        manager->startProcess(wid);
    });
    QTRY_COMPARE(started.size(), 1);

    // Well before the wait's own 30 s.
    QSignalSpy finished(m_manager, &Manager::finished);
    QMetaObject::invokeMethod(m_manager, &Manager::quit, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QCOMPARE(failedToStart.size(), 0);
    // Held until the started player has given up, or it would take the id after all.
    QTRY_VERIFY_WITH_TIMEOUT(!playerRuns(wid), 10000);
}

QTEST_GUILESS_MAIN(TestManager)
#include "tst_manager.moc"
