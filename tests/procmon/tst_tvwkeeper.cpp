/*
 * Runs the monitor program as a child process on a private X server with a window manager, and
 * checks it from outside. It looks at the log, the player starts the sandbox records, X window
 * queries and the monitor's process claim. initTestCase starts the server and window manager once
 * for all tests; init gives each test a fresh KeeperSandbox. cleanup drops the sandbox and any
 * tray the test started, waiting until the tray selection is free. A test writes the database and
 * settings through the sandbox before starting the monitor, and quits it with quitKeeper before
 * reading the final log.
 */
#include "KeeperSandbox.h"
#include "FileBytes.h"
#include "SignIn.h"
#include "TvwProcessClaim.h"
#include "WaitUntilHeld.h"
#include "XcbAtom.h"
#include "XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>

using namespace Tvwa;

namespace {

// Window ids shared by the database rows and the watch lists below.
const QString MainWindow = QStringLiteral("WID000000001");
const QString Lobby = QStringLiteral("WID000000011");
// English title of the monitor's window, which window searches match exactly.
const QString Title = QStringLiteral("Tessaview Process Monitor");
// Database rows given as id, a number and a name: the main window with 0 and no name, the Lobby
// with 1 and its name.
const QList<KeeperSandbox::Window> Windows{{MainWindow, 0, QString()},
                                           {Lobby, 1, QStringLiteral("Lobby")}};
// How long a down player may take to be started again and answer: the watcher sees the
// failure at its next once-a-second check and starts the player more than 3 s later; on a
// starved machine the checks run late and the new process takes seconds to come up.
constexpr int RestartTimeoutMs = 30000;

// Output of a helper program, empty when it failed.
QString output(const QString& program, const QStringList& arguments)
{
    // Waits at most 10 s; a timeout or a non-zero exit both give an empty string. Trimming drops
    // the trailing newline, so a window id can be used as it is.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString visibleWindowNamed(const QString& name)
{
    // The name is anchored with ^ and $, so only a window titled exactly name matches, and only
    // visible windows count.
    return output(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), u'^' + name + u'$'});
}

bool isRunning(QProcess* process)
{
    return process->state() == QProcess::Running;
}

// Whether a tray holds the system-tray selection of the screen, which is what Qt asks.
bool trayIsAvailable()
{
    // With a null display name this connects to the display in DISPLAY. xcb returns a connection
    // object even on failure, so it is checked for an error and disconnected in every case.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        // Screen 0's tray selection; any owner other than XCB_NONE means a tray is running.
        const xcb_atom_t selection = xcbAtomNamed(connection, "_NET_SYSTEM_TRAY_S0");
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        owned = reply && reply->owner != XCB_NONE;
        // The reply is freed even when it is null, which free accepts.
        std::free(reply);
    }
    xcb_disconnect(connection);
    return owned;
}

// Sets an environment variable for the programs the test starts while it lives.
class ScopedEnvironment
{
public:
    // Keeps the name pointer rather than a copy, so the string must outlive the object; the
    // literal used below does.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
    {
        // Changes this process's environment, which programs started afterwards inherit.
        qputenv(m_name, value);
    }
    // Removes the variable instead of restoring any earlier value.
    ~ScopedEnvironment() { qunsetenv(m_name); }

private:
    const char* const m_name;
};

// Lines of the log, without their times, from the last one that ends with last.
QStringList logLinesFromLast(const QString& last)
{
    // Splitting on CRLF makes a log that ends in a line break give an empty last element.
    const QStringList lines = KeeperSandbox::maskedLog().split(QStringLiteral("\r\n"));
    // Searches from the end, so the newest match wins. With lines [a, x down., b, x down., c, ""]
    // and last "down.", it returns [x down., c, ""].
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).endsWith(last))
            return lines.mid(i);
    }
    // Empty when no line ends with last.
    return {};
}

} // namespace

// The monitor as a program, on an X server of the test's own with a window manager and a
// tray, starting the stand-in player.
class TestTvwKeeper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void killedPlayerIsStartedAgain();
    void playerEndingWhileStartingIsStartedAgain();
    void missingPlayerIsReportedAndRetried();
    void unreadableDatabaseKeepsTheWatchList();
    void damagedSettingsFileIsExplainedInTheLog_data();
    void damagedSettingsFileIsExplainedInTheLog();
    void fifoInPlaceOfAFileIsRefused_data();
    void fifoInPlaceOfAFileIsRefused();
    void plainStartShowsTheWindowOnlyWithoutTray_data();
    void plainStartShowsTheWindowOnlyWithoutTray();
    void secondStartShowsTheRunningWindow();
    void closedWindowComesBackWithoutTray();
    void localeOption_data();
    void localeOption();
    void trayIconMenuAndTrayRestart();
    void autostartEntryStartsTheMonitor();
    void normalRunPrintsNothing();

private:
    // Starts a program with its error output forwarded and keeps it until cleanupTestCase; it does
    // not wait for the start.
    QProcess* startHelper(const QString& program, const QStringList& arguments);
    // X id of the monitor's icon inside the tray, or empty while there is none.
    QString trayIconWindow();
    // A tray for this test alone, up once Qt would see it.
    void startTray();

    // One server for all tests, dropped last in cleanupTestCase.
    std::unique_ptr<XvfbServer> m_server;
    // Owned through raw pointers and deleted in cleanupTestCase.
    QList<QProcess*> m_helpers;
    // Replaced for each test in init and dropped in cleanup.
    std::unique_ptr<KeeperSandbox> m_sandbox;
    // Tray of the current test only, stopped in cleanup.
    std::unique_ptr<QProcess> m_tray;
};

void TestTvwKeeper::initTestCase()
{
    m_server = std::make_unique<XvfbServer>();
    QVERIFY(m_server->isRunning());
    // The window manager runs for every test; as a helper, it is stopped in cleanupTestCase.
    QProcess* openbox = startHelper(QStringLiteral("openbox"), {});
    QVERIFY(openbox->waitForStarted());
}

void TestTvwKeeper::cleanupTestCase()
{
    // Helpers are stopped before the server, so none loses its display while still running; each
    // gets 3 s to end after SIGTERM.
    for (QProcess* helper : std::as_const(m_helpers)) {
        helper->terminate();
        helper->waitForFinished(3000);
        delete helper;
    }
    m_server.reset();
}

void TestTvwKeeper::init()
{
    m_sandbox = std::make_unique<KeeperSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void TestTvwKeeper::cleanup()
{
    // The sandbox goes first, then the tray. Waiting until the selection has no owner keeps a tray
    // from carrying over into the next test, and several tests check that none is there.
    m_sandbox.reset();
    if (m_tray) {
        m_tray->terminate();
        m_tray->waitForFinished(5000);
        m_tray.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!trayIsAvailable(), 5000);
    }
}

void TestTvwKeeper::startTray()
{
    // QVERIFY inside this void helper returns only from the helper, so callers check
    // QTest::currentTestFailed afterwards.
    m_tray = std::make_unique<QProcess>();
    m_tray->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_tray->start(QStringLiteral("trayer"),
                  {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                   QStringLiteral("right"), QStringLiteral("--widthtype"),
                   QStringLiteral("request")});
    QVERIFY(m_tray->waitForStarted());
    // A started process is not yet a tray; the test goes on only once the selection is owned,
    // waiting up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(trayIsAvailable(), 10000);
}

QProcess* TestTvwKeeper::startHelper(const QString& program, const QStringList& arguments)
{
    auto* helper = new QProcess;
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper->start(program, arguments);
    m_helpers.append(helper);
    return helper;
}

void TestTvwKeeper::killedPlayerIsStartedAgain()
{
    // Lobby is watched from the start, while no player is running yet.
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({Lobby}));
    QProcess* keeper = m_sandbox->startKeeper();

    // Down from the start: the monitor starts it after its failure clock.
    QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 1, RestartTimeoutMs);
    // An answer alone is not enough; the monitor's own log must also report the player working, so
    // the kill below hits a player the monitor already counts as up.
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(Lobby), RestartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::maskedLog().contains(
                                 QStringLiteral("[Notice] Tessaview (WID000000011) is working.")),
                             5000);

    // Timed from just before the kill to the second recorded start.
    QElapsedTimer sinceKill;
    sinceKill.start();
    // SIGKILL gives the player no chance to close; the first recorded start holds its pid.
    QCOMPARE(::kill(pid_t(m_sandbox->playerStarts().first().pid), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 2, RestartTimeoutMs);
    const qint64 launchedAfter = sinceKill.elapsed();
    qInfo() << "New player started" << launchedAfter << "ms after the kill";
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(Lobby), RestartTimeoutMs);
    // The fourth or fifth failed check, once a second: more than 3 s after the kill.
    QVERIFY2(launchedAfter > 3000, qPrintable(QString::number(launchedAfter)));
    // The restart carries the same arguments as the first start for the Lobby.
    QCOMPARE(m_sandbox->playerStarts().last().arguments,
             QStringLiteral("--withoutSplashScreen --id WID000000011"));

    // The down, starting and working lines, and the empty rest after the last line break.
    QTRY_VERIFY_WITH_TIMEOUT(
        logLinesFromLast(QStringLiteral("(WID000000011) is down.")).size() >= 4, 5000);
    // The monitor is quit before the log is read, so nothing is written while it is compared.
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
    const QStringList afterKill = logLinesFromLast(QStringLiteral("(WID000000011) is down."));
    // Only the first three lines are compared; the fourth is the empty rest.
    QCOMPARE(afterKill.mid(0, 3),
             (QStringList{"<time> [Warning] Tessaview (WID000000011) is down.",
                          "<time> [Information] Starting up Tessaview (WID000000011)...",
                          "<time> [Notice] Tessaview (WID000000011) is working."}));
}

void TestTvwKeeper::playerEndingWhileStartingIsStartedAgain()
{
    // Each player answers 2 s after its start, so that the second one can end before.
    const ScopedEnvironment slowServer("TVW_STANDIN_SERVE_AFTER_MS", "2000");
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({Lobby}));
    QProcess* keeper = m_sandbox->startKeeper();
    QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 1, RestartTimeoutMs);
    // Working, as the monitor's own check has seen it: its wait for the start is over.
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::maskedLog().contains(
                                 QStringLiteral("[Notice] Tessaview (WID000000011) is working.")),
                             15000);

    // The first kill. The next player answers only after 2 s, which leaves time to kill it while
    // the monitor is still waiting for its start.
    QCOMPARE(::kill(pid_t(m_sandbox->playerStarts().first().pid), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 2, RestartTimeoutMs);
    // Killed as soon as its start is recorded, inside its 2 s delay.
    QCOMPARE(::kill(pid_t(m_sandbox->playerStarts().last().pid), SIGKILL), 0);
    QElapsedTimer sinceSecondKill;
    sinceSecondKill.start();

    // A third start must follow the start that ended.
    QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 3, RestartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(Lobby), RestartTimeoutMs);
    qInfo() << "New player" << sinceSecondKill.elapsed() << "ms after the second kill";
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
    // From the last start-failure warning onward, a new start line must appear.
    const QStringList afterKill = logLinesFromLast(QStringLiteral(
        "[Warning] Process start failed: the process ended while starting (WID000000011)."));
    QVERIFY2(!afterKill.isEmpty(), qPrintable(KeeperSandbox::maskedLog()));
    QVERIFY(afterKill.contains(
        QStringLiteral("<time> [Information] Starting up Tessaview (WID000000011)...")));
    // The log must nowhere blame a timeout; the ended start is reported as ended.
    QVERIFY(!KeeperSandbox::maskedLog().contains(QStringLiteral("due to timeout")));
}

void TestTvwKeeper::missingPlayerIsReportedAndRetried()
{
    // The default sandbox is replaced by one built with false; it is reset first, so the old
    // sandbox is gone before the new one is made.
    m_sandbox.reset();
    m_sandbox = std::make_unique<KeeperSandbox>(false);
    QVERIFY(m_sandbox->isValid());
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({Lobby}));
    QProcess* keeper = m_sandbox->startKeeper();

    const QString notFound = QStringLiteral(
        "[Warning] Failed to start the process with WID000000011. This is because the "
        "Tessaview executable file is not found.");
    // Two or more of the same warning show the start being tried again after the first failure,
    // and the monitor must still be running.
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::maskedLog().count(notFound) >= 2, 20000);
    QVERIFY(isRunning(keeper));
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
    // The failed start is also reported as the player being down.
    QVERIFY(KeeperSandbox::maskedLog().contains(
        QStringLiteral("[Warning] Tessaview (WID000000011) is down.")));
}

void TestTvwKeeper::unreadableDatabaseKeepsTheWatchList()
{
    // dataDir is static, the folder the sandbox's monitor reads; filling the file with 4096 bytes
    // of 'x' makes it no SQLite database.
    QFile database(QDir(KeeperSandbox::dataDir()).filePath(QStringLiteral("AppConfig.db")));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.write(QByteArray(4096, 'x'));
    database.close();
    QVERIFY(m_sandbox->writeConfig({MainWindow, Lobby}));
    // Snapshot that shows the monitor, unable to read the database, left the watch list of both
    // windows as it was.
    const QByteArray configBefore = fileBytes(KeeperSandbox::configPath());

    QProcess* keeper = m_sandbox->startKeeper();
    QTRY_VERIFY_WITH_TIMEOUT(
        KeeperSandbox::maskedLog().contains(QStringLiteral("Unable to start monitoring.")), 10000);
    QVERIFY(KeeperSandbox::quitKeeper(keeper));

    QCOMPARE(fileBytes(KeeperSandbox::configPath()), configBefore);
    // The whole masked log must equal a stored reference, so any added, dropped or reworded line
    // fails.
    QCOMPARE(KeeperSandbox::maskedLog(),
             QString::fromUtf8(fileBytes(
                 QStringLiteral(TVW_TEST_DATA_DIR "/procmon/ProcMonLog_unreadable.txt"))));
}

void TestTvwKeeper::damagedSettingsFileIsExplainedInTheLog_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("logLines");
    // A valid head for the settings file; each row appends its damaged part under the TargetInfo
    // group.
    const QByteArray head = "[General]\nStartMonitoringAtStartup=true\n[TargetInfo]\n";
    const QString path = KeeperSandbox::configPath();
    // A 0xff byte is not valid UTF-8, so the file counts as not text. The three expected lines say
    // what can be read is used, saving fails, and the file is not written back.
    QTest::newRow("bytes that are not text")
        << head + "1\\WId=WID000000011\n\xff\n"
        << QStringList{QStringLiteral("[Warning] The settings file %1 cannot be read in full (it "
                                      "is not text): what can be read is used, and the file is "
                                      "kept as it is, not written back.")
                           .arg(path),
                       QStringLiteral("[Warning] Unable to save the settings to %1.").arg(path),
                       QStringLiteral("[Warning] Not writing the settings file %1: it could not "
                                      "be read in full and is kept as it is.")
                           .arg(path)};
    // The second entry's id is cut to WID0000, and only that entry is reported as skipped.
    QTest::newRow("entry cut short inside its id")
        << head + "1\\WId=WID000000011\n2\\WId=WID0000\n"
        << QStringList{QStringLiteral("[Warning] Skipped the watched window \"WID0000\" of %1: it "
                                      "is no window id.")
                           .arg(path)};
}

void TestTvwKeeper::damagedSettingsFileIsExplainedInTheLog()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, logLines);
    QVERIFY(m_sandbox->writeDatabase(Windows));
    // The bytes are written raw, not through QSettings, so the damage reaches the file as it is.
    QFile file(KeeperSandbox::configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();

    QProcess* keeper = m_sandbox->startKeeper();
    // Waits for the Initializing line before quitting; the warnings are then looked for in the log
    // left after the quit.
    QTRY_VERIFY_WITH_TIMEOUT(
        KeeperSandbox::maskedLog().contains(QStringLiteral("[Information] Initializing...")),
        10000);
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
    const QString log = KeeperSandbox::maskedLog();
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    for (const QString& line : std::as_const(logLines))
        QVERIFY2(lines.contains(QStringLiteral("<time> ") + line), qPrintable(log));
}

void TestTvwKeeper::fifoInPlaceOfAFileIsRefused_data()
{
    QTest::addColumn<QString>("fifo");
    QTest::addColumn<QString>("logLine");
    // Whether the database still yields windows that Include All can watch.
    QTest::addColumn<bool>("windowsToWatch");
    // A FIFO replaces the settings file. The database is intact, so its two windows can still be
    // watched.
    QTest::newRow("settings file")
        << KeeperSandbox::configPath()
        << QStringLiteral("[Warning] The settings file %1 cannot be read in full (it is not a "
                          "regular file): what can be read is used, and the file is kept as it "
                          "is, not written back.")
               .arg(KeeperSandbox::configPath())
        << true;
    const QString database =
        QDir(KeeperSandbox::dataDir()).filePath(QStringLiteral("AppConfig.db"));
    // A FIFO replaces the database, so the monitor has no windows and nothing is clicked.
    QTest::newRow("player's settings database")
        << database
        << QStringLiteral("[Warning] The settings of Tessaview (%1) is not a regular file.")
               .arg(database)
        << false;
}

// Reading a FIFO waits for a writer that never comes; the monitor must go on without it.
void TestTvwKeeper::fifoInPlaceOfAFileIsRefused()
{
    QFETCH(QString, fifo);
    QFETCH(QString, logLine);
    QFETCH(bool, windowsToWatch);
    QVERIFY(m_sandbox->writeDatabase(Windows));
    // An empty watch list, so no player starts before the click.
    QVERIFY(m_sandbox->writeConfig({}));
    // The regular file written just above is removed, because mkfifo fails on an existing path;
    // the FIFO is then made there with mode 0600.
    QVERIFY(QFile::remove(fifo));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // -sw shows the window so it can be clicked.
    QProcess* keeper = m_sandbox->startKeeper({QStringLiteral("-sw")});
    QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::maskedLog().contains(logLine), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(Title).isEmpty(), 10000);
    if (windowsToWatch) {
        // The tool bar's first button, "Include All", watches every window of the player.
        QVERIFY(
            XvfbServer::run(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QStringLiteral("--window"),
                             visibleWindowNamed(Title), QStringLiteral("20"), QStringLiteral("20"),
                             QStringLiteral("click"), QStringLiteral("1")}));
        // Two starts, one for each window in the database.
        QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->playerStarts().size(), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(MainWindow), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(KeeperSandbox::answersGetRunning(Lobby), 10000);
    }
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
    // After the quit the path is still not a regular file, so the monitor did not replace the FIFO
    // by writing to it.
    QVERIFY(!QFileInfo(fifo).isFile());
}

void TestTvwKeeper::plainStartShowsTheWindowOnlyWithoutTray_data()
{
    QTest::addColumn<bool>("withTray");
    QTest::newRow("no tray: the window is the way in") << false;
    QTest::newRow("tray: the monitor lives in it, hidden") << true;
}

void TestTvwKeeper::plainStartShowsTheWindowOnlyWithoutTray()
{
    QFETCH(bool, withTray);
    // If the tray fails to come up, the test stops instead of running without one.
    if (withTray) {
        startTray();
        if (QTest::currentTestFailed())
            return;
    } else {
        // No tray may be left from an earlier test; this row expects the window to be the visible
        // way in.
        QVERIFY(!trayIsAvailable());
    }
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({}));
    QProcess* keeper = m_sandbox->startKeeper();
    if (withTray) {
        // With a tray the icon appears and no window titled Title is visible; without a tray the
        // window itself is shown.
        QTRY_VERIFY_WITH_TIMEOUT(!trayIconWindow().isEmpty(), 10000);
        QVERIFY(visibleWindowNamed(Title).isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(Title).isEmpty(), 10000);
    }
    // A second start exits with 254 while the first keeps running.
    QCOMPARE(m_sandbox->runKeeper({}), 254);
    QVERIFY(isRunning(keeper));
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
}

void TestTvwKeeper::secondStartShowsTheRunningWindow()
{
    // In the tray the window starts hidden.
    startTray();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({}));
    QProcess* keeper = m_sandbox->startKeeper();
    // The first instance is fully up, holding its claim and having written its log, before the
    // second start, so the second finds it running.
    QTRY_VERIFY_WITH_TIMEOUT(
        TvwProcessClaim::runningOwner(QStringLiteral("com.morlande.Tessaview.TvwKeeper.pid")) != 0,
        10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(KeeperSandbox::logPath()), 10000);

    QCOMPARE(m_sandbox->runKeeper({}), 254);
    // A plain second start must leave the hidden window hidden; 1.5 s gives it time to appear if
    // it would.
    QTest::qWait(1500);
    QVERIFY(visibleWindowNamed(Title).isEmpty());

    // With -sw, the second start makes the running monitor show its window within 2.5 s.
    QCOMPARE(m_sandbox->runKeeper({QStringLiteral("-sw")}), 254);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(Title).isEmpty(), 2500);
    QVERIFY(isRunning(keeper));
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
}

// Without a tray, closing the window hides it and a start with -sw is the way back, every
// time and for good: the window must not be mapped iconic and then hidden again.
void TestTvwKeeper::closedWindowComesBackWithoutTray()
{
    // The test needs no tray; earlier tests' cleanup waits for their tray to go.
    QVERIFY(!trayIsAvailable());
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({}));
    QProcess* keeper = m_sandbox->startKeeper();
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(Title).isEmpty(), 10000);
    // The id is kept so each round can check that the same window comes back, not a new one.
    const xcb_window_t window = visibleWindowNamed(Title).toUInt();
    // A private connection, disconnected by the deleter even when it has an error, as xcb
    // requires.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    QVERIFY(!xcb_connection_has_error(connection.get()));
    // Five rounds, since a window that comes back once could still fail in a later round.
    for (int round = 1; round <= 5; ++round) {
        // Sent through xcbSendDeleteWindow on this connection; the window must then leave the
        // visible list within 10 s.
        xcbSendDeleteWindow(connection.get(), window);
        QTRY_VERIFY2_WITH_TIMEOUT(visibleWindowNamed(Title).isEmpty(),
                                  qPrintable(QStringLiteral("round %1: not hidden").arg(round)),
                                  10000);
        QCOMPARE(m_sandbox->runKeeper({QStringLiteral("-sw")}), 254);
        // The same id must be visible again. waitUntilHeld is given 1500 and 15000 ms, matching
        // the rule above that the window must not be hidden again after it appears.
        QVERIFY2(waitUntilHeld([&] { return visibleWindowNamed(Title).toUInt() == window; }, 1500,
                               15000),
                 qPrintable(QStringLiteral("round %1: not shown again").arg(round)));
    }
    QVERIFY(isRunning(keeper));
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
}

void TestTvwKeeper::localeOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    // ja_JP and ja_XX both expect the Japanese title, while en_US and a bare ja expect the English
    // one; the second row uses the long option names in another order.
    QTest::newRow("ja_JP") << QStringList{"-sw", "-lc", "ja_JP"}
                           << QString::fromUtf8("Tessaview プロセスモニター");
    QTest::newRow("ja_XX") << QStringList{"--locale", "ja_XX", "--ShowWindow"}
                           << QString::fromUtf8("Tessaview プロセスモニター");
    QTest::newRow("en_US has no file") << QStringList{"-sw", "-lc", "en_US"} << Title;
    QTest::newRow("ja without a territory") << QStringList{"-sw", "-lc", "ja"} << Title;
}

void TestTvwKeeper::localeOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QVERIFY(m_sandbox->writeDatabase(Windows));
    // No writeConfig here; the window is found by the title expected for the locale.
    QProcess* keeper = m_sandbox->startKeeper(arguments);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(title).isEmpty(), 10000);
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
}

QString TestTvwKeeper::trayIconWindow()
{
    // An icon docked in the tray is a window reparented into trayer's window.
    const QString tray =
        output(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^trayer$")});
    // One tray window id per line.
    const QStringList trayWindows = tray.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& window : trayWindows) {
        // Each tray window's tree is searched for a child whose class names TvwKeeper.
        const QString tree = output(QStringLiteral("xwininfo"),
                                    {QStringLiteral("-tree"), QStringLiteral("-id"), window});
        // Built once; capture 1 is the hex window id at the start of the matching tree line.
        static const QRegularExpression child(QStringLiteral(R"((0x[0-9a-f]+) .*\("TvwKeeper")"));
        const QRegularExpressionMatch match = child.match(tree);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

void TestTvwKeeper::trayIconMenuAndTrayRestart()
{
    // Started with startHelper rather than startTray, so this test's cleanup does not stop it;
    // both trays here end only in cleanupTestCase.
    QProcess* trayer = startHelper(QStringLiteral("trayer"),
                                   {QStringLiteral("--edge"), QStringLiteral("top"),
                                    QStringLiteral("--align"), QStringLiteral("right"),
                                    QStringLiteral("--widthtype"), QStringLiteral("request")});
    QVERIFY(trayer->waitForStarted());
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QProcess* keeper = m_sandbox->startKeeper();
    QTRY_VERIFY_WITH_TIMEOUT(!trayIconWindow().isEmpty(), 10000);

    // A left click opens the menu; its first usable item shows the window.
    const QString icon = trayIconWindow();
    QVERIFY(XvfbServer::run(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QStringLiteral("--window"), icon,
                             QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("click"),
                             QStringLiteral("1")}));
    // Half a second for the menu to open before the keys are sent.
    QTest::qWait(500);
    QVERIFY(
        XvfbServer::run(QStringLiteral("xdotool"),
                        {QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowNamed(Title).isEmpty(), 5000);

    // Once the tray is stopped the icon must vanish. A new tray with the same program and
    // arguments must then receive the icon again while the monitor keeps running.
    trayer->terminate();
    QVERIFY(trayer->waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(trayIconWindow().isEmpty(), 5000);
    QProcess* newTrayer = startHelper(trayer->program(), trayer->arguments());
    QVERIFY(newTrayer->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!trayIconWindow().isEmpty(), 10000);
    QVERIFY(isRunning(keeper));
    QVERIFY(KeeperSandbox::quitKeeper(keeper));
}

void TestTvwKeeper::autostartEntryStartsTheMonitor()
{
    QVERIFY(m_sandbox->writeDatabase(Windows));
    // The entry is made for the sandbox's own monitor binary.
    const QString keeper = m_sandbox->keeperPath();
    QVERIFY(SignIn::setLaunchAtSignIn(true, keeper));
    QVERIFY(SignIn::isLaunchAtSignInEnabled(keeper));
    // desktop-file-validate must accept the entry that the helpers wrote.
    QVERIFY(XvfbServer::run(QStringLiteral("desktop-file-validate"), {SignIn::entryPath()}));

    // gio launch runs the entry with this process's environment. The platform is switched to xcb
    // for the launch only, then set back to offscreen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QVERIFY(
        XvfbServer::run(QStringLiteral("gio"), {QStringLiteral("launch"), SignIn::entryPath()}));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString key = QStringLiteral("com.morlande.Tessaview.TvwKeeper.pid");
    QTRY_VERIFY_WITH_TIMEOUT(TvwProcessClaim::runningOwner(key) != 0, 10000);
    // The claim's pid must belong to the sandbox's binary, which /proc/<pid>/exe resolves to.
    const qint64 started = TvwProcessClaim::runningOwner(key);
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(started)).canonicalFilePath(),
             QFileInfo(keeper).canonicalFilePath());
    // After SIGTERM the claim must be released once the monitor ends.
    QCOMPARE(::kill(pid_t(started), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(TvwProcessClaim::runningOwner(key) == 0, 10000);

    // Another program's entry under the monitor's name is left alone.
    QVERIFY(SignIn::setLaunchAtSignIn(false, keeper));
    QVERIFY(!QFile::exists(SignIn::entryPath()));
    // The entry now starts another path, so it does not read as enabled for keeper, and disabling
    // for keeper keeps the file.
    QVERIFY(SignIn::setLaunchAtSignIn(true, QStringLiteral("/opt/other/TvwKeeper")));
    QVERIFY(!SignIn::isLaunchAtSignInEnabled(keeper));
    QVERIFY(SignIn::setLaunchAtSignIn(false, keeper));
    QVERIFY(QFile::exists(SignIn::entryPath()));
}

// The developer's debug lines stay off the terminal of a user who starts the monitor by hand.
void TestTvwKeeper::normalRunPrintsNothing()
{
    QVERIFY(m_sandbox->writeDatabase(Windows));
    QVERIFY(m_sandbox->writeConfig({}));
    // Started directly rather than through the sandbox, so both output channels can be read in
    // full.
    QProcess keeper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With the test's logging rules removed, the monitor's default output is what gets checked.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    keeper.setProcessEnvironment(environment);
    keeper.start(m_sandbox->keeperPath(), {QStringLiteral("-sw")});
    QTRY_VERIFY_WITH_TIMEOUT(
        KeeperSandbox::maskedLog().contains(QStringLiteral("[Information] Initializing...")),
        10000);
    QVERIFY(KeeperSandbox::quitKeeper(&keeper));
    // Nothing on either stream after quitting.
    QCOMPARE(keeper.readAllStandardError(), QByteArray());
    QCOMPARE(keeper.readAllStandardOutput(), QByteArray());
}

// Runs the slots under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestTvwKeeper)
#include "tst_tvwkeeper.moc"
