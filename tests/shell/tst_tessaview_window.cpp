#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QTest>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QRect Left(0, 0, 1920, 1080);
const QRect Right(1920, 0, 1920, 1080);

QRect savedRect()
{
    QRect rect;
    PlayerProcess::readSettings(MainWindow,
                                [&](const TvwConfig& config) { rect = config.windowRect(); });
    return rect;
}

Qt::WindowState savedState()
{
    Qt::WindowState state = Qt::WindowNoState;
    PlayerProcess::readSettings(MainWindow,
                                [&](const TvwConfig& config) { state = config.windowState(); });
    return state;
}

QRect savedPinnedRect()
{
    QRect rect;
    PlayerProcess::readSettings(
        MainWindow, [&](const TvwConfig& config) { rect = config.pinnedWindowRect().toRect(); });
    return rect;
}

} // namespace

// The window's rectangle, state and monitor on two monitors with a window manager, driven
// from outside: by the settings row, the window manager, the socket and the window mover.
class TestTessaviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void comesBackAtSavedRectangle();
    void moveIsSavedAfterItEnds();
    void maximiseKeepsNormalRectangle();
    void fullScreenKeepsNormalRectangle();
    void setRectAndMoveToScreenOverSocket();
    void windowMoverBringsWindowUnderPointer();
    void smallWindowPassesSettingsPanelUnchanged();
    void pinnedWindowComesBackToItsMonitor();

private:
    bool startPlayer(const QRect& rect, bool pinned = false);

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestTessaviewWindow::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewWindow::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewWindow::init()
{
    PlayerProcess::clearData();
}

void TestTessaviewWindow::cleanup()
{
    if (m_player) {
        m_player->sendQuit();
        m_player->waitForExit();
        m_player.reset();
    }
}

bool TestTessaviewWindow::startPlayer(const QRect& rect, bool pinned)
{
    if (!PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
            config.setEnableLogging(true);
            config.setWindowRect(rect);
            config.setWindowState(Qt::WindowNoState);
            config.setWindowPinning(pinned);
        })) {
        return false;
    }
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    return m_player->waitUntilServing() && m_player->waitForWindow();
}

void TestTessaviewWindow::comesBackAtSavedRectangle()
{
    const QRect rect(2100, 150, 640, 360);
    QVERIFY(startPlayer(rect));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
}

void TestTessaviewWindow::moveIsSavedAfterItEnds()
{
    QVERIFY(startPlayer(QRect(100, 100, 640, 360)));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(100, 100, 640, 360), 10000);
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(), QPoint(300, 250), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(savedRect(), QRect(300, 250, 640, 360), 5000);
}

void TestTessaviewWindow::maximiseKeepsNormalRectangle()
{
    const QRect rect(200, 200, 640, 360);
    QVERIFY(startPlayer(rect));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
    QCOMPARE(m_player->ask(QStringLiteral("SET_WINDOWSTATE"), QStringLiteral("2")),
             QStringLiteral("(WID000000001)[RES_WINDOWSTATE]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Left, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowMaximized, 5000);
    QCOMPARE(savedRect(), rect);

    // Quitting while maximised keeps both; the next start comes back maximised.
    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    QCOMPARE(savedState(), Qt::WindowMaximized);
    QCOMPARE(savedRect(), rect);
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitForWindow());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Left, 10000);
}

void TestTessaviewWindow::fullScreenKeepsNormalRectangle()
{
    const QRect rect(2200, 300, 640, 360);
    QVERIFY(startPlayer(rect));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
    QCOMPARE(m_player->ask(QStringLiteral("SET_WINDOWSTATE"), QStringLiteral("4")),
             QStringLiteral("(WID000000001)[RES_WINDOWSTATE]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Right, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowFullScreen, 5000);
    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    m_player.reset();
    QCOMPARE(savedState(), Qt::WindowFullScreen);
    QCOMPARE(savedRect(), rect);
}

void TestTessaviewWindow::setRectAndMoveToScreenOverSocket()
{
    QVERIFY(startPlayer(QRect(100, 100, 640, 360)));
    QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("2000,120,800,450")),
             QStringLiteral("(WID000000001)[RES_RECT]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(2000, 120, 800, 450), 5000);

    // Back to the left monitor, centred in its area at the same size.
    QCOMPARE(m_player->ask(QStringLiteral("MOVE_TO_SCREEN"), QStringLiteral("50,50")),
             QStringLiteral("(WID000000001)[RES_MOVE_TO_SCREEN]ACT"));
    const QRect centred(560, 315, 800, 450);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), centred, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(savedRect(), centred, 5000);
}

void TestTessaviewWindow::windowMoverBringsWindowUnderPointer()
{
    QVERIFY(startPlayer(QRect(100, 100, 640, 360)));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(100, 100, 640, 360), 10000);
    QVERIFY(PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("2500"), QStringLiteral("500")}));
    QVERIFY(PlayerProcess::runTool(QStringLiteral(TVW_DISPLAYSHIFT), {}));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(2560, 360, 640, 360), 5000);
}

// The settings panel, with its position-and-size editor, is built at every start, shown or
// not; a window smaller than the editor's default size must come through it unchanged.
void TestTessaviewWindow::smallWindowPassesSettingsPanelUnchanged()
{
    const QRect rect(100, 100, 200, 120);
    QVERIFY(startPlayer(rect));
    // Playback is set up only once the settings panel has been built.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playingStatus() > 0, 20000);
    QCOMPARE(m_player->windowGeometry(), rect);

    // A move is saved with the size the window has by then.
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(savedRect(), QRect(300, 250, 200, 120), 5000);
    QCOMPARE(m_player->windowGeometry(), QRect(300, 250, 200, 120));
}

// Last: it takes a monitor away for a while.
void TestTessaviewWindow::pinnedWindowComesBackToItsMonitor()
{
    const QRect rect(2100, 150, 640, 360);
    QVERIFY(startPlayer(rect, true));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(savedPinnedRect(), rect, 5000);

    // Unplugging the right monitor leaves the window on the left one; plugging it back in
    // returns the window to where it was pinned.
    QVERIFY(XvfbServer::deleteMonitor(QStringLiteral("RIGHT")));
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(), QPoint(300, 250), 5000);
    QVERIFY(XvfbServer::setMonitor(QStringLiteral("RIGHT"), Right));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
    QCOMPARE(savedPinnedRect(), rect);
}

TVW_XVFB_TEST_MAIN(TestTessaviewWindow)
#include "tst_tessaview_window.moc"
