#include "PlayerProcess.h"
#include "SlowWindowManager.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "XcbAtom.h"
#include "WaitUntilHeld.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <utility>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QRect Left(0, 0, 1920, 1080);
const QRect Right(1920, 0, 1920, 1080);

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

// What a desktop sends to the root window when the user maximises a window, makes it full
// screen or restores it through the window manager, for example from a title bar it draws.
enum class StateAction { Remove = 0, Add = 1 };

void requestWindowState(quint32 window, StateAction action, const QByteArrayList& properties)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t event = xcbClientMessage(connection, window, "_NET_WM_STATE");
    event.data.data32[0] = quint32(action);
    for (qsizetype i = 0; i < properties.size(); ++i)
        event.data.data32[1 + i] = xcbAtomNamed(connection, properties.at(i));
    constexpr quint32 FromPager = 2;
    event.data.data32[3] = FromPager;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

const QByteArrayList Maximised{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};
const QByteArrayList FullScreen{"_NET_WM_STATE_FULLSCREEN"};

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
    void rectangleBeyondScreensIsBroughtIn_data();
    void rectangleBeyondScreensIsBroughtIn();
    void moveIsSavedAfterItEnds();
    void moveIsSavedAcrossClockStepBack();
    void moveJustBeforeQuitIsSaved_data();
    void moveJustBeforeQuitIsSaved();
    void maximiseKeepsNormalRectangle();
    void fullScreenKeepsNormalRectangle();
    void followsWindowManagerStates_data();
    void followsWindowManagerStates();
    void windowManagerRoundTripKeepsNormalRectangle();
    void setRectAndMoveToScreenOverSocket();
    void setRectOverSocketStaysOnDesktop_data();
    void setRectOverSocketStaysOnDesktop();
    void stateSentAtFirstAnswerIsSaved();
    void rectSentAtFirstAnswerSurvivesKill_data();
    void rectSentAtFirstAnswerSurvivesKill();
    void rectWrittenDuringStartIsKept();
    void windowMoverBringsWindowUnderPointer();
    void smallWindowPassesSettingsPanelUnchanged();
    void latePlacementKeepsStoredRectangle_data();
    void latePlacementKeepsStoredRectangle();
    void heldResizeKeepsStoredRectangle();
    void stateChangeDuringHeldResizeKeepsStoredRectangle_data();
    void stateChangeDuringHeldResizeKeepsStoredRectangle();
    void stateLeftBeforeMoveKeepsNormalRectangle_data();
    void stateLeftBeforeMoveKeepsNormalRectangle();
    void pinnedWindowComesBackToItsMonitor();
    void quickQuitKeepsStoredRectangle_data();
    void quickQuitKeepsStoredRectangle();

private:
    bool startPlayer(const QRect& rect, bool pinned = false,
                     Qt::WindowState state = Qt::WindowNoState);
    bool restartPlayer();
    // Kills the player as a crash or a power cut would, and starts it again.
    bool restartPlayerAfterKill();
    bool startPlayerAgain();
    // Starts the player at rect and sends it the request as soon as its socket answers: the
    // reply, empty when the player never answered.
    QString startPlayerAndAskAtOnce(const QRect& rect, const QString& word,
                                    const QString& argument);
    // Puts the slow window manager in openbox's place for the rest of the test.
    bool useSlowWindowManager();
    // Starts the player at rect under the slow window manager, which holds every move: returns
    // once the window manager holds the player's resize to rect.
    bool startPlayerWithMovesHeld(const QRect& rect);

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<SlowWindowManager> m_slowWindowManager;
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
    if (m_slowWindowManager) {
        m_slowWindowManager.reset();
        m_windowManager = std::make_unique<WindowManager>();
        QVERIFY(m_windowManager->waitForStarted());
    }
}

bool TestTessaviewWindow::useSlowWindowManager()
{
    m_windowManager.reset();
    // The server lets go of openbox's hold on the screen only once it has seen it leave.
    return QTest::qWaitFor([this] {
        m_slowWindowManager = std::make_unique<SlowWindowManager>(QList<QRect>{Left, Right});
        return m_slowWindowManager->isRunning();
    });
}

bool TestTessaviewWindow::startPlayer(const QRect& rect, bool pinned, Qt::WindowState state)
{
    if (!PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
            config.setEnableLogging(true);
            config.setWindowRect(rect);
            config.setWindowState(state);
            config.setWindowPinning(pinned);
        })) {
        return false;
    }
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    // Until it has set up playing, the player's start-up may still apply the stored rectangle
    // and state, and the window's moves and state changes are not yet saved.
    return m_player->waitUntilServing() && m_player->waitForWindow() &&
           QTest::qWaitFor([this] { return m_player->playingStatus() > 0; }, 30000);
}

bool TestTessaviewWindow::startPlayerWithMovesHeld(const QRect& rect)
{
    if (!useSlowWindowManager())
        return false;
    m_slowWindowManager->hold();
    // The window manager may read the player's requests after its socket answers.
    return startPlayer(rect) &&
           QTest::qWaitFor(
               [&] { return m_slowWindowManager->holdsSize(m_player->window(), rect.size()); },
               30000);
}

bool TestTessaviewWindow::restartPlayer()
{
    if (!m_player->sendQuit() || !m_player->waitForExit())
        return false;
    return startPlayerAgain();
}

bool TestTessaviewWindow::restartPlayerAfterKill()
{
    m_player->process().kill();
    if (!m_player->waitForExit())
        return false;
    return startPlayerAgain();
}

bool TestTessaviewWindow::startPlayerAgain()
{
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    return m_player->waitUntilServing() && m_player->waitForWindow();
}

QString TestTessaviewWindow::startPlayerAndAskAtOnce(const QRect& rect, const QString& word,
                                                     const QString& argument)
{
    if (!PlayerProcess::writeSettings(MainWindow,
                                      [&](TvwConfig& config) { config.setWindowRect(rect); })) {
        return {};
    }
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QString reply;
    QTest::qWaitFor(
        [&] {
            reply = m_player->ask(word, argument);
            return !reply.isEmpty();
        },
        30000);
    return reply;
}

void TestTessaviewWindow::comesBackAtSavedRectangle()
{
    const QRect rect(2100, 150, 640, 360);
    QVERIFY(startPlayer(rect));
    QVERIFY(m_player->waitForSteadyGeometry(rect, 10000));
}

void TestTessaviewWindow::rectangleBeyondScreensIsBroughtIn_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");

    QTest::newRow("far larger than the screens")
        << QRect(0, 0, 100000, 100000) << QRect(0, 0, 3840, 1080);
    QTest::newRow("far right of the screens")
        << QRect(100000, 200, 640, 360) << QRect(3200, 200, 640, 360);
    QTest::newRow("above and left of the screens")
        << QRect(-5000, -3000, 640, 360) << QRect(0, 0, 640, 360);
}

// A stored rectangle the screens cannot show, as a damaged or hand-edited row may hold, is
// brought onto them, and the log says so.
void TestTessaviewWindow::rectangleBeyondScreensIsBroughtIn()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);

    QVERIFY(startPlayer(stored));
    QVERIFY(m_player->waitForSteadyGeometry(placed, 10000));
    QVERIFY(m_player->log().contains(QStringLiteral("lies beyond the screens")));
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
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), QRect(300, 250, 640, 360),
                              5000);
}

// The save waits for a move to settle by elapsed time, which a step of the wall clock back (an
// NTP correction at boot) must not stretch by hours.
void TestTessaviewWindow::moveIsSavedAcrossClockStepBack()
{
    const QStringList libraries =
        QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs);
    QString faketime;
    for (const QString& folder : libraries) {
        const QString path = QStringLiteral("/usr/lib/%1/faketime/libfaketime.so.1").arg(folder);
        if (QFile::exists(path))
            faketime = path;
    }
    QVERIFY2(!faketime.isEmpty(), "libfaketime (Debian package faketime) is missing");
    const QString offsetFile = QDir::home().filePath(QStringLiteral("clock-offset"));
    const auto setOffset = [&](const QByteArray& offset) {
        QFile file(offsetFile);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(offset + '\n') > 0;
    };
    QVERIFY(setOffset("+0"));

    const QRect start(100, 100, 640, 360);
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        config.setWindowRect(start);
        config.setWindowState(Qt::WindowNoState);
    }));
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")},
                    {QStringLiteral("LD_PRELOAD=") + faketime,
                     QStringLiteral("FAKETIME_TIMESTAMP_FILE=") + offsetFile,
                     QStringLiteral("FAKETIME_NO_CACHE=1"),
                     QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC=1")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    QVERIFY(m_player->waitForSteadyGeometry(start, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playingStatus() > 0, 20000);

    // The step comes while the save still waits for the move to settle.
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(), QPoint(300, 250), 5000);
    QVERIFY(setOffset("-3h"));
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), QRect(300, 250, 640, 360),
                              5000);
}

void TestTessaviewWindow::moveJustBeforeQuitIsSaved_data()
{
    QTest::addColumn<bool>("byWindowManager");

    QTest::newRow("placed over the socket, QUIT at once") << false;
    QTest::newRow("moved by the window manager, closed by it at once") << true;
}

// A move made just before the player quits, well inside the delay of the save that follows
// moves, is saved by the quit.
void TestTessaviewWindow::moveJustBeforeQuitIsSaved()
{
    QFETCH(bool, byWindowManager);

    const QRect start(100, 100, 640, 360);
    const QRect moved(300, 250, 640, 360);
    // openbox moves its frame and tells the player later; the test's window manager moves the
    // player's window itself, so the server's notice of the move reaches the player before
    // anything the test sends once it has seen the move.
    if (byWindowManager)
        QVERIFY(useSlowWindowManager());
    QVERIFY(startPlayer(start));
    QVERIFY(m_player->waitForSteadyGeometry(start, 10000));

    if (byWindowManager) {
        QVERIFY(PlayerProcess::runTool(QStringLiteral("xdotool"),
                                       {QStringLiteral("windowmove"),
                                        QString::number(m_player->window()),
                                        QString::number(moved.x()), QString::number(moved.y())}));
        QVERIFY(QTest::qWaitFor([&] { return m_player->windowGeometry() == moved; }, 5000));
        // The close follows the move in the player's stream of X events, so the player has
        // taken the move in when it quits; a QUIT over the socket could overtake it.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcbSendDeleteWindow(x11->connection(), m_player->window());
    } else {
        QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("300,250,640,360")),
                 QStringLiteral("(WID000000001)[RES_RECT]ACT"));
        QVERIFY(m_player->sendQuit());
    }
    QVERIFY(m_player->waitForExit());
    QCOMPARE(m_player->process().exitCode(), 0);
    m_player.reset();
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), moved);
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
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), rect);

    // Quitting while maximised keeps both; the next start comes back maximised.
    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    QCOMPARE(savedState(), Qt::WindowMaximized);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), rect);
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitForWindow());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Left, 10000);
}

void TestTessaviewWindow::fullScreenKeepsNormalRectangle()
{
    const QRect rect(2200, 300, 640, 360);
    QVERIFY(startPlayer(rect));
    QVERIFY(m_player->waitForSteadyGeometry(rect, 10000));
    QCOMPARE(m_player->ask(QStringLiteral("SET_WINDOWSTATE"), QStringLiteral("4")),
             QStringLiteral("(WID000000001)[RES_WINDOWSTATE]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Right, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowFullScreen, 5000);
    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    m_player.reset();
    QCOMPARE(savedState(), Qt::WindowFullScreen);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), rect);
}

void TestTessaviewWindow::followsWindowManagerStates_data()
{
    QTest::addColumn<Qt::WindowState>("startState");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArrayList>("properties");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QRect>("geometry");

    const QRect normal(300, 200, 640, 360);
    QTest::newRow("maximise") << Qt::WindowNoState << int(StateAction::Add) << Maximised
                              << Qt::WindowMaximized << Left;
    QTest::newRow("full screen") << Qt::WindowNoState << int(StateAction::Add) << FullScreen
                                 << Qt::WindowFullScreen << Left;
    QTest::newRow("back from maximised") << Qt::WindowMaximized << int(StateAction::Remove)
                                         << Maximised << Qt::WindowNoState << normal;
    QTest::newRow("back from full screen") << Qt::WindowFullScreen << int(StateAction::Remove)
                                           << FullScreen << Qt::WindowNoState << normal;
}

// A state the window manager gives the window is followed and saved like one of the
// player's own; the normal rectangle stays the user's.
void TestTessaviewWindow::followsWindowManagerStates()
{
    QFETCH(Qt::WindowState, startState);
    QFETCH(int, action);
    QFETCH(QByteArrayList, properties);
    QFETCH(Qt::WindowState, state);
    QFETCH(QRect, geometry);

    const QRect normal(300, 200, 640, 360);
    QVERIFY(startPlayer(normal, false, startState));
    // A start-up on a starved machine: the window manager and the player share two cores.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), startState ? Left : normal, 30000);

    requestWindowState(m_player->window(), StateAction(action), properties);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), geometry, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), state, 5000);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), normal);

    QVERIFY(restartPlayer());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), geometry, 10000);
    QCOMPARE(savedState(), state);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), normal);
}

// Maximised and restored by the desktop within one run, on the second monitor: the window
// returns to the rectangle it had, and that rectangle stays the saved one.
void TestTessaviewWindow::windowManagerRoundTripKeepsNormalRectangle()
{
    const QRect normal(2300, 250, 640, 360);
    QVERIFY(startPlayer(normal));
    QVERIFY(m_player->waitForSteadyGeometry(normal, 10000));

    requestWindowState(m_player->window(), StateAction::Add, Maximised);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), Right, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowMaximized, 5000);
    requestWindowState(m_player->window(), StateAction::Remove, Maximised);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), normal, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowNoState, 5000);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), normal);
}

void TestTessaviewWindow::setRectAndMoveToScreenOverSocket()
{
    QVERIFY(startPlayer(QRect(100, 100, 640, 360)));
    // Until the stored place is applied, applying it would undo the request.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(100, 100, 640, 360), 10000);
    QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("2000,120,800,450")),
             QStringLiteral("(WID000000001)[RES_RECT]ACT"));
    QVERIFY(m_player->waitForSteadyGeometry(QRect(2000, 120, 800, 450), 5000));

    // Back to the left monitor, centred in its area at the same size.
    QCOMPARE(m_player->ask(QStringLiteral("MOVE_TO_SCREEN"), QStringLiteral("50,50")),
             QStringLiteral("(WID000000001)[RES_MOVE_TO_SCREEN]ACT"));
    const QRect centred(560, 315, 800, 450);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), centred, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), centred, 5000);
}

void TestTessaviewWindow::setRectOverSocketStaysOnDesktop_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QRect>("placed");

    const QString accepted = QStringLiteral("ACT");
    const QString refused = QStringLiteral("REJ");
    const QRect start(100, 100, 640, 360);
    QTest::newRow("far larger than the screens")
        << "0,0,100000,100000" << accepted << QRect(0, 0, 3840, 1080);
    QTest::newRow("largest size from above left")
        << "-5,-5,2147483647,2147483647" << accepted << QRect(0, 0, 3840, 1080);
    QTest::newRow("far edges past the int range")
        << "2,2,2147483647,2147483647" << accepted << QRect(0, 0, 3840, 1080);
    QTest::newRow("corner near the int limit")
        << "2147483000,2147483000,800,600" << accepted << QRect(3040, 480, 800, 600);
    QTest::newRow("lowest corner")
        << "-2147483648,-2147483648,640,360" << accepted << QRect(0, 0, 640, 360);
    QTest::newRow("across both monitors, kept")
        << "1800,100,400,300" << accepted << QRect(1800, 100, 400, 300);
    QTest::newRow("no width, refused") << "10,20,0,600" << refused << start;
    QTest::newRow("lowest size, refused") << "10,20,-2147483648,-2147483648" << refused << start;
}

// A peer may send any numbers: the window stays on the desktop at a size it can draw, and the
// player goes on answering.
void TestTessaviewWindow::setRectOverSocketStaysOnDesktop()
{
    QFETCH(QString, sent);
    QFETCH(QString, reply);
    QFETCH(QRect, placed);

    QVERIFY(startPlayer(QRect(100, 100, 640, 360)));
    QVERIFY(m_player->waitForSteadyGeometry(QRect(100, 100, 640, 360), 10000));

    QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), sent),
             QStringLiteral("(WID000000001)[RES_RECT]") + reply);
    QVERIFY(m_player->waitForSteadyGeometry(placed, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playingStatus() > 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), placed, 5000);
}

// A peer may set the window's state as soon as the player answers, as the sub-window manager
// does for a card edited just after its window started: the state is the user's and is saved
// at once, not only at the quit.
void TestTessaviewWindow::stateSentAtFirstAnswerIsSaved()
{
    QCOMPARE(startPlayerAndAskAtOnce(QRect(100, 100, 640, 360), QStringLiteral("SET_WINDOWSTATE"),
                                     QString::number(Qt::WindowMaximized)),
             QStringLiteral("(WID000000001)[RES_WINDOWSTATE]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowMaximized, 15000);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), QRect(100, 100, 640, 360));
}

void TestTessaviewWindow::rectSentAtFirstAnswerSurvivesKill_data()
{
    QTest::addColumn<bool>("movesHeld");

    QTest::newRow("window manager at once") << false;
    // As on a starved machine: the window stands nowhere new until long after the request.
    QTest::newRow("window manager holding its moves") << true;
}

// A peer may place the window as soon as the player answers, before the player follows its
// window: the rectangle is the user's and is saved at once, so a kill does not lose it.
void TestTessaviewWindow::rectSentAtFirstAnswerSurvivesKill()
{
    QFETCH(bool, movesHeld);

    const QRect sent(2000, 120, 800, 450);
    if (movesHeld) {
        QVERIFY(useSlowWindowManager());
        m_slowWindowManager->hold();
    }
    QCOMPARE(startPlayerAndAskAtOnce(QRect(100, 100, 640, 360), QStringLiteral("SET_RECT"),
                                     QStringLiteral("2000,120,800,450")),
             QStringLiteral("(WID000000001)[RES_RECT]ACT"));
    // A status answer asked for after the request shows the player has taken the request in.
    // The wait for the window manager's placement, after which the rectangle would be saved
    // too, begins no earlier and lasts ten seconds: the row must hold the rectangle, and the
    // player is killed, well before it ends.
    QVERIFY(QTest::qWaitFor([&] { return m_player->playingStatus() >= 0; }, 30000));
    QVERIFY2(QTest::qWaitFor([&] { return PlayerProcess::savedRectOf(MainWindow) == sent; }, 7000),
             "the rectangle was not saved soon after it was taken in");

    QVERIFY(restartPlayerAfterKill());
    if (movesHeld)
        m_slowWindowManager->releaseAll();
    QVERIFY(m_player->waitForSteadyGeometry(sent, 10000));
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), sent);
}

// Another process, such as the sub-window manager, writes the window's rectangle into the row
// while the player starts: the player moves the window there and its start does not put the
// old rectangle back, in the window or in the row.
void TestTessaviewWindow::rectWrittenDuringStartIsKept()
{
    const QRect written(2000, 120, 800, 450);
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setWindowRect(QRect(100, 100, 640, 360));
    }));
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(PlayerProcess::writeSettings(
        MainWindow, [&](TvwConfig& config) { config.setWindowRect(written); }));

    QVERIFY(m_player->waitForSteadyGeometry(written, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->playingStatus() > 0, 30000);
    QVERIFY(waitUntilHeld([&] { return PlayerProcess::savedRectOf(MainWindow) == written; }, 3000,
                          20000));

    QVERIFY(restartPlayerAfterKill());
    QVERIFY(m_player->waitForSteadyGeometry(written, 10000));
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), written);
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
    // The player plays once the settings panel has been built.
    QVERIFY(startPlayer(rect));
    QCOMPARE(m_player->windowGeometry(), rect);

    // A move is saved with the size the window has by then.
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), QRect(300, 250, 200, 120),
                              5000);
    QCOMPARE(m_player->windowGeometry(), QRect(300, 250, 200, 120));
}

void TestTessaviewWindow::latePlacementKeepsStoredRectangle_data()
{
    QTest::addColumn<int>("placedAfterMs");

    QTest::newRow("placed at once") << 0;
    // Longer than the player gives the window manager to answer once it has placed the window.
    QTest::newRow("placed after a starved start") << 12000;
}

// On a loaded machine the window manager's placement of the new window, at the window's first
// size, can arrive after the player has applied the stored rectangle and begun following the
// window, however long after; it is not the user's rectangle and is not saved.
void TestTessaviewWindow::latePlacementKeepsStoredRectangle()
{
    QFETCH(int, placedAfterMs);

    const QRect stored(2100, 150, 640, 360);
    QVERIFY2(startPlayerWithMovesHeld(stored), "the window manager never got the player's resize");
    if (placedAfterMs > 0)
        QVERIFY(waitUntilHeld([&] { return PlayerProcess::savedRectOf(MainWindow) == stored; },
                              placedAfterMs, 60000));

    m_slowWindowManager->releaseFirst(m_player->window());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(),
                              SlowWindowManager::PlacementOffset, 5000);
    QVERIFY(m_player->windowGeometry().size() != stored.size());
    QVERIFY(waitUntilHeld([&] { return PlayerProcess::savedRectOf(MainWindow) == stored; }, 2000,
                          10000));

    m_slowWindowManager->releaseAll();
    QVERIFY(m_player->waitForSteadyGeometry(stored, 10000));
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), stored);
}

// The window manager carries out where the held moves put the window but holds the player's
// resize: the window stands at its stored place, or at the window manager's own when that
// placement came last, at its first size. It is not yet placed and that rectangle is not
// saved; once the resize lands, where the window stands is.
void TestTessaviewWindow::heldResizeKeepsStoredRectangle()
{
    const QRect stored(2100, 150, 640, 360);
    QVERIFY2(startPlayerWithMovesHeld(stored), "the window manager never got the player's resize");

    m_slowWindowManager->releasePositions(m_player->window());
    QRect moved;
    QVERIFY(waitUntilHeld(
        [&] {
            const QRect now = m_player->windowGeometry();
            const bool still = now == moved;
            moved = now;
            return still && (now.topLeft() == stored.topLeft() ||
                             now.topLeft() == SlowWindowManager::PlacementOffset);
        },
        1000, 10000));
    QVERIFY(moved.size() != stored.size());
    QVERIFY(waitUntilHeld([&] { return PlayerProcess::savedRectOf(MainWindow) == stored; }, 2000,
                          10000));

    m_slowWindowManager->releaseAll();
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().size(), stored.size(), 10000);
    const QRect placed = m_player->windowGeometry();
    QVERIFY(m_player->waitForSteadyGeometry(placed, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), placed, 10000);
}

void TestTessaviewWindow::stateChangeDuringHeldResizeKeepsStoredRectangle_data()
{
    QTest::addColumn<Qt::WindowState>("passingState");
    QTest::addColumn<QByteArrayList>("properties");

    QTest::newRow("maximised and back") << Qt::WindowMaximized << Maximised;
    QTest::newRow("full screen and back") << Qt::WindowFullScreen << FullScreen;
}

// The window manager holds every move and resize but announces states at once: the player
// sees its window back in the normal state while it reports the stored size it asked for and
// the server still has the window at its first size. The window is not placed yet: the window
// manager's first placement, at that size, arriving next, is not saved.
void TestTessaviewWindow::stateChangeDuringHeldResizeKeepsStoredRectangle()
{
    QFETCH(Qt::WindowState, passingState);
    QFETCH(QByteArrayList, properties);

    const QRect stored(2100, 150, 640, 360);
    QVERIFY2(startPlayerWithMovesHeld(stored), "the window manager never got the player's resize");

    // The saved state shows when the player has taken each state change in.
    requestWindowState(m_player->window(), StateAction::Add, properties);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), passingState, 5000);
    requestWindowState(m_player->window(), StateAction::Remove, properties);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowNoState, 5000);

    m_slowWindowManager->releaseFirst(m_player->window());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(),
                              SlowWindowManager::PlacementOffset, 5000);
    QVERIFY(m_player->windowGeometry().size() != stored.size());
    QVERIFY2(waitUntilHeld([&] { return PlayerProcess::savedRectOf(MainWindow) == stored; }, 2000,
                           10000),
             "the stored rectangle was replaced by the window manager's first placement");

    // Where the window manager's held moves leave the window is the user's.
    m_slowWindowManager->releaseAll();
    QRect placed;
    QVERIFY(waitUntilHeld(
        [&] {
            const QRect now = m_player->windowGeometry();
            return std::exchange(placed, now) == now;
        },
        1000, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), placed, 15000);
}

void TestTessaviewWindow::stateLeftBeforeMoveKeepsNormalRectangle_data()
{
    QTest::addColumn<Qt::WindowState>("startState");
    QTest::addColumn<QByteArrayList>("properties");

    QTest::newRow("full screen") << Qt::WindowFullScreen << FullScreen;
    QTest::newRow("maximised") << Qt::WindowMaximized << Maximised;
}

// The window manager announces the normal state before it moves the window back: until then
// the window still has the full-screen or maximised rectangle, which is not the normal one.
void TestTessaviewWindow::stateLeftBeforeMoveKeepsNormalRectangle()
{
    QFETCH(Qt::WindowState, startState);
    QFETCH(QByteArrayList, properties);

    QVERIFY(useSlowWindowManager());
    const QRect normal(300, 200, 640, 360);
    QVERIFY(startPlayer(normal, false, startState));
    QVERIFY(m_player->waitForSteadyGeometry(Left, 10000));

    m_slowWindowManager->hold();
    requestWindowState(m_player->window(), StateAction::Remove, properties);
    QTRY_COMPARE_WITH_TIMEOUT(savedState(), Qt::WindowNoState, 5000);
    QCOMPARE(m_player->windowGeometry(), Left);
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), normal);

    m_slowWindowManager->releaseAll();
    QVERIFY(m_player->waitForSteadyGeometry(normal, 10000));
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), normal);
}

// Last: it takes a monitor away for a while.
void TestTessaviewWindow::pinnedWindowComesBackToItsMonitor()
{
    const QRect rect(2100, 150, 640, 360);
    QVERIFY(startPlayer(rect, true));
    QVERIFY(m_player->waitForSteadyGeometry(rect, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(savedPinnedRect(), rect, 5000);

    // Unplugging the right monitor leaves the window on the left one; plugging it back in
    // returns the window to where it was pinned.
    QVERIFY(XvfbServer::deleteMonitor(QStringLiteral("RIGHT")));
    QVERIFY(
        PlayerProcess::runTool(QStringLiteral("xdotool"),
                               {QStringLiteral("windowmove"), QString::number(m_player->window()),
                                QStringLiteral("300"), QStringLiteral("250")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(), QPoint(300, 250), 5000);
    // The player reads the monitors afresh on each change: had it not yet taken in the
    // unplugging when the monitor comes back, it would see no change at all. The move is
    // saved only after the unplugging was taken in, as the server sent it later.
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), QRect(300, 250, 640, 360),
                              15000);
    QVERIFY(XvfbServer::setMonitor(QStringLiteral("RIGHT"), Right));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), rect, 10000);
    QCOMPARE(savedPinnedRect(), rect);
}

void TestTessaviewWindow::quickQuitKeepsStoredRectangle_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("afterPlaying");
    QTest::addColumn<QRect>("expected");

    // A row with no rectangle, as the sample tool writes it: the window opens centred on the
    // primary monitor at its default size.
    const QRect centred((Left.width() - 640) / 2, (Left.height() - 480) / 2, 640, 480);
    const QRect stored(100, 100, 640, 360);
    QTest::newRow("row with no rectangle, quit at the first answer") << QRect() << false << centred;
    QTest::newRow("row with no rectangle, quit after playing") << QRect() << true << centred;
    QTest::newRow("stored rectangle, quit at the first answer") << stored << false << stored;
    QTest::newRow("stored rectangle, quit after playing") << stored << true << stored;
}

// A quit soon after the start can find the window where the window manager first put it, at
// the size the scene declares, on its way to the stored place: that is not the user's
// rectangle, and the row keeps the one it held.
void TestTessaviewWindow::quickQuitKeepsStoredRectangle()
{
    QFETCH(QRect, stored);
    QFETCH(bool, afterPlaying);
    QFETCH(QRect, expected);

    QVERIFY(useSlowWindowManager());
    m_slowWindowManager->hold();
    QVERIFY(PlayerProcess::writeSettings(MainWindow,
                                         [&](TvwConfig& config) { config.setWindowRect(stored); }));
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    if (afterPlaying)
        QTRY_VERIFY_WITH_TIMEOUT(m_player->playingStatus() > 0, 30000);

    // The window manager's placement lands, after any request the player made before its
    // window was mapped; the player's own move to its place is still held.
    QVERIFY(QTest::qWaitFor(
        [&] {
            m_slowWindowManager->releaseFirst(m_player->window());
            return m_player->windowGeometry().topLeft() == SlowWindowManager::PlacementOffset;
        },
        10000));
    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    QCOMPARE(m_player->process().exitCode(), 0);
    m_player.reset();
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), expected);
}

TVW_XVFB_TEST_MAIN(TestTessaviewWindow)
#include "tst_tessaview_window.moc"
