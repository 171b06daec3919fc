/*
 * Keeps two sizes current for readers on other threads: the combined available area of all
 * screens, and the device-pixel desktop size of the screen under the window named "rootWindow".
 * Screen geometry and DPI changes, added or removed screens, and the root window's moves all call
 * refresh, which recomputes both on the GUI thread and stores them under the mutex that the
 * getters take. Until that window exists, an application-wide event filter waits for its first
 * show.
 */
#include "TvwScreenSizes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace Tvwa {

namespace {

const QString RootWindowName = QStringLiteral("rootWindow");

QSize availableAreaOfScreens()
{
    // left and top start at 0 and can only decrease, so a screen left of or above the origin
    // widens the area; screens at x -1280 (1280 wide) and x 0 (1920 wide) span -1280 to 1920, 3200
    // wide.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        left = std::min(left, area.left());
        top = std::min(top, area.top());
        // Exclusive edges, so that one screen's area is its full size.
        right = std::max(right, area.x() + area.width());
        bottom = std::max(bottom, area.y() + area.height());
    }
    return {right - left, bottom - top};
}

QSize desktopSizeAt(const QWindow* window)
{
    if (!window)
        return {};
    // The screen holding the window's top-left corner; a window placed off every screen gives an
    // invalid size. A 1920 x 1080 virtual desktop at ratio 1.5 gives 2880 x 1620.
    const QScreen* screen = QGuiApplication::screenAt(window->position());
    if (!screen)
        return {};
    const QSizeF size = QSizeF(screen->virtualSize()) * screen->devicePixelRatio();
    return {int(std::round(size.width())), int(std::round(size.height()))};
}

} // namespace

TvwScreenSizes::TvwScreenSizes(QObject* parent)
    : QObject(parent)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        refresh();
    });
    // Queued, so refresh runs from the event loop after the removal signal has returned rather
    // than during it.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TvwScreenSizes::refresh,
            Qt::QueuedConnection);
    findRootWindow();
    refresh();
}

TvwScreenSizes::~TvwScreenSizes() = default;

QSize TvwScreenSizes::availableArea() const
{
    const QMutexLocker locker(&m_mutex);
    return m_availableArea;
}

QSize TvwScreenSizes::rootWindowDesktopSize() const
{
    const QMutexLocker locker(&m_mutex);
    return m_rootWindowDesktopSize;
}

bool TvwScreenSizes::eventFilter(QObject* watched, QEvent* event)
{
    // The window appears after the providers are registered; its first show is the
    // moment to start following it.
    if (event->type() == QEvent::Show && watched->isWindowType() &&
        watched->objectName() == RootWindowName) {
        watchRootWindow(static_cast<QWindow*>(watched));
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

void TvwScreenSizes::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &TvwScreenSizes::refresh);
    connect(screen, &QScreen::virtualGeometryChanged, this, &TvwScreenSizes::refresh);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &TvwScreenSizes::refresh);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TvwScreenSizes::refresh);
}

void TvwScreenSizes::watchRootWindow(QWindow* window)
{
    // The window is known now, so the application-wide filter that findRootWindow may have
    // installed is no longer needed.
    qGuiApp->removeEventFilter(this);
    m_rootWindow = window;
    connect(window, &QWindow::xChanged, this, &TvwScreenSizes::refresh);
    connect(window, &QWindow::yChanged, this, &TvwScreenSizes::refresh);
    connect(window, &QWindow::screenChanged, this, &TvwScreenSizes::refresh);
    // m_rootWindow is a QPointer and clears itself; searching again reinstalls the filter when no
    // other rootWindow exists.
    connect(window, &QObject::destroyed, this, [this] {
        findRootWindow();
        refresh();
    });
}

void TvwScreenSizes::findRootWindow()
{
    const QWindowList windows = QGuiApplication::allWindows();
    const auto found = std::find_if(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return window->objectName() == RootWindowName;
    });
    if (found != windows.cend())
        watchRootWindow(*found);
    else
        qGuiApp->installEventFilter(this);
}

void TvwScreenSizes::refresh()
{
    const QSize availableArea = availableAreaOfScreens();
    const QSize rootWindowDesktopSize = desktopSizeAt(m_rootWindow);
    // Both sizes are computed before locking, so readers on loading threads wait only for the two
    // assignments.
    const QMutexLocker locker(&m_mutex);
    m_availableArea = availableArea;
    m_rootWindowDesktopSize = rootWindowDesktopSize;
}

} // namespace Tvwa
