/*
 * Tests TvwWindowManager end to end with real player processes from TVW_STANDIN_PLAYER and the
 * fixture's database, covering auto-start, running-state polling, window commands,
 * delete-after-stop and shutdown while a window stalls. StandinRecord reads the file every player
 * appends to, giving start counts per id and the pids that cleanup kills. StalledServer holds a
 * window's socket path, accepts without ever replying and tracks how many connections are open at
 * once. Each case builds a manager with newManager and loads rows with load. It then watches the
 * results through the item model, signal spies, database columns and the record.
 */
#include "SubWindowFixture.h"
#include "TvwDeleteAfterStop.h"
#include "TvwIpcAddress.h"
#include "TvwProcessProbe.h"
#include "TvwSubWindowItemModel.h"
#include "TvwWindowManager.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>

using namespace Tvwa;

namespace {

using Row = SubWindowFixture::Row;

// Derives the socket path a window's process serves on from its id, through the same TvwIpcAddress
// calls the manager's side uses.
QString socketPathOf(const QString& wid)
{
    return TvwIpcAddress::socketPath(TvwIpcAddress::serverName(wid));
}

// True only if a connection completes within 200 ms; the socket closes when it leaves scope, so
// each probe is a separate connection.
bool serverAnswers(const QString& wid)
{
    QLocalSocket socket;
    socket.connectToServer(socketPathOf(wid));
    return socket.waitForConnected(200);
}

// What the stand-in players wrote: one line per start and per window command.
class StandinRecord
{
public:
    explicit StandinRecord(const QString& path)
        : m_path(path)
    {}

    [[nodiscard]] QStringList lines() const
    {
        QFile file(m_path);
        // A record that does not exist yet, because no player has started, reads as no lines.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    [[nodiscard]] int startsOf(const QString& wid) const
    {
        // Anchored at both ends, so only start lines for exactly this id with no further arguments
        // are counted.
        const QRegularExpression start(QStringLiteral("^start \\d+ --id %1$").arg(wid));
        return int(lines().filter(start).size());
    }
    [[nodiscard]] QList<qint64> pids() const
    {
        // Pids come in record order, one per start line.
        QList<qint64> pids;
        const QRegularExpression start(QStringLiteral("^start (\\d+) "));
        for (const QString& line : lines()) {
            const QRegularExpressionMatch match = start.match(line);
            if (match.hasMatch())
                pids.append(match.captured(1).toLongLong());
        }
        return pids;
    }
    // Declared const because it only deletes the file and changes no member.
    void clear() const { QFile::remove(m_path); }

private:
    QString m_path;
};

// A server at a window's socket that accepts every connection and never answers.
class StalledServer : public QObject
{
public:
    explicit StalledServer(const QString& wid)
    {
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            // Drains every queued connection in one signal, since several may be pending at once.
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                settleEarlierConnections(socket);
                // m_open counts connections not yet hung up, m_accepted every connection ever
                // taken and m_mostOpen the peak of m_open.
                ++m_open;
                ++m_accepted;
                m_mostOpen = std::max(m_mostOpen, m_open);
                // Hang-up lowers the open count; the socket is deleted later because it is still
                // emitting this signal.
                connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                    --m_open;
                    socket->deleteLater();
                });
            }
        });
        // A socket file left by a killed window would make listen fail.
        QLocalServer::removeServer(socketPathOf(wid));
        // On failure isListening stays false, and pollBesideStalledServer returns null so the case
        // fails early.
        m_listening = m_server.listen(socketPathOf(wid));
    }
    [[nodiscard]] bool isListening() const { return m_listening; }
    [[nodiscard]] int mostOpen() const { return m_mostOpen; }
    [[nodiscard]] int accepted() const { return m_accepted; }

private:
    // A client that hung up before connecting again may still count as open when both
    // events arrive in one pass of a busy event loop: its hang-up is read first.
    void settleEarlierConnections(const QLocalSocket* newest)
    {
        // Sockets from nextPendingConnection are children of the server, so this finds every
        // accepted connection that has not yet been deleted.
        const QList<QLocalSocket*> sockets = m_server.findChildren<QLocalSocket*>();
        for (QLocalSocket* earlier : sockets) {
            if (earlier != newest && earlier->state() == QLocalSocket::ConnectedState)
                earlier->waitForDisconnected(0);
        }
    }

    QLocalServer m_server;
    bool m_listening = false;
    int m_open = 0;
    int m_mostOpen = 0;
    int m_accepted = 0;
};

} // namespace

class TestTvwWindowProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void autoStartStartsMarkedWindowsOnce();
    void monitorFollowsStartAndKill();
    void windowCommandsReachRunningWindow();
    void windowCommandsForStoppedWindowWriteRow();
    void deleteWaitsUntilProcessIsGone();
    void deleteGivesUpOnWindowThatKeepsRunning();
    void stalledWindowKeepsOneConnection();
    void destroyWhilePollingReturnsInTime();

private:
    std::unique_ptr<TvwWindowManager> newManager() const
    {
        // No parent; the manager uses the fixture's config.
        auto manager = std::make_unique<TvwWindowManager>(nullptr, m_fixture->config());
        // The manager launches the recording player, so every start it makes shows up in the
        // record.
        manager->setPlayerProgram(QStringLiteral(TVW_STANDIN_PLAYER));
        return manager;
    }
    static bool load(TvwWindowManager& manager, int expectedRows)
    {
        manager.loadSubWindowConfigs();
        // Loading completes later, so this waits up to 5 seconds for the model to reach the
        // expected row count and returns false on timeout.
        return QTest::qWaitFor(
            [&] { return manager.subWindowItemModel()->itemCount() == expectedRows; }, 5000);
    }
    static bool isRunning(const TvwWindowManager& manager, const QString& wid)
    {
        const TvwSubWindowItem* item = manager.subWindowItemModel()->itemById(wid);
        // An unknown id has no item and counts as not running.
        return item && item->running();
    }
    // Starts a stand-in as another program would and waits until it serves.
    bool startStandin(const QString& wid)
    {
        qint64 pid = 0;
        // Started detached, outside the manager, so the manager can learn of it only by polling;
        // the player records its own pid.
        if (!QProcess::startDetached(QStringLiteral(TVW_STANDIN_PLAYER), {"--id", wid}, {}, &pid))
            return false;
        // Waits up to 10 seconds for the new process to accept connections.
        return QTest::qWaitFor([&] { return serverAnswers(wid); }, 10000);
    }

    // Lobby runs and answers, Hall's server accepts and never answers; the manager polls both.
    std::unique_ptr<TvwWindowManager> pollBesideStalledServer(const StalledServer& stalled)
    {
        // Any failing step returns null, which the cases check with QVERIFY.
        if (!stalled.isListening() ||
            !m_fixture->insert(
                {{Lobby, QStringLiteral("Lobby")}, {Hall, QStringLiteral("Hall")}}) ||
            !startStandin(Lobby)) {
            return {};
        }
        auto manager = newManager();
        if (!load(*manager, 2))
            return {};
        return manager;
    }

    std::unique_ptr<SubWindowFixture> m_fixture;
    std::unique_ptr<StandinRecord> m_record;
    QTemporaryDir m_recordDir;
};

void TestTvwWindowProcesses::initTestCase()
{
    m_fixture = std::make_unique<SubWindowFixture>();
    const QString recordPath = m_recordDir.filePath(QStringLiteral("standin.log"));
    // Set before any player starts, so every child inherits it.
    qputenv("TVW_STANDIN_RECORD", recordPath.toUtf8());
    m_record = std::make_unique<StandinRecord>(recordPath);
}

void TestTvwWindowProcesses::init()
{
    QVERIFY(m_fixture->reset());
    // The previous cleanup already killed the pids listed, so clearing leaves this case counting
    // only its own starts.
    m_record->clear();
}

void TestTvwWindowProcesses::cleanup()
{
    // Unset so that players in later cases stop when asked; only
    // deleteGivesUpOnWindowThatKeepsRunning sets it.
    qunsetenv("TVW_STANDIN_KEEP_RUNNING");
    const QList<qint64> pids = m_record->pids();
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    // Waits up to 10 seconds until every killed pid has gone.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(pids.cbegin(), pids.cend(), TvwProcessProbe::isRunning),
                             10000);
}

void TestTvwWindowProcesses::autoStartStartsMarkedWindowsOnce()
{
    QVERIFY(m_fixture->insert({
        {MainId, QStringLiteral("Main"), 0, 1, 1},
        {Lobby, QStringLiteral("Lobby"), 1, 1, 1},
        {Hall, QStringLiteral("Hall"), 1, 0, 1},
        {Yard, QStringLiteral("Yard"), 1, 1, 0},
        {Dock, QStringLiteral("Dock"), 1, 1, 1},
    }));
    // Dock is already running before the manager starts, so auto-start must find it instead of
    // starting another.
    QVERIFY(startStandin(Dock));

    auto manager = newManager();
    manager->startSubWindowProcesses();
    // Lobby and Hall must both serve before the manager is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(Lobby) && serverAnswers(Hall), 10000);
    // The destructor waits for the auto-start thread, so every probe has ended here.
    manager.reset();

    QCOMPARE(m_record->startsOf(Lobby), 1);
    QCOMPARE(m_record->startsOf(Hall), 1);
    QCOMPARE(m_record->startsOf(Dock), 1);
    QCOMPARE(m_record->startsOf(Yard), 0);
    QCOMPARE(m_record->startsOf(MainId), 0);

    // A second start-up finds the running ones and starts only what is newly marked.
    QVERIFY(m_fixture->column(Yard, "Id").isValid());
    QSqlQuery(TvwDatabase::database())
        .exec(QStringLiteral("UPDATE AppConfig_TBL SET AutoStart=1 WHERE Id='WID000000013'"));
    // Closing the connection leaves the next manager to read the updated row itself.
    TvwDatabase::database().close();
    // The earlier processes still run, so this manager's auto-start has to recognise them.
    manager = newManager();
    manager->startSubWindowProcesses();
    QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(Yard), 10000);
    manager.reset();
    QCOMPARE(m_record->startsOf(Lobby), 1);
    QCOMPARE(m_record->startsOf(Hall), 1);
    QCOMPARE(m_record->startsOf(Dock), 1);
    QCOMPARE(m_record->startsOf(Yard), 1);
}

void TestTvwWindowProcesses::monitorFollowsStartAndKill()
{
    QVERIFY(m_fixture->insert({{Lobby, QStringLiteral("Lobby")}, {Hall, QStringLiteral("Hall")}}));
    auto manager = newManager();
    QVERIFY(load(*manager, 2));

    // Started by the manager.
    manager->startWindowProcess(Lobby);
    // Allows up to 10 seconds for the start and the poll that follows.
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(*manager, Lobby), 10000);
    QCOMPARE(m_record->startsOf(Lobby), 1);

    // Started by someone else: seen within a second of serving.
    QVERIFY(startStandin(Hall));
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(*manager, Hall), 1000);

    const QList<qint64> pids = m_record->pids();
    // One process started by the manager and one started directly.
    QCOMPARE(pids.size(), 2);
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    // Both killed processes must be reported not running within a second.
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(*manager, Lobby) && !isRunning(*manager, Hall), 1000);
}

void TestTvwWindowProcesses::windowCommandsReachRunningWindow()
{
    // The stored window layout is kept, so the row can be compared after the commands.
    const QByteArray windows = SubWindowFixture::windowsJson(QRect(10, 20, 300, 200), 0, false);
    QVERIFY(m_fixture->insert({{Lobby, QStringLiteral("Lobby"), 1, 1, 0, windows}}));
    QVERIFY(startStandin(Lobby));
    auto manager = newManager();
    QVERIFY(load(*manager, 1));
    TvwSubWindowItemModel* model = manager->subWindowItemModel();
    // Waiting until the window is marked running makes the commands go to the process rather than
    // to the row, which the next case contrasts.
    QTRY_VERIFY(isRunning(*manager, Lobby));

    QVERIFY(model->setDataById(Lobby, QRect(40, 50, 800, 600), 261));
    QVERIFY(model->setDataById(Lobby, 2, 264));
    QVERIFY(model->setDataById(Lobby, true, 265));
    manager->applySubWindowRect(Lobby);
    manager->applySubWindowState(Lobby);
    manager->applySubWindowPinning(Lobby);
    // Moving takes the point directly, with no model change first.
    manager->moveToScreen(QPoint(1930, 10), Lobby);

    // Each command travels on a connection of its own: they may land in any order.
    for (const char* line : {"SET_RECT 40,50,800,600", "SET_WINDOWSTATE 2", "SET_WINDOWPINNING 1",
                             "MOVE_TO_SCREEN 1930,10"}) {
        QTRY_VERIFY2(m_record->lines().contains(QLatin1String(line)), line);
    }
    // The running window saves its own row; the manager leaves it alone.
    QCOMPARE(m_fixture->column(Lobby, "Windows").toByteArray(), windows);
}

void TestTvwWindowProcesses::windowCommandsForStoppedWindowWriteRow()
{
    QVERIFY(
        m_fixture->insert({{Lobby, QStringLiteral("Lobby"), 1, 1, 0,
                            SubWindowFixture::windowsJson(QRect(10, 20, 300, 200), 0, false)}}));
    // No process runs for Lobby, so the same commands have to be written into its row.
    auto manager = newManager();
    QVERIFY(load(*manager, 1));
    TvwSubWindowItemModel* model = manager->subWindowItemModel();

    QVERIFY(model->setDataById(Lobby, QRect(40, 50, 800, 600), 261));
    QVERIFY(model->setDataById(Lobby, 4, 264));
    QVERIFY(model->setDataById(Lobby, true, 265));
    manager->applySubWindowRect(Lobby);
    manager->applySubWindowState(Lobby);
    manager->applySubWindowPinning(Lobby);

    // Polled with QTRY because the row is written some time after the calls return.
    QTRY_COMPARE(m_fixture->windows(Lobby).value("WindowPinning").value<QJsonValue>().toBool(),
                 true);
    QTRY_COMPARE(m_fixture->windows(Lobby).value("Rect").toRect(), QRect(40, 50, 800, 600));
    QTRY_COMPARE(m_fixture->windows(Lobby).value("State").value<QJsonValue>().toInt(), 4);
    // No player ran, so the record stays empty.
    QCOMPARE(m_record->lines(), QStringList());
}

void TestTvwWindowProcesses::deleteWaitsUntilProcessIsGone()
{
    QVERIFY(m_fixture->insert({{Lobby, QStringLiteral("Lobby")}, {Hall, QStringLiteral("Hall")}}));
    QVERIFY(startStandin(Lobby));
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    TvwSubWindowItemModel* model = manager->subWindowItemModel();
    bool servedWhenRemoved = true;
    // Records whether Lobby still answers at the moment its row leaves the model.
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [&] { servedWhenRemoved = serverAnswers(Lobby); });

    // Before the first poll the row still says "not running", yet the process runs.
    QCOMPARE(model->itemById(Lobby)->running(), false);
    manager->deleteSubWindowItemAfterStopping(Lobby);
    // The request does not remove the row at once.
    QCOMPARE(model->itemCount(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(model->itemCount(), 1, 10000);
    // The row was removed only after the process had stopped serving.
    QVERIFY(!servedWhenRemoved);
    // The database row goes with it, while Hall's row stays.
    QVERIFY(!m_fixture->column(Lobby, "Id").isValid());
    QVERIFY(m_fixture->column(Hall, "Id").isValid());
}

void TestTvwWindowProcesses::deleteGivesUpOnWindowThatKeepsRunning()
{
    QVERIFY(m_fixture->insert({{Lobby, QStringLiteral("Lobby")}}));
    // Players started with this variable keep running when asked to stop.
    qputenv("TVW_STANDIN_KEEP_RUNNING", "1");
    QVERIFY(startStandin(Lobby));
    auto manager = newManager();
    // Attached before load, so no accepted stop request is missed.
    QSignalSpy accepted(manager.get(), &TvwWindowManager::stopWindowProcessAccepted);
    QVERIFY(load(*manager, 1));
    QTRY_VERIFY(isRunning(*manager, Lobby));

    manager->deleteSubWindowItemAfterStopping(Lobby);

    // Asked again and again, but only ever one request at a time, and not past the limit.
    QTRY_VERIFY_WITH_TIMEOUT(accepted.size() >= 5, 5000);
    QTest::qWait(TvwDeleteAfterStop::TimeLimitMs);
    const qsizetype acceptedAtLimit = accepted.size();
    // At most one request per RepeatMs fits within TimeLimitMs, which bounds the count.
    QVERIFY(acceptedAtLimit <= TvwDeleteAfterStop::TimeLimitMs / TvwDeleteAfterStop::RepeatMs);
    QTest::qWait(1000);
    // No requests arrive after the limit.
    QCOMPARE(accepted.size(), acceptedAtLimit);
    // The row stays in the model and in the database, and the process still serves.
    QCOMPARE(manager->subWindowItemModel()->itemCount(), 1);
    QVERIFY(m_fixture->column(Lobby, "Id").isValid());
    QVERIFY(serverAnswers(Lobby));
}

void TestTvwWindowProcesses::stalledWindowKeepsOneConnection()
{
    // The stalled server holds Hall's socket before the manager loads.
    const StalledServer stalled(Hall);
    auto manager = pollBesideStalledServer(stalled);
    QVERIFY(manager);
    QSignalSpy answered(manager.get(), &TvwWindowManager::windowProcessConnectionSucceed);
    QSignalSpy failed(manager.get(), &TvwWindowManager::windowProcessConnectionFailed);

    // Polls of the answering window go on at their pace while the stalled one waits out its
    // time limit and is then reported as not running.
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
    // The first reported failure is Hall's.
    QCOMPARE(failed.first().at(0).toString(), Hall);
    const qsizetype answeredBefore = answered.size();
    // Ten more successes within 5 seconds show that Lobby's polling is not held up by Hall's wait.
    QTRY_VERIFY_WITH_TIMEOUT(answered.size() >= answeredBefore + 10, 5000);
    // Every success in the whole spy belongs to Lobby.
    for (const QList<QVariant>& arguments : std::as_const(answered))
        QCOMPARE(arguments.at(0).toString(), Lobby);
    // No more than one connection to the stalled server is ever open at a time.
    QCOMPARE(stalled.mostOpen(), 1);
    QVERIFY(stalled.accepted() >= 1);
}

void TestTvwWindowProcesses::destroyWhilePollingReturnsInTime()
{
    const StalledServer stalled(Hall);
    auto manager = pollBesideStalledServer(stalled);
    QVERIFY(manager);
    QSignalSpy answered(manager.get(), &TvwWindowManager::windowProcessConnectionSucceed);
    // Waits until Lobby is being polled and a connection to the stalled server has been accepted.
    QTRY_VERIFY(answered.size() >= 3);
    QTRY_VERIFY(stalled.accepted() >= 1);

    QElapsedTimer timer;
    timer.start();
    // Destruction must finish within ShutdownTimeoutMs even while a poll is waiting on the stalled
    // server.
    manager.reset();
    QVERIFY2(timer.elapsed() < TvwWindowManager::ShutdownTimeoutMs,
             qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
}

QTEST_MAIN(TestTvwWindowProcesses)
#include "tst_tvwwindowprocesses.moc"
