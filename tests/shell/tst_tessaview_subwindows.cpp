/*
 * Checks that the main player, given settings for three sub windows, starts only those flagged to
 * start with it at their stored rectangles, and that they keep running after the main player
 * quits. A window manager is started once before the test and dropped after it. The test writes
 * all settings before starting the main player. Cleanup quits each sub window first. A sub window
 * counts as running only if its own process answers a GET_RUNNING request.
 */
#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QTest>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QString Lobby = QStringLiteral("WID000000011");
const QString Hall = QStringLiteral("WID000000012");
const QString Yard = QStringLiteral("WID000000013");

// True only for the exact reply, e.g. "(WID000000011)[RET_RUNNING]true" for Lobby; any other
// reply, including an empty one, gives false.
bool answers(const QString& windowId)
{
    return PlayerProcess(windowId).ask(QStringLiteral("GET_RUNNING")) ==
           QStringLiteral("(%1)[RET_RUNNING]true").arg(windowId);
}

} // namespace

// The main player and the sub windows it starts, each a player process of its own, on two
// monitors with a window manager.
class TestTessaviewSubWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowStartsAutoStartSubWindows();

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaviewSubWindows::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewSubWindows::cleanupTestCase()
{
    for (const QString& id : {Lobby, Hall, Yard}) {
        PlayerProcess(id).sendQuit();
        // Waits up to 30 s until no process owns the id before moving to the next one, so every
        // sub window is gone before the window manager is reset.
        QTRY_VERIFY_WITH_TIMEOUT(PlayerProcess::ownerOf(id) == 0, 30000);
    }
    m_windowManager.reset();
}

// Quitting the main window leaves them running.
void TestTessaviewSubWindows::mainWindowStartsAutoStartSubWindows()
{
    PlayerProcess::clearData();
    const QRect lobbyRect(100, 100, 640, 360);
    const QRect hallRect(2020, 100, 640, 360);
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [](TvwConfig& config) {
        config.setDataDirPath(PlayerProcess::stillFolder(QStringLiteral("Main"), Qt::darkGreen));
        config.setWindowRect(QRect(400, 400, 640, 360));
    }));
    QVERIFY(PlayerProcess::writeSubWindow(Lobby, QStringLiteral("Lobby"), Qt::darkRed, lobbyRect,
                                          true));
    QVERIFY(
        PlayerProcess::writeSubWindow(Hall, QStringLiteral("Hall"), Qt::darkBlue, hallRect, true));
    // Yard alone gets false as the last flag, and the test expects it to stay unstarted.
    QVERIFY(PlayerProcess::writeSubWindow(Yard, QStringLiteral("Yard"), Qt::darkYellow,
                                          QRect(300, 600, 640, 360), false));

    PlayerProcess mainPlayer;
    mainPlayer.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(mainPlayer.waitUntilServing());
    QTRY_VERIFY_WITH_TIMEOUT(answers(Lobby), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(answers(Hall), 60000);
    QVERIFY(PlayerProcess::waitForSteadyGeometryOf(Lobby, lobbyRect, 60000));
    QVERIFY(PlayerProcess::waitForSteadyGeometryOf(Hall, hallRect, 60000));
    // Checks both that no process owns Yard and that it gives no running answer.
    QCOMPARE(PlayerProcess::ownerOf(Yard), 0);
    QVERIFY(!answers(Yard));

    QVERIFY(mainPlayer.sendQuit());
    QVERIFY(mainPlayer.waitForExit());
    // The sub windows outlive the main player, and Hall stays where it was placed.
    QVERIFY(answers(Lobby));
    QVERIFY(answers(Hall));
    QCOMPARE(PlayerProcess::windowGeometryOf(Hall), hallRect);
}

TVW_XVFB_TEST_MAIN(TestTessaviewSubWindows)
#include "tst_tessaview_subwindows.moc"
