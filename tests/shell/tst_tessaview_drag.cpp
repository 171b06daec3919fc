#include "PlayerProcess.h"
#include "SettingsPanelDriver.h"
#include "WindowManager.h"

#include "TvwConfig.h"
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

    // A click away from the play button shows the bars; the top bar's middle is its moving
    // handle.
    const SettingsPanelDriver bars(player);
    QVERIFY(SettingsPanelDriver::click(start.topLeft() + QPoint(100, 100)));
    int barHeight = -1;
    QTRY_VERIFY_WITH_TIMEOUT((barHeight = bars.topBarHeight()) > 0, 10000);
    // A press counts on the handle only once the bar has finished sliding in, which a loaded
    // machine may delay: a press that did not start a drag is released and made again.
    const QPoint handle(start.center().x(), start.top() + barHeight / 2);
    bool dragging = false;
    for (int attempt = 0; attempt < 5 && !dragging; ++attempt) {
        QTest::qWait(1000);
        QVERIFY(moveMouse(handle));
        QVERIFY(pressButton(true));
        QVERIFY(moveMouse(handle + QPoint(0, 100)));
        dragging = QTest::qWaitFor(
            [&] { return player.windowGeometry().topLeft() == QPoint(200, 400); }, 5000);
        if (!dragging)
            QVERIFY(pressButton(false));
    }
    QCOMPARE(player.windowGeometry().topLeft(), QPoint(200, 400));

    QVERIFY(moveMouse(QPoint(handle.x() + 50, PanelRect.top() + 20)));
    QTest::qWait(1500);
    QCOMPARE(player.windowGeometry().topLeft(), QPoint(200, 400));

    // Off the task bar the window follows again.
    QVERIFY(moveMouse(handle + QPoint(100, 300)));
    QTRY_COMPARE_WITH_TIMEOUT(player.windowGeometry().topLeft(), QPoint(300, 600), 10000);
    QVERIFY(pressButton(false));

    player.sendQuit();
    QVERIFY(player.waitForExit());
}

TVW_XVFB_TEST_MAIN(TestTessaviewDrag)
#include "tst_tessaview_drag.moc"
