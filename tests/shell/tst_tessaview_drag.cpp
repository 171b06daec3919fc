#include "PlayerProcess.h"
#include "SettingsPanelDriver.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "WaitUntilHeld.h"
#include "XvfbTestMain.h"

#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

} // namespace

// A dock window that reserves its strip of the screen, as a desktop's task bar does.
class DockPanel
{
public:
    explicit DockPanel(const QRect& rect)
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        const Window root = DefaultRootWindow(m_display);
        m_window = XCreateSimpleWindow(m_display, root, rect.x(), rect.y(), rect.width(),
                                       rect.height(), 0, 0, 0x404040);
        const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock),
                        1);
        // left, right, top, bottom, then the start and end of each along its edge
        const long strut[12] = {0, 0, 0, rect.height(), 0,           0, 0,
                                0, 0, 0, rect.left(),   rect.right()};
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 12);
        XMapWindow(m_display, m_window);
        XFlush(m_display);
    }
    ~DockPanel()
    {
        if (!m_display)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    DockPanel(const DockPanel&) = delete;
    DockPanel& operator=(const DockPanel&) = delete;

    // The height of the desktop's work area as the window manager announces it.
    [[nodiscard]] long workAreaHeight() const
    {
        if (!m_display)
            return -1;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        long height = -1;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                               XInternAtom(m_display, "_NET_WORKAREA", False), 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
            data && count == 4)
            height = reinterpret_cast<const long*>(data)[3];
        if (data)
            XFree(data);
        return height;
    }

private:
    Display* m_display = nullptr;
    Window m_window = 0;
};

// Dragging the player window by its top bar with a task bar on the screen.
class TestTessaviewDrag : public QObject
{
    Q_OBJECT

private slots:
    void windowStaysPutWhileCursorIsOnTaskBar();
    void pinnedWindowIsNeitherMovedNorResized_data();
    void pinnedWindowIsNeitherMovedNorResized();
};

void TestTessaviewDrag::windowStaysPutWhileCursorIsOnTaskBar()
{
    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    const DockPanel panel(PanelRect);
    QTRY_COMPARE_WITH_TIMEOUT(panel.workAreaHeight(), 1040L, 10000);

    PlayerProcess::clearData();
    const QRect start(200, 300, 640, 360);
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        config.setWindowRect(start);
        config.setWindowState(Qt::WindowNoState);
    }));
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.waitForWindow());
    QTRY_COMPARE_WITH_TIMEOUT(player.windowGeometry(), start, 10000);
    // Until playback runs the start-up logo covers the window and takes the clicks.
    QTRY_COMPARE_WITH_TIMEOUT(player.playingStatus(), PlayingStatus::Playing, 30000);

    // The top bar's middle is its moving handle.
    const SettingsPanelDriver bars(player);
    QVERIFY(showBarsInPlace(bars, start));
    const int barHeight = bars.topBarHeight();
    // A press that did not start a drag is released and made again.
    const QPoint handle(start.center().x(), start.top() + barHeight / 2);
    bool dragging = false;
    for (int attempt = 0; attempt < 5 && !dragging; ++attempt) {
        QVERIFY(pressAndMove(bars, start, handle, QPoint(0, 100)));
        dragging = QTest::qWaitFor(
            [&] { return player.windowGeometry().topLeft() == QPoint(200, 400); }, 5000);
        if (!dragging)
            QVERIFY(pressButton(false));
    }
    QCOMPARE(player.windowGeometry().topLeft(), QPoint(200, 400));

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
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [&](TvwConfig& config) {
        config.setWindowRect(start);
        config.setWindowState(Qt::WindowNoState);
        config.setWindowPinning(pinned);
    }));
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.waitForWindow());
    QVERIFY(player.waitForSteadyGeometry(start, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(player.playingStatus(), PlayingStatus::Playing, 30000);

    const SettingsPanelDriver bars(player);
    QVERIFY(showBarsInPlace(bars, start));
    const int barHeight = bars.topBarHeight();
    const QPoint from = byCorner ? start.bottomRight() - QPoint(barHeight / 4, barHeight / 4)
                                 : QPoint(start.center().x(), start.top() + barHeight / 2);
    QVERIFY(pressAndMove(bars, start, from, QPoint(100, 100)));
    QVERIFY(waitUntilHeld([&] { return player.windowGeometry() == after; }, 1500, 10000));
    QVERIFY(pressButton(false));

    player.sendQuit();
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestTessaviewDrag)
#include "tst_tessaview_drag.moc"
