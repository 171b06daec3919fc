/*
 * Runs real player processes under Xvfb beside a window manager and checks how they behave among
 * other processes. The tests cover two windows whose key files were made to collide, a SIGKILLed
 * player whose window id must be free for a new start, the splash process that must go when its
 * player is killed, and a player in its own mount namespace on a nearly full disk. initTestCase
 * starts one window manager for all tests. init clears the data and writes settings for both
 * window ids before each test.
 */
#include "PlayerProcess.h"
#include "WindowManager.h"

#include "SharedKeyFiles.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QString SubWindow = QStringLiteral("WID000000011");

// The window id fills the placeholder, so each window gets its own key name.
QString windowKey(const QString& windowId)
{
    return QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId);
}

// True while xdotool's search finds a window of class FLTK; xdotool search exits non-zero when it
// finds none.
bool splashWindowShown()
{
    return PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("FLTK")});
}

// Why a player on a nearly full disk stopped short of what the test waited for.
QString whyNot(PlayerProcess& player, const QString& awaited)
{
    const QProcess& process = player.process();
    // A player that still runs only ran out of time; its exit status and code mean something only
    // once it has ended.
    if (process.state() != QProcess::NotRunning)
        return QStringLiteral("the player on a nearly full disk did not %1 in time").arg(awaited);
    const QString end = process.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("it crashed")
                            : QStringLiteral("exit code %1").arg(process.exitCode());
    return QStringLiteral("the player ended on a nearly full disk before it could %1 (%2): the "
                          "shader and QML disk caches must be off there")
        .arg(awaited, end);
}

// Stops looking once the player has ended; each look is bounded by the reply timeout.
bool waitUntilPlaying(PlayerProcess& player, int timeoutMs)
{
    bool playing = false;
    // Also stops when the process has ended, so a dead player fails at once instead of after
    // timeoutMs; returning playing rather than qWaitFor's result reports an ended player as not
    // playing.
    QTest::qWaitFor(
        [&] {
            playing = player.playingStatus() == PlayingStatus::Playing;
            return playing || player.process().state() == QProcess::NotRunning;
        },
        timeoutMs);
    return playing;
}

} // namespace

// Players among other processes: side by side, killed and started again.
class TestTessaviewProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void windowsWhoseOldKeysCollideRunSideBySide();
    void killedPlayerStartsAgainAtOnce();
    void killedPlayerTakesItsSplashAlong();
    void nearlyFullDiskAtStartKeepsPlaying();

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaviewProcesses::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewProcesses::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewProcesses::init()
{
    PlayerProcess::clearData();
    // An empty setter writes each window's settings unchanged, so both ids have a row before every
    // test.
    for (const QString& windowId : {MainWindow, SubWindow})
        QVERIFY(PlayerProcess::writeSettings(windowId, [](TvwConfig&) {}));
}

void TestTessaviewProcesses::windowsWhoseOldKeysCollideRunSideBySide()
{
    // The collision is made before either player starts, so both must start against keys that
    // collide.
    QVERIFY(shareKeyFile(windowKey(MainWindow), windowKey(SubWindow)));

    PlayerProcess main;
    main.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(main.waitUntilServing());
    PlayerProcess sub(SubWindow);
    sub.start({QStringLiteral("--id"), SubWindow});
    QVERIFY2(sub.waitUntilServing(), qPrintable(QString::number(sub.process().exitCode())));
    // Each window must be owned by its own player's process id despite the collision.
    QCOMPARE(PlayerProcess::ownerOf(MainWindow), main.processId());
    QCOMPARE(PlayerProcess::ownerOf(SubWindow), sub.processId());

    QVERIFY(sub.sendQuit());
    QVERIFY(main.sendQuit());
    QVERIFY(sub.waitForExit());
    QVERIFY(main.waitForExit());
    removeKeyFiles({windowKey(MainWindow), windowKey(SubWindow)});
}

void TestTessaviewProcesses::killedPlayerStartsAgainAtOnce()
{
    PlayerProcess killed(SubWindow);
    killed.start({QStringLiteral("--id"), SubWindow});
    QVERIFY(killed.waitUntilServing());
    ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForExit());
    QCOMPARE(PlayerProcess::ownerOf(SubWindow), 0);

    PlayerProcess next(SubWindow);
    next.start({QStringLiteral("--id"), SubWindow});
    // On failure the exit code shows why the second player stopped.
    QVERIFY2(next.waitUntilServing(), qPrintable(QString::number(next.process().exitCode())));
    QCOMPARE(PlayerProcess::ownerOf(SubWindow), next.processId());
    QVERIFY(next.sendQuit());
    QVERIFY(next.waitForExit());
    QCOMPARE(next.process().exitCode(), 0);
}

void TestTessaviewProcesses::killedPlayerTakesItsSplashAlong()
{
    PlayerProcess player;
    // Started without --withoutSplashScreen, so a splash process appears and is waited for.
    player.start();
    QVERIFY(QTest::qWaitFor([] { return !PlayerProcess::splashProcesses().isEmpty(); }, 30000));
    ::kill(pid_t(player.processId()), SIGKILL);
    QVERIFY(player.waitForExit());

    // Both the splash processes and the FLTK window must be gone within 10 s of the kill.
    QTRY_VERIFY_WITH_TIMEOUT(PlayerProcess::splashProcesses().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!splashWindowShown(), 10000);
}

void TestTessaviewProcesses::nearlyFullDiskAtStartKeepsPlaying()
{
    const QStringList ownMounts{QStringLiteral("unshare"), QStringLiteral("--user"),
                                QStringLiteral("--map-root-user"), QStringLiteral("--mount")};
    // Probes with true first: without a user and mount namespace of our own the test is skipped
    // rather than failed.
    if (!PlayerProcess::runTool(ownMounts.first(), ownMounts.mid(1) << QStringLiteral("true")))
        QSKIP("No mount namespace of our own here");
    QTemporaryDir home;
    QVERIFY(home.isValid());

    PlayerProcess player(SubWindow);
    // The player runs under unshare through the nearly-full-disk tool with the temporary home, and
    // each wait below explains through whyNot whether it timed out or the player ended.
    player.startThrough(
        ownMounts + QStringList{QStringLiteral(TVW_NEARLY_FULL_DISK), home.path()},
        {QStringLiteral("--withoutSplashScreen"), QStringLiteral("--id"), SubWindow});
    QVERIFY2(player.waitUntilServing(), qPrintable(whyNot(player, QStringLiteral("serve"))));
    QVERIFY2(player.waitForWindow(), qPrintable(whyNot(player, QStringLiteral("show its window"))));
    QVERIFY2(waitUntilPlaying(player, 30000), qPrintable(whyNot(player, QStringLiteral("play"))));
    QVERIFY2(player.sendQuit(), qPrintable(whyNot(player, QStringLiteral("take the quit"))));
    QVERIFY(player.waitForExit());
    // A quit over the socket must end the player normally with code 0, even on the full disk.
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 0);
}

TVW_XVFB_TEST_MAIN(TestTessaviewProcesses)
#include "tst_tessaview_processes.moc"
