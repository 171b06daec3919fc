#include "DockPanel.h"
#include "PlayerProcess.h"
#include "SettingsPanelDriver.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "TvwWindowsSection.h"
#include "WaitUntilHeld.h"
#include "XvfbTestMain.h"

#include <QTest>

#include <csignal>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
// A task bar along the bottom of the left monitor.
const QRect PanelRect(0, 1040, 1920, 40);

bool moveMouse(const QPoint& point)
{
    return PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

bool pressButton(bool down)
{
    return PlayerProcess::runTool(
        QStringLiteral("xdotool"),
        {down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Shows the bars with a click away from the play button unless they are shown; true once
// they have stood still for half a second, as a press counts on a handle only once its bar
// has finished sliding in. The bars hide again a few seconds after the click, and a click the
// window took while busy starting shows nothing: both are made again.
bool showBarsInPlace(const SettingsPanelDriver& bars, const QRect& window)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (bars.topBarHeight() <= 0 &&
            !SettingsPanelDriver::click(window.topLeft() + QPoint(100, 100))) {
            return false;
        }
        int last = -1;
        const bool inPlace = waitUntilHeld(
            [&] {
                const int height = bars.topBarHeight();
                const bool still = height > 0 && height == last;
                last = height;
                return still;
            },
            500, 4000);
        if (inPlace)
            return true;
    }
    return false;
}

// Presses at from once the bars stand still and moves the pressed pointer by offset.
bool pressAndMove(const SettingsPanelDriver& bars, const QRect& window, const QPoint& from,
                  const QPoint& offset)
{
    return showBarsInPlace(bars, window) && moveMouse(from) && pressButton(true) &&
           moveMouse(from + offset);
}

// Starts the player with its window in the normal state at start; true once it plays there.
bool startPlayingAt(PlayerProcess& player, const QRect& start, bool pinned = false)
{
    if (!PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
            config.setWindowRect(start);
            config.setWindowState(Qt::WindowNoState);
            config.setWindowPinning(pinned);
        })) {
        return false;
    }
    player.start({QStringLiteral("--withoutSplashScreen")});
    // Until playback runs the start-up logo covers the window and takes the clicks.
    return player.waitUntilServing() && player.waitForWindow() &&
           player.waitForSteadyGeometry(start, 10000) &&
           QTest::qWaitFor([&] { return player.playingStatus() == PlayingStatus::Playing; }, 30000);
}

enum class Handle { TopBar, BottomBar, BottomRightCorner, BottomLeftCorner };

// Where a handle of the bars is pressed in a window whose bars are barHeight high.
QPoint gripOf(Handle handle, const QRect& window, int barHeight)
{
    switch (handle) {
    case Handle::TopBar:
        return {window.center().x(), window.top() + barHeight / 2};
    case Handle::BottomBar:
        return {window.center().x(), window.bottom() - barHeight / 2};
    case Handle::BottomRightCorner:
        return window.bottomRight() - QPoint(barHeight / 4, barHeight / 4);
    case Handle::BottomLeftCorner:
        return window.bottomLeft() + QPoint(barHeight / 4, -barHeight / 4);
    }
    return {};
}

// Presses on the handle once the bars stand still and moves the pressed pointer by step,
// until the window follows; grip is where the press was made. A press that started no drag,
// made while the bars slid in or after they hid again on a slow machine, is released and made
// again.
bool startDrag(const PlayerProcess& player, const SettingsPanelDriver& bars, const QRect& window,
               Handle handle, const QPoint& step, QPoint* grip)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!showBarsInPlace(bars, window))
            return false;
        *grip = gripOf(handle, window, bars.topBarHeight());
        if (!pressAndMove(bars, window, *grip, step))
            return false;
        if (QTest::qWaitFor([&] { return player.windowGeometry() != window; }, 10000))
            return true;
        if (!pressButton(false))
            return false;
    }
    return false;
}

// The player stopped for as long as the object lives: what the X server sends it meanwhile
// waits in its queue and arrives at once.
class StoppedProcess
{
public:
    explicit StoppedProcess(qint64 processId)
        : m_processId(pid_t(processId))
        , m_stopped(::kill(m_processId, SIGSTOP) == 0)
    {}
    ~StoppedProcess()
    {
        if (m_stopped)
            ::kill(m_processId, SIGCONT);
    }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

    [[nodiscard]] bool isStopped() const { return m_stopped; }

private:
    const pid_t m_processId;
    const bool m_stopped;
};

} // namespace

Q_DECLARE_METATYPE(Handle)

// Dragging the player window by its top bar with a task bar on the screen.
class TestTessaviewDrag : public QObject
{
    Q_OBJECT

private slots:
    void windowStaysPutWhileCursorIsOnTaskBar();
    void pinnedWindowIsNeitherMovedNorResized_data();
    void pinnedWindowIsNeitherMovedNorResized();
    void dragEndsWhereButtonComesUp_data();
    void dragEndsWhereButtonComesUp();
};

void TestTessaviewDrag::windowStaysPutWhileCursorIsOnTaskBar()
{
    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    const DockPanel panel(PanelRect, DockPanel::Edge::Bottom);
    QTRY_COMPARE_WITH_TIMEOUT(panel.workArea().height(), 1040, 10000);

    PlayerProcess::clearData();
    const QRect start(200, 300, 640, 360);
    PlayerProcess player;
    QVERIFY(startPlayingAt(player, start));

    // The top bar's middle is its moving handle.
    const SettingsPanelDriver bars(player);
    QPoint handle;
    QVERIFY(startDrag(player, bars, start, Handle::TopBar, QPoint(0, 100), &handle));
    QTRY_COMPARE_WITH_TIMEOUT(player.windowGeometry().topLeft(), QPoint(200, 400), 10000);

    QVERIFY(moveMouse(QPoint(handle.x() + 50, PanelRect.top() + 20)));
    QVERIFY(waitUntilHeld([&] { return player.windowGeometry().topLeft() == QPoint(200, 400); },
                          1500, 5000));

    // Off the task bar the window follows again.
    QVERIFY(moveMouse(handle + QPoint(100, 300)));
    QTRY_COMPARE_WITH_TIMEOUT(player.windowGeometry().topLeft(), QPoint(300, 600), 10000);
    QVERIFY(pressButton(false));

    player.sendQuit();
    QVERIFY(player.waitForExit());
}

void TestTessaviewDrag::pinnedWindowIsNeitherMovedNorResized_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("byCorner");
    QTest::addColumn<QRect>("after");

    const QRect start(200, 300, 640, 360);
    QTest::newRow("top bar") << false << false << start.translated(100, 100);
    QTest::newRow("top bar, pinned") << true << false << start;
    QTest::newRow("corner") << false << true << start.adjusted(0, 0, 100, 100);
    QTest::newRow("corner, pinned") << true << true << start;
}

// A pinned window stays where it was pinned: neither its bar nor its corner moves it.
void TestTessaviewDrag::pinnedWindowIsNeitherMovedNorResized()
{
    QFETCH(bool, pinned);
    QFETCH(bool, byCorner);
    QFETCH(QRect, after);

    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    PlayerProcess::clearData();
    const QRect start(200, 300, 640, 360);
    PlayerProcess player;
    QVERIFY(startPlayingAt(player, start, pinned));

    const SettingsPanelDriver bars(player);
    const Handle handle = byCorner ? Handle::BottomRightCorner : Handle::TopBar;
    const QPoint travel(100, 100);
    if (pinned) {
        QVERIFY(showBarsInPlace(bars, start));
        QVERIFY(pressAndMove(bars, start, gripOf(handle, start, bars.topBarHeight()), travel));
    } else {
        QPoint grip;
        QVERIFY2(startDrag(player, bars, start, handle, travel, &grip),
                 "no press on the handle started a drag");
    }
    QVERIFY(waitUntilHeld([&] { return player.windowGeometry() == after; }, 1500, 30000));
    QVERIFY(pressButton(false));

    player.sendQuit();
    QVERIFY(player.waitForExit());
}

void TestTessaviewDrag::dragEndsWhereButtonComesUp_data()
{
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QRect>("after");

    const QRect start(200, 300, 640, 360);
    QTest::newRow("top bar") << Handle::TopBar << QPoint(150, 90) << start.translated(150, 90);
    QTest::newRow("bottom bar") << Handle::BottomBar << QPoint(150, -90)
                                << start.translated(150, -90);
    QTest::newRow("bottom right corner")
        << Handle::BottomRightCorner << QPoint(150, 90) << start.adjusted(0, 0, 150, 90);
    QTest::newRow("bottom left corner")
        << Handle::BottomLeftCorner << QPoint(-150, 90) << start.adjusted(-150, 0, 0, 90);
}

// The last motions of a drag and the release reach a busy player only after the pointer has
// moved on: the window ends where the button came up, not where the pointer went after.
void TestTessaviewDrag::dragEndsWhereButtonComesUp()
{
    QFETCH(Handle, handle);
    QFETCH(QPoint, travel);
    QFETCH(QRect, after);

    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    PlayerProcess::clearData();
    const QRect start(200, 300, 640, 360);
    PlayerProcess player;
    QVERIFY(startPlayingAt(player, start));

    const SettingsPanelDriver bars(player);
    QPoint grip;
    QVERIFY2(startDrag(player, bars, start, handle, travel / 10, &grip),
             "no press on the handle started a drag");

    {
        // The motion after the release lies inside the window, so that it reaches the player.
        const StoppedProcess stopped(player.processId());
        QVERIFY(stopped.isStopped());
        QVERIFY(moveMouse(grip + travel));
        QVERIFY(pressButton(false));
        QVERIFY(moveMouse(start.center()));
    }
    QVERIFY2(waitUntilHeld([&] { return player.windowGeometry() == after; }, 1500, 30000),
             qPrintable(QStringLiteral("the window stands at %1")
                            .arg(TvwWindowsSection::rectText(player.windowGeometry()))));

    player.sendQuit();
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestTessaviewDrag)
#include "tst_tessaview_drag.moc"
