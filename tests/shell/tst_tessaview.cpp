/*
 * Starts the player program as a child process on the test's X server, under an openbox that lives
 * for the whole test case, and checks it from outside. The checks look at splash processes, grabs
 * of the desktop, process claims, exit codes, logs and crash logs. Before each test, init clears
 * the data and turns logging on for the main window and one sub window. Most tests start a
 * PlayerProcess, wait until it serves, send quit and hand over to verifyOrderlyEnd. The helpers
 * find splash boxes in a grab by their edges and spot the player's first frame by its colour
 * saturation.
 */
#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "TvwProcessClaim.h"
#include "XcbAtom.h"
#include "XvfbTestMain.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <csignal>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
// The first sub window's id; the rows below treat the ids from WID000000002 to WID000000010 as the
// main window's.
const QString SubWindow = QStringLiteral("WID000000011");

// The claim key checked through TvwProcessClaim::runningOwner; the tests read 0 there as no
// process holding the window.
QString windowKey(const QString& windowId)
{
    return QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId);
}

// What a window manager sends when the user closes a window.
void sendDeleteWindow(quint32 window)
{
    // The message goes out on this test process's own X connection, the one Qt opened for the test
    // application.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcbSendDeleteWindow(x11->connection(), window);
}

// The splash program's box: 480x270 pixels of one dark grey.
constexpr QRgb SplashGrey = 0x202020;
constexpr int SplashWidth = 480;
constexpr int SplashHeight = 270;

// The bounds check makes probes just outside the image, such as x - 1 at the left edge, count as
// not grey instead of reading past it; RGB_MASK drops the alpha byte before the compare.
bool isSplashGrey(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && (image.pixel(x, y) & RGB_MASK) == SplashGrey;
}

// Splash boxes in a picture of the screen, found by their four edges.
int splashBoxCount(const QImage& image)
{
    // Each box counts once, at its top-left corner only. A box at (100, 50) matches at x = 100
    // because the pixel to its left is not grey; at x = 101 it fails, because that left neighbour
    // is grey.
    int count = 0;
    for (int y = 0; y + SplashHeight <= image.height(); ++y) {
        for (int x = 0; x + SplashWidth <= image.width(); ++x) {
            // Only the corners and the pixels just past them are tested, not the box's inside, and
            // the loop bounds keep the whole 480x270 box inside the image.
            if (isSplashGrey(image, x, y) && !isSplashGrey(image, x - 1, y) &&
                !isSplashGrey(image, x, y - 1) && isSplashGrey(image, x + SplashWidth - 1, y) &&
                !isSplashGrey(image, x + SplashWidth, y) &&
                isSplashGrey(image, x, y + SplashHeight - 1) &&
                !isSplashGrey(image, x, y + SplashHeight)) {
                ++count;
            }
        }
    }
    return count;
}

// Both monitors: the splash program centres its box on the whole X screen.
QImage grabDesktop()
{
    // virtualGeometry covers both monitors, and window id 0 grabs the root window, so the grab
    // shows the whole X screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen->virtualGeometry();
    // The format is converted so that pixel() gives comparable RGB values whatever format the grab
    // came in.
    return screen->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window's first frame holds the coloured logo; until then the screen is black and grey.
bool showsPlayerFrame(const QImage& image)
{
    // Only every second pixel in both directions is sampled, which still hits any coloured area at
    // least two pixels across.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            // Black and grey have zero saturation, so they never pass the 128 threshold, out of
            // 255.
            if (QColor(image.pixel(x, y)).hsvSaturation() > 128)
                return true;
        }
    }
    return false;
}

} // namespace

// The player program as a whole: start-up, refusal of a second process, crash logging and
// the ordered end, seen from outside on an X server of the test's own.
class TestTessaview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void mainWindowStartsSplash();
    void splashGoneByFirstFrame();
    void subWindowByIdHasNoSplash();
    void secondProcessForRunningIdExits254_data();
    void secondProcessForRunningIdExits254();
    void idBelowTheSubWindowsRunsAsTheMainWindow();
    void brokenSceneExits255();
    void segfaultWritesOneCrashLine();
    void quitSignalsEndInOrder_data();
    void quitSignalsEndInOrder();
    void quitOverSocketEndsInOrder();
    void quitAndWindowCloseTogether();
    void quitRightAfterStart();
    void quitAfterFailedLoadKeepsStoredSettings();
    void logFolderAndRetentionComeFromSettings();

private:
    void verifyOrderlyEnd(PlayerProcess& player, const QString& windowId);
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaview::initTestCase()
{
    // One window manager serves every test of the case; cleanupTestCase destroys it.
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaview::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaview::init()
{
    PlayerProcess::clearData();
    // Logging is on for both windows, so verifyOrderlyEnd and the log checks have a log to read.
    for (const QString& windowId : {MainWindow, SubWindow}) {
        QVERIFY(PlayerProcess::writeSettings(
            windowId, [](TvwConfig& config) { config.setEnableLogging(true); }));
    }
}

void TestTessaview::verifyOrderlyEnd(PlayerProcess& player, const QString& windowId)
{
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 0);
    const QString log = player.log();
    // Exactly one end line, so an end that runs twice fails, for example when a quit and a window
    // close arrive together.
    QCOMPARE(log.count(QStringLiteral("Tessaview will end")), 1);
    // trimmed ignores trailing newlines; nothing may be logged after "Logging will end".
    QVERIFY2(log.trimmed().endsWith(QLatin1StringView("Logging will end")), qPrintable(log));
    // The socket file must have been removed by the time the process exits.
    QVERIFY(!QFile::exists(player.socketPath()));
    // 0 means no process holds the window's claim any more.
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(windowId)), 0);
}

void TestTessaview::mainWindowStartsSplash()
{
    PlayerProcess player;
    player.start();
    // The splash lives from the first moments until the scene has loaded.
    bool splashSeen = false;
    // splashSeen latches, so a splash seen in any poll still counts once the window has appeared
    // and the splash has gone.
    QVERIFY(QTest::qWaitFor(
        [&] {
            splashSeen = splashSeen || !PlayerProcess::splashProcesses().isEmpty();
            return player.window() != 0;
        },
        30000));
    QVERIFY(splashSeen);
    // Only after the window exists must the splash process be gone, within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(PlayerProcess::splashProcesses().isEmpty(), 10000);
    QVERIFY(player.waitUntilServing());
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(MainWindow)), player.processId());
    QVERIFY(player.sendQuit());
    verifyOrderlyEnd(player, MainWindow);
}

void TestTessaview::splashGoneByFirstFrame()
{
    PlayerProcess player;
    player.start();
    // The splash program's box and the window take turns: never two boxes, none once the
    // window has drawn.
    int mostBoxes = 0;
    // Stays -1 if no first frame is ever seen; the QCOMPARE with 0 below then fails as well.
    int boxesAtFirstFrame = -1;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QImage screen = grabDesktop();
                     const int boxes = splashBoxCount(screen);
                     // The most boxes in any single grab, up to and including the grab that shows
                     // the first frame.
                     mostBoxes = qMax(mostBoxes, boxes);
                     if (!showsPlayerFrame(screen))
                         return false;
                     boxesAtFirstFrame = boxes;
                     return true;
                 },
                 60000),
             "the window's first frame");
    QVERIFY2(mostBoxes <= 1, qPrintable(QStringLiteral("%1 splash boxes at once").arg(mostBoxes)));
    QCOMPARE(boxesAtFirstFrame, 0);
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

void TestTessaview::subWindowByIdHasNoSplash()
{
    PlayerProcess player(SubWindow);
    player.start({QStringLiteral("--id"), SubWindow});
    // The poll stops at whichever comes first, a splash process or the window; the next check
    // reads the splash list only at that moment.
    QVERIFY(QTest::qWaitFor(
        [&] { return !PlayerProcess::splashProcesses().isEmpty() || player.window() != 0; },
        30000));
    QVERIFY(PlayerProcess::splashProcesses().isEmpty());
    QVERIFY(player.waitUntilServing());
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(SubWindow)), player.processId());
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(MainWindow)), 0);
    QVERIFY(player.sendQuit());
    verifyOrderlyEnd(player, SubWindow);
}

void TestTessaview::secondProcessForRunningIdExits254_data()
{
    QTest::addColumn<QStringList>("arguments");

    // Without --id the second process asks for the main window.
    QTest::newRow("no id") << QStringList();
    // Ids between the main window's and the first sub window's name no window: they are the
    // main window's, so they meet its claim.
    QTest::newRow("id 2") << QStringList{QStringLiteral("--id"), QStringLiteral("WID000000002")};
    QTest::newRow("id 10") << QStringList{QStringLiteral("--id"), QStringLiteral("WID000000010")};
}

void TestTessaview::secondProcessForRunningIdExits254()
{
    QFETCH(QStringList, arguments);

    PlayerProcess first;
    first.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(first.waitUntilServing());
    // Waits for the first process's log, so the file list below already includes it.
    QTRY_VERIFY_WITH_TIMEOUT(first.log().contains(QLatin1StringView("Logging started")), 10000);
    const QStringList filesBefore = QDir(PlayerProcess::dataDir()).entryList();

    // Refused before it starts a splash, opens the log or touches any file.
    PlayerProcess second;
    second.start(arguments);
    bool splashSeen = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     splashSeen = splashSeen || !PlayerProcess::splashProcesses().isEmpty();
                     // The poll ends only once the second process has ended on its own.
                     return second.process().state() == QProcess::NotRunning;
                 },
                 30000),
             "the second process is still running");
    QVERIFY(!splashSeen);
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 254);
    // Still a single start line, so the second process wrote nothing into the first one's log.
    QCOMPARE(first.log().count(QLatin1StringView("Logging started")), 1);
    // The same entries as before: the second process added no file to the data folder and removed
    // none.
    QCOMPARE(QDir(PlayerProcess::dataDir()).entryList(), filesBefore);
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(MainWindow)), first.processId());
    QVERIFY(first.sendQuit());
    QVERIFY(first.waitForExit());
}

void TestTessaview::idBelowTheSubWindowsRunsAsTheMainWindow()
{
    const QString unknownId = QStringLiteral("WID000000002");
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen"), QStringLiteral("--id"), unknownId});
    QVERIFY2(player.waitUntilServing(), "the main window's socket never answered");

    // One window throughout: its claim, its socket and its log folder.
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(MainWindow)), player.processId());
    // The unknown id gets no claim of its own; the process runs under the main window's claim.
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(unknownId)), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        player.log().contains(QStringLiteral("--id \"%1\" is not a window id").arg(unknownId)),
        10000);
    // No log folder is made under the unknown id's name.
    QVERIFY(!QFileInfo::exists(PlayerProcess::dataDir() + QStringLiteral("/Logs/") + unknownId));
    QVERIFY(player.sendQuit());
    verifyOrderlyEnd(player, MainWindow);
}

void TestTessaview::brokenSceneExits255()
{
    // A module the scene imports, shadowed by one whose qmldir names a file that is broken.
    QTemporaryDir imports;
    QVERIFY(imports.isValid());
    QVERIFY(QDir(imports.path()).mkpath(QStringLiteral("QtMultimedia")));
    QFile qmldir(imports.filePath(QStringLiteral("QtMultimedia/qmldir")));
    QVERIFY(qmldir.open(QIODevice::WriteOnly));
    // The qmldir maps the VideoOutput type to Broken.qml.
    qmldir.write("module QtMultimedia\nVideoOutput 6.0 Broken.qml\n");
    qmldir.close();
    QFile broken(imports.filePath(QStringLiteral("QtMultimedia/Broken.qml")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file ends inside an open brace, so it cannot be parsed.
    broken.write("import QtQuick\nItem {\n");
    broken.close();

    PlayerProcess player;
    // QML_IMPORT_PATH puts the temporary folder on the QML import path, where its QtMultimedia is
    // found before the installed one.
    player.start({QStringLiteral("--withoutSplashScreen")},
                 {QStringLiteral("QML_IMPORT_PATH=") + imports.path()});
    // No quit is sent; the failed scene load must end the process by itself.
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 255);
    // The failed start leaves no claim behind.
    QCOMPARE(TvwProcessClaim::runningOwner(windowKey(MainWindow)), 0);
}

void TestTessaview::segfaultWritesOneCrashLine()
{
    PlayerProcess player(SubWindow);
    player.start({QStringLiteral("--id"), SubWindow});
    QVERIFY(player.waitUntilServing());
    ::kill(pid_t(player.processId()), SIGSEGV);
    QVERIFY(player.waitForExit());
    // The process died by the signal, not through a normal exit.
    QCOMPARE(player.process().exitStatus(), QProcess::CrashExit);
    const QString crashLog = player.crashLog();
    // A signal from kill() has no fault address: the line names the sender.
    const QRegularExpression line(
        QStringLiteral(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] Unhandled exception: )"
                       R"(code=0x0000000B sent by process=%1\n$)")
            .arg(QCoreApplication::applicationPid()));
    // The pattern is anchored at the start and ends in "\n$", so the crash log must be exactly one
    // line. 0x0000000B is SIGSEGV's number, and the sender is this test's own process, since it
    // called kill().
    QVERIFY2(line.match(crashLog).hasMatch(), qPrintable(crashLog));
}

void TestTessaview::quitSignalsEndInOrder_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestTessaview::quitSignalsEndInOrder()
{
    QFETCH(int, signal);
    PlayerProcess player(SubWindow);
    player.start({QStringLiteral("--id"), SubWindow});
    QVERIFY(player.waitUntilServing());
    ::kill(pid_t(player.processId()), signal);
    // Each of the three signals must lead to the same orderly end as a quit request.
    verifyOrderlyEnd(player, SubWindow);
}

void TestTessaview::quitOverSocketEndsInOrder()
{
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    // The window exists before the quit arrives, so the end also covers closing a window that is
    // up.
    QVERIFY(player.waitForWindow());
    QVERIFY(player.sendQuit());
    verifyOrderlyEnd(player, MainWindow);
}

void TestTessaview::quitAndWindowCloseTogether()
{
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.waitForWindow());
    // A window close request and a quit arrive back to back; verifyOrderlyEnd fails if the end
    // runs twice.
    sendDeleteWindow(player.window());
    QVERIFY(player.sendQuit());
    verifyOrderlyEnd(player, MainWindow);
}

void TestTessaview::quitRightAfterStart()
{
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    // After 100 ms the player's socket may not exist yet.
    QTest::qWait(100);
    // Nobody may answer yet; the request is sent until the process ends or takes it.
    QVERIFY(QTest::qWaitFor(
        [&] { return player.sendQuit() || player.process().state() == QProcess::NotRunning; },
        30000));
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 0);
}

void TestTessaview::quitAfterFailedLoadKeepsStoredSettings()
{
    const QRect stored(123, 45, 640, 360);
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        config.setWindowRect(stored);
        config.setDuration(7000);
    }));
    // Another writer holds the database while the player reads its settings.
    {
        // A named connection, so it does not become the default connection; the block closes it
        // before removeDatabase below.
        QSqlDatabase locker =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(PlayerProcess::dataDir() + QStringLiteral("/AppConfig.db"));
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        // Takes SQLite's exclusive lock on the player's database until the ROLLBACK below.
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        PlayerProcess player;
        player.start({QStringLiteral("--withoutSplashScreen")});
        // A longer wait, since the player meets the lock while reading its settings.
        QVERIFY(player.waitUntilServing(60000));
        // ROLLBACK releases the lock and writes nothing.
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        // The query and the connection are closed, and the QSqlDatabase object goes out of scope
        // before removeDatabase, so no query still uses the connection.
        lock.finish();
        locker.close();

        QVERIFY(player.sendQuit());
        QVERIFY(player.waitForExit());
        QCOMPARE(player.process().exitCode(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    // The window's own section may follow the window; the user's settings stay.
    int duration = 0;
    QVERIFY(PlayerProcess::readSettings(
        MainWindow, [&](const TvwConfig& config) { duration = config.duration(); }));
    // The stored duration of 7000 survived the run and the quit.
    QCOMPARE(duration, 7000);
}

void TestTessaview::logFolderAndRetentionComeFromSettings()
{
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        // Logs go to a folder of the test's own, kept for 3 days.
        config.setLogFolderPath(logs.path());
        config.setLogRetentionDays(3);
    }));
    // Logs go into a subfolder named after the window id.
    const QDir windowLogs(logs.filePath(MainWindow));
    QVERIFY(windowLogs.mkpath(QStringLiteral(".")));
    const QDate today = QDate::currentDate();
    const auto logName = [](const QDate& day) {
        return QStringLiteral("logs_%1.log").arg(day.toString(Qt::ISODate));
    };
    // Empty files, 10 days and 1 day old; with 3 days of retention only the 10-day file is past
    // it.
    for (const QDate& day : {today.addDays(-10), today.addDays(-1)}) {
        QFile old(windowLogs.filePath(logName(day)));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }

    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(windowLogs.filePath(logName(today))), 10000);
    // The player must delete the 10-day file within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(windowLogs.filePath(logName(today.addDays(-10)))),
                             10000);
    // The 1-day file lies within the 3 days and stays.
    QVERIFY(QFile::exists(windowLogs.filePath(logName(today.addDays(-1)))));
    // Today's log goes only to the configured folder, not to the player's default log folder.
    QVERIFY(!QFile::exists(QDir(player.logFolder()).filePath(logName(today))));
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

// Runs the tests on the X server of the test's own.
TVW_XVFB_TEST_MAIN(TestTessaview)
#include "tst_tessaview.moc"
