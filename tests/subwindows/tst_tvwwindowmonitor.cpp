/*
 * Tests TvwWindowMonitor on the test thread against the player program named by
 * TVW_STANDIN_PLAYER, which appends a "start <pid> ..." line to the file named by
 * TVW_STANDIN_RECORD for each process it runs. Each case builds a fresh monitor with startMonitor
 * and then drives starts, stops, commands, pausing, quitting or database checks. Results are
 * judged from signal spies, the record file and the application log. init resets the fixture's
 * database and deletes the record before each case. cleanup destroys the monitor first, then kills
 * every process the record names and waits until each is gone.
 */
#include "LogReader.h"
#include "SubWindowFixture.h"
#include "TvwIpcAddress.h"
#include "TvwProcessProbe.h"
#include "TvwWindowMonitor.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QLocalSocket>

#include <csignal>
#include <memory>

using namespace Tvwa;

namespace {

using Row = SubWindowFixture::Row;

// Returns the record as UTF-8 lines, dropping empty ones so a trailing newline adds no entry; a
// file that was never written, because nothing started, yields an empty list, which the tests read
// as zero starts.
QStringList recordLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Builds one item per id, with the id doubling as its name and a fixed last-updated time; items
// are keyed by id, so a repeated id overwrites its earlier entry.
TvwSubWindowItems itemsOf(const QStringList& ids)
{
    TvwSubWindowItems items;
    for (const QString& id : ids) {
        TvwSubWindowItem item;
        item.setId(id);
        item.setName(id);
        item.setLastUpdated(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
        items.insert(id, item);
    }
    return items;
}

} // namespace

class TestTvwWindowMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startRequestedTwiceStartsOnce();
    void startOfRunningWindowStartsNothing();
    void failedStartIsReportedAndLogged_data();
    void failedStartIsReportedAndLogged();
    void stopOfStoppedWindowFails();
    void commandToStoppedWindowFailsWithoutMessage();
    void pausedMonitorNeitherPollsNorStarts();
    void quitEndsLoopPromptly();
    void databaseCheckReportsOnlyRealChanges();
    void disabledRowIsReportedRemoved();

private:
    // The monitor works on whatever thread it lives on; here that is the test's, so that the
    // spies see its signals on the thread that reads them.
    TvwWindowMonitor* startMonitor(const TvwSubWindowItems& items,
                                   const QString& program = QStringLiteral(TVW_STANDIN_PLAYER))
    {
        // Any previous monitor is destroyed when the new one is assigned to the unique pointer.
        m_monitor = std::make_unique<TvwWindowMonitor>(TvwSubWindowLauncher(program));
        m_monitor->setConfig(m_fixture->config());
        m_monitor->setItems(items);
        // Config and items are set before the main loop starts, so the loop begins with both in
        // place.
        m_monitor->startMainLoop();
        return m_monitor.get();
    }
    void writeRows(const QString& statement) const
    {
        // Runs the statement on the shared connection and then closes it, so the test holds no
        // open connection while the monitor reads the database.
        QSqlQuery(TvwDatabase::database()).exec(statement);
        TvwDatabase::database().close();
    }

    std::unique_ptr<SubWindowFixture> m_fixture;
    std::unique_ptr<TvwWindowMonitor> m_monitor;
    // Lives for the whole run of the test object; m_recordPath points inside it.
    QTemporaryDir m_recordDir;
    QString m_recordPath;
};

void TestTvwWindowMonitor::initTestCase()
{
    m_fixture = std::make_unique<SubWindowFixture>();
    m_recordPath = m_recordDir.filePath(QStringLiteral("standin.log"));
    // Set before any monitor starts a process, so every child started afterwards inherits it and
    // writes into this one file.
    qputenv("TVW_STANDIN_RECORD", m_recordPath.toUtf8());
}

void TestTvwWindowMonitor::init()
{
    QVERIFY(m_fixture->reset());
    // Deleting the record makes each case count only its own starts; the previous cleanup already
    // killed every process listed in it.
    QFile::remove(m_recordPath);
}

void TestTvwWindowMonitor::cleanup()
{
    // The monitor goes first so it cannot start another process after the kill pass has read the
    // record.
    m_monitor.reset();
    // Only start lines carry a pid; command lines do not match and are skipped.
    const QRegularExpression start(QStringLiteral("^start (\\d+) "));
    for (const QString& line : recordLines(m_recordPath)) {
        const QRegularExpressionMatch match = start.match(line);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        ::kill(pid_t(pid), SIGKILL);
        // Waits for each pid so the next case does not meet a process that still holds its socket.
        QTRY_VERIFY(!TvwProcessProbe::isRunning(pid));
    }
}

void TestTvwWindowMonitor::startRequestedTwiceStartsOnce()
{
    TvwWindowMonitor* monitor = startMonitor(itemsOf({Lobby}));
    QSignalSpy running(monitor, &TvwWindowMonitor::windowProcessRunningChanged);
    // The duplicated id in the list plus the separate call make three requests for one window.
    monitor->startWindowProcesses({Lobby, Lobby});
    monitor->startWindowProcess(Lobby);

    // Waits up to 10 seconds until the latest running-changed signal reports true in its second
    // argument.
    QTRY_VERIFY_WITH_TIMEOUT(!running.isEmpty() && running.last().at(1).toBool(), 10000);
    const QStringList starts =
        recordLines(m_recordPath).filter(QRegularExpression("^start \\d+ --id WID000000011$"));
    QCOMPARE(starts.size(), 1);
}

void TestTvwWindowMonitor::startOfRunningWindowStartsNothing()
{
    // No items are given, so the start is requested for an id the monitor was never handed.
    TvwWindowMonitor* monitor = startMonitor({});
    monitor->startWindowProcess(Lobby);
    // One record line means the first process has been started.
    QTRY_COMPARE_WITH_TIMEOUT(recordLines(m_recordPath).size(), 1, 10000);
    // The spies are attached only after the first start, so they capture just the second request's
    // signals.
    QSignalSpy succeeded(monitor, &TvwWindowMonitor::windowProcessConnectionSucceed);
    QSignalSpy running(monitor, &TvwWindowMonitor::windowProcessRunningChanged);

    // Asked again once it runs: reported running, not started a second time.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // A completed connection to the window's local socket within 200 ms shows the process
            // serves before it is asked again.
            QLocalSocket probe;
            probe.connectToServer(TvwIpcAddress::socketPath(TvwIpcAddress::serverName(Lobby)));
            return probe.waitForConnected(200);
        }(),
        10000);
    monitor->startWindowProcess(Lobby);
    QVERIFY(succeeded.wait(5000));
    // The first running-changed signal carries the id and true.
    QCOMPARE(running.first(), (QList<QVariant>{Lobby, true}));
    QCOMPARE(recordLines(m_recordPath).size(), 1);
}

void TestTvwWindowMonitor::failedStartIsReportedAndLogged_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("wid");
    QTest::addColumn<QString>("logged");

    // Each row gives the program to launch, the id to start and the warning text expected after
    // the log line's "[Warning]" field.
    QTest::newRow("missing program")
        << "/nonexistent/Tessaview" << Lobby
        << "Sub windows: failed to start WID000000011 with /nonexistent/Tessaview";
    // Ids come from the database; only a sub window's id reaches a command line.
    QTest::newRow("not a sub-window id")
        << QStringLiteral(TVW_STANDIN_PLAYER) << "--help"
        << "Sub windows: refused to start \"--help\": not a sub-window id";
}

void TestTvwWindowMonitor::failedStartIsReportedAndLogged()
{
    QFETCH(QString, program);
    QFETCH(QString, wid);
    QFETCH(QString, logged);

    QTemporaryDir appData;
    // Log output for this case is collected under a temporary app-data directory and read back by
    // stopAndRead.
    LogReader::start(appData.path());
    TvwWindowMonitor* monitor = startMonitor({}, program);
    QSignalSpy failed(monitor, &TvwWindowMonitor::failedToStartWindowProcess);
    monitor->startWindowProcess(wid);

    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    // The signal's text is the same for both rows; only the logged warning tells the two causes
    // apart.
    QCOMPARE(
        failed.first(),
        (QList<QVariant>{wid, QStringLiteral("Failed to start the process with %1.").arg(wid)}));
    const QStringList lines = LogReader::stopAndRead(appData.path());
    // Exactly one log line: the failure is logged once.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("\t[Warning]\t") + logged),
             qPrintable(lines.first()));
    // Neither row reaches a running process, so nothing is recorded.
    QCOMPARE(recordLines(m_recordPath).size(), 0);
}

void TestTvwWindowMonitor::stopOfStoppedWindowFails()
{
    TvwWindowMonitor* monitor = startMonitor({});
    QSignalSpy failed(monitor, &TvwWindowMonitor::failedToStopWindowProcess);
    // Asks to stop a window that was never started.
    monitor->stopWindowProcess(Lobby);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first(),
             (QList<QVariant>{Lobby, QStringLiteral("Failed to stop the process with "
                                                    "WID000000011.")}));
}

void TestTvwWindowMonitor::commandToStoppedWindowFailsWithoutMessage()
{
    TvwWindowMonitor* monitor = startMonitor({});
    QSignalSpy failed(monitor, &TvwWindowMonitor::failedToSendCommandSetRect);
    monitor->sendCommandSetRect(QRect(1, 2, 300, 400), Lobby);
    QTRY_COMPARE(failed.count(), 1);
    // The third argument is an empty string: the failure carries no message.
    QCOMPARE(failed.first(), (QList<QVariant>{QRect(1, 2, 300, 400), Lobby, QString()}));
}

void TestTvwWindowMonitor::pausedMonitorNeitherPollsNorStarts()
{
    TvwWindowMonitor* monitor = startMonitor(itemsOf({Lobby}));
    // Paused before the spy is attached and before the start is requested.
    monitor->setPaused(true);
    QSignalSpy polled(monitor, &TvwWindowMonitor::windowProcessRunningChanged);
    monitor->startWindowProcess(Lobby);
    // Nothing to wait for: the check is that nothing happens meanwhile.
    QTest::qWait(500);
    // No running-changed signal over half a second means no poll reported a state while paused.
    QCOMPARE(polled.count(), 0);
    QCOMPARE(recordLines(m_recordPath).size(), 0);

    // Resumed, the queued start goes ahead; waited for, so cleanup finds the process.
    monitor->setPaused(false);
    // At least one poll signal after resuming shows polling restarted.
    QTRY_VERIFY_WITH_TIMEOUT(polled.count() > 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(recordLines(m_recordPath).size(), 1, 10000);
}

void TestTvwWindowMonitor::quitEndsLoopPromptly()
{
    // Two items give the loop polling work that is under way when quit arrives.
    TvwWindowMonitor* monitor = startMonitor(itemsOf({Lobby, Hall}));
    QSignalSpy polled(monitor, &TvwWindowMonitor::windowProcessRunningChanged);
    // Waits for a first poll so that quit lands on a loop that is already running.
    QVERIFY(polled.wait(5000));
    QSignalSpy finished(monitor, &TvwWindowMonitor::finished);
    monitor->quit();
    // The finished signal must arrive within one second of quit.
    QVERIFY(finished.wait(1000));
}

void TestTvwWindowMonitor::databaseCheckReportsOnlyRealChanges()
{
    QVERIFY(m_fixture->insert({{Lobby, Lobby}, {Hall, Hall}}));
    TvwWindowMonitor* monitor = startMonitor(itemsOf({Lobby, Hall}));
    QSignalSpy names(monitor, &TvwWindowMonitor::nameUpdated);
    QSignalSpy added(monitor, &TvwWindowMonitor::itemAdded);
    // monitorDatabase is called directly on the test thread, so any signal it emits reaches the
    // spies before check returns, and counts can be compared at once.
    const auto check = [monitor] { monitor->monitorDatabase(); };

    // Other columns changed, UpdateTime not: nothing to report.
    writeRows(QStringLiteral("UPDATE AppConfig_TBL SET Name='Foyer' WHERE Id='WID000000011'"));
    check();
    QCOMPARE(names.count(), 0);

    writeRows(QStringLiteral("UPDATE AppConfig_TBL SET Name='Foyer', "
                             "UpdateTime='2026-05-06 07:08:09.010' WHERE Id='WID000000012'"));
    check();
    QCOMPARE(names.count(), 1);
    // Arguments are the item's id and its new name.
    QCOMPARE(names.first(), (QList<QVariant>{Hall, QStringLiteral("Foyer")}));
    // The file did not change since: a second check reads nothing.
    check();
    QCOMPARE(names.count(), 1);
    // Rows that already exist never produce itemAdded.
    QCOMPARE(added.count(), 0);
}

void TestTvwWindowMonitor::disabledRowIsReportedRemoved()
{
    QVERIFY(m_fixture->insert({{Lobby, Lobby}, {Hall, Hall}}));
    TvwWindowMonitor* monitor = startMonitor(itemsOf({Lobby, Hall}));
    QSignalSpy removed(monitor, &TvwWindowMonitor::itemRemoved);

    // Disabling a row, without deleting it, is reported as a removal.
    writeRows(QStringLiteral("UPDATE AppConfig_TBL SET Enabled=0 WHERE Id='WID000000011'"));
    monitor->monitorDatabase();
    QCOMPARE(removed.count(), 1);
    // The signal carries a list of ids, here holding only Lobby.
    QCOMPARE(removed.first().at(0).toStringList(), QStringList{Lobby});
}

QTEST_MAIN(TestTvwWindowMonitor)
#include "tst_tvwwindowmonitor.moc"
