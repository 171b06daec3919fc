#include "TvwWindowGeometry.h"

#include "TvwConfig.h"
#include "TvwDesktopFit.h"
#include "TvwPinnedWindowInfo.h"
#include "TvwToolWindowManager.h"
#include "WinEventFilter.h"
#include "WinSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace Tvwa {

namespace {

constexpr int SaveDelayMs = 500;
constexpr int WindowSearchMs = 100;
// How long the window manager may take, once it has placed the starting window, to give it its
// stored size.
constexpr int PlacementWaitMs = 10000;

// Runs later on the window, unless it is gone by then.
template <typename Function>
void later(QObject* context, int ms, QWindow* window, Function function)
{
    QTimer::singleShot(ms, context, [window = QPointer<QWindow>(window), function] {
        if (window)
            function(window.data());
    });
}

// The one state the settings keep: full screen before maximised.
Qt::WindowState keptState(Qt::WindowStates states)
{
    if (states.testFlag(Qt::WindowFullScreen))
        return Qt::WindowFullScreen;
    if (states.testFlag(Qt::WindowMaximized))
        return Qt::WindowMaximized;
    return Qt::WindowNoState;
}

QRect positionAndSize(const QWindow* window)
{
    return window ? QRect(window->position(), window->size()) : QRect();
}

// The window's size as the X server has it: Qt reports a requested size at once, before the
// window manager has applied it.
QSize serverSize(const QWindow* window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->handle())
        return window->size();
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, xcb_window_t(window->winId())), nullptr),
        &std::free);
    if (!reply)
        return window->size();
    return QSize(reply->width, reply->height) / window->devicePixelRatio();
}

} // namespace

TvwWindowGeometry::TvwWindowGeometry(QObject* parent)
    : QObject(parent)
{
    m_saveRectTimer.setInterval(SaveDelayMs);
    m_saveStateTimer.setInterval(SaveDelayMs);
    m_windowSearchTimer.setInterval(WindowSearchMs);
    m_placementTimer.setSingleShot(true);
    m_placementTimer.setInterval(PlacementWaitMs);
    connect(&m_saveRectTimer, &QTimer::timeout, this, &TvwWindowGeometry::saveWindowRect);
    connect(&m_saveStateTimer, &QTimer::timeout, this, &TvwWindowGeometry::saveWindowState);
    connect(&m_windowSearchTimer, &QTimer::timeout, this,
            &TvwWindowGeometry::findRootWindowFirstTime);
    // Once the wait is over, the window is followed from where it stands.
    connect(&m_placementTimer, &QTimer::timeout, this, [this] {
        endPlacementWait();
        if (windowRect() != m_lastRect)
            onWindowRectChanged();
    });
    m_windowSearchTimer.start();
}

QWindow* TvwWindowGeometry::rootWindow()
{
    return TvwToolWindowManager::findWindow(QStringLiteral("rootWindow"));
}

void TvwWindowGeometry::setConfig(TvwConfig* config)
{
    if (m_config)
        disconnect(m_config, nullptr, this, nullptr);
    m_config = config;
    if (config) {
        connect(config, &TvwConfig::windowPinningChanged, this,
                &TvwWindowGeometry::onWindowPinningChanged);
    }
}

void TvwWindowGeometry::rememberConfiguredGeometry()
{
    if (!m_config)
        return;
    m_lastRect = m_config->windowRect();
    m_lastRectTime.start();
    m_lastState = m_config->windowState();
    m_lastStateTime.start();
    m_following = true;
    m_storedSize = m_config->windowRect().size();
    m_awaitingStoredRect = true;
    // The window manager may have moved the window before it was followed.
    if (windowState() == Qt::WindowNoState && windowRect() != m_lastRect)
        onWindowRectChanged();
}

void TvwWindowGeometry::stopFollowing()
{
    m_following = false;
    m_saveRectTimer.stop();
    m_saveStateTimer.stop();
    m_windowSearchTimer.stop();
}

Qt::WindowState TvwWindowGeometry::windowState() const
{
    const QWindow* window = rootWindow();
    return window ? window->windowState() : Qt::WindowNoState;
}

void TvwWindowGeometry::setWindowState(Qt::WindowState state)
{
    if (QWindow* window = rootWindow())
        window->setWindowState(state);
}

Qt::WindowStates TvwWindowGeometry::windowStates() const
{
    const QWindow* window = rootWindow();
    return window ? window->windowStates() : Qt::WindowStates();
}

void TvwWindowGeometry::setWindowStates(Qt::WindowStates states)
{
    if (QWindow* window = rootWindow())
        window->setWindowStates(states);
}

void TvwWindowGeometry::requestWindowStates(Qt::WindowStates states)
{
    // The configured state is applied to the window once more as it starts; a request taken
    // before then must not be undone by it. Until the window is followed, the window manager's
    // answer would not be saved, so the request is saved as it is taken.
    if (m_config && !states.testFlag(Qt::WindowMinimized))
        m_config->setWindowState(keptState(states));
    setWindowStates(states);
    followState();
}

void TvwWindowGeometry::toggleWindowState()
{
    QWindow* window = rootWindow();
    if (!window)
        return;
    Qt::WindowStates states = window->windowStates();
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        states &= ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    else
        states |= Qt::WindowMaximized;
    window->setWindowStates(states);
}

bool TvwWindowGeometry::isWindowFullScreen() const
{
    const QWindow* window = rootWindow();
    return window && window->windowState() == Qt::WindowFullScreen;
}

bool TvwWindowGeometry::isFitFullScreenWindowMonitor() const
{
    const QRect rect = windowRect();
    if (rect.isNull())
        return false;
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    return screen && rect.size() == screen->geometry().size();
}

QRect TvwWindowGeometry::windowRect() const
{
    return positionAndSize(rootWindow());
}

void TvwWindowGeometry::setWindowRect(const QRect& rect)
{
    endPlacementWait();
    if (QWindow* window = rootWindow())
        window->setGeometry(rect);
}

void TvwWindowGeometry::applyWindowRect(const QRect& requested)
{
    endPlacementWait();
    QWindow* window = rootWindow();
    if (!window)
        return;
    // A peer may ask for any numbers; a window far larger than the screens cannot be drawn.
    const QRect rect = TvwDesktopFit::withinScreens(requested);
    if (window->position() != rect.topLeft())
        window->setPosition(rect.topLeft());
    if (window->width() != rect.width())
        window->setWidth(rect.width());
    if (window->height() != rect.height())
        window->setHeight(rect.height());
    // A rectangle the configuration does not hold is a peer's. The configuration takes it at
    // once, so that following starts from it, and it is saved even before the window is
    // followed.
    if (m_config && requested != m_config->windowRect() && windowState() == Qt::WindowNoState) {
        m_config->setWindowRect(rect);
        followRect(rect);
    }
}

QRect TvwWindowGeometry::workingArea() const
{
    const QWindow* window = rootWindow();
    std::array<int, 4> area{};
    if (!window || !window->handle() || !WinEventFilter::workAreaOfWindow(window->winId(), area))
        return {};
    return QRect(area[0], area[1], area[2] - area[0], area[3] - area[1]);
}

bool TvwWindowGeometry::setTopmost(bool topmost)
{
    QWindow* window = rootWindow();
    return window && WinSystem::setTopmost(window, topmost);
}

void TvwWindowGeometry::setWindowPinning(bool pinning)
{
    if (!m_config)
        return;
    m_config->setWindowPinning(pinning);
    m_config->saveWindowInfo();
}

void TvwWindowGeometry::moveToScreen(const QPoint& point)
{
    endPlacementWait();
    QWindow* window = rootWindow();
    if (!window)
        return;
    const Qt::WindowFlags flags = window->flags();
    const Qt::WindowStates states = window->windowStates();
    window->setWindowState(Qt::WindowNoState);
    later(this, 100, window, [this, point, flags, states](QWindow* window) {
        if (!flags.testFlag(Qt::FramelessWindowHint))
            window->setFlag(Qt::FramelessWindowHint, true);
        const QRect area = WinSystem::screenAreaAt(point);
        // A point on no monitor has nowhere to go.
        if (area.isNull())
            return;
        window->setPosition(area.topLeft());
        later(this, 10, window, [this, area, flags, states](QWindow* window) {
            fitIntoArea(window, area, flags, states);
        });
    });
}

void TvwWindowGeometry::fitIntoArea(QWindow* window, const QRect& area, Qt::WindowFlags flags,
                                    Qt::WindowStates states)
{
    QRect rect = window->geometry();
    const double aspect = double(rect.width()) / double(rect.height());
    if (area.width() < rect.width()) {
        rect.setWidth(int(area.width() * 0.9));
        rect.setHeight(int(rect.width() / aspect));
    }
    if (area.height() < rect.height()) {
        rect.setHeight(int(area.height() * 0.9));
        rect.setWidth(int(rect.height() * aspect));
    }
    rect.moveTopLeft(QPoint(area.left() + (area.width() - rect.width()) / 2,
                            area.top() + (area.height() - rect.height()) / 2));
    if (m_config)
        m_config->setWindowRect(rect);
    window->setGeometry(rect);
    window->setFlags(flags);
    const int width = rect.width();
    later(this, 100, window, [this, width, states](QWindow* window) {
        nudgeWidth(window, width);
        later(this, 100, window, [states](QWindow* window) {
            window->setWindowStates(states & ~Qt::WindowMinimized);
        });
    });
}

void TvwWindowGeometry::moveWindowTo(const QString& area)
{
    endPlacementWait();
    QWindow* window = rootWindow();
    if (!window || !window->screen())
        return;
    const QRect screen = window->screen()->geometry();
    QRect rect = window->frameGeometry();
    rect.setSize(QSize(int(screen.width() * 0.5), int(screen.height() * 0.5)));
    const int halfRight = int(screen.x() + screen.width() * 0.5);
    const int halfDown = int(screen.y() + screen.height() * 0.5);
    const QString where = area.toLower();
    if (where == QLatin1StringView("topleft")) {
        rect.moveTopLeft(screen.topLeft());
    } else if (where == QLatin1StringView("topright")) {
        rect.moveTopLeft(QPoint(halfRight, screen.y()));
    } else if (where == QLatin1StringView("bottomleft")) {
        rect.moveTopLeft(QPoint(screen.x(), halfDown));
    } else if (where == QLatin1StringView("bottomright")) {
        rect.moveTopLeft(QPoint(halfRight, halfDown));
    } else if (where == QLatin1StringView("center")) {
        rect.setSize(QSize(int(screen.width() * 0.66), int(screen.height() * 0.66)));
        rect.moveCenter(screen.center());
    } else {
        return;
    }
    window->setPosition(rect.topLeft());
    window->resize(rect.size());
}

void TvwWindowGeometry::restoreWindow()
{
    QWindow* window = rootWindow();
    if (!m_config || !m_config->windowPinning() || !window)
        return;
    const TvwPinnedWindowInfo pinned = *m_config->pinnedWindowInfo();
    if (!pinned.windowRect().isValid() || !pinned.monitorRect().isValid())
        return;
    int dpi = 0;
    const QRect monitor = WinSystem::monitorRectAndDpiAt(pinned.monitorRect().center(), &dpi);
    if (monitor != pinned.monitorRect() || dpi != pinned.monitorDpi())
        return;
    endPlacementWait();
    window->setWindowState(Qt::WindowNoState);
    const QRect rect = pinned.windowRect();
    const auto states = Qt::WindowStates::fromInt(pinned.windowState());
    later(this, 500, window, [this, rect, states](QWindow* window) {
        WinSystem::moveWindow(window, rect, true);
        later(this, 500, window, [states](QWindow* window) { window->setWindowStates(states); });
    });
}

void TvwWindowGeometry::correctMaximizedWindow()
{
    QWindow* window = rootWindow();
    if (!window)
        return;
    window->setWindowState(Qt::WindowNoState);
    later(this, 100, window, [this](QWindow* window) {
        nudgeWidth(window, window->width());
        later(this, 100, window,
              [](QWindow* window) { window->setWindowState(Qt::WindowMaximized); });
    });
}

void TvwWindowGeometry::changeWindowSizeAuto()
{
    later(this, 100, rootWindow(),
          [this](QWindow* window) { nudgeWidth(window, window->width()); });
}

bool TvwWindowGeometry::canResize(int screenState) const
{
    const QWindow* window = rootWindow();
    return m_config && m_config->trackpadGestureResizing() &&
           !(window && window->windowState() == Qt::WindowFullScreen) && screenState == 0x10;
}

void TvwWindowGeometry::storeForQuit()
{
    QWindow* window = rootWindow();
    if (!m_config || !window)
        return;
    const Qt::WindowState state = keptState(window->windowStates());
    // Until the window is followed it has not taken the configured state and place; the
    // configuration keeps them.
    if (m_following) {
        m_config->setWindowState(state);
        const QRect rect = positionAndSize(window);
        if (state == Qt::WindowNoState && isPlacedAt(rect))
            m_config->setWindowRect(rect);
    }
    if (state == Qt::WindowFullScreen)
        window->setWindowState(Qt::WindowNoState);
}

void TvwWindowGeometry::onWindowRectChanged()
{
    // Before the stored geometry is applied the window stands where the window manager
    // first put it, which is not the user's choice.
    if (!m_config || !m_following)
        return;
    const QRect rect = windowRect();
    // On a slow start the window manager's first placement, still at the window's initial
    // size, can arrive after following began; saving it would replace the user's rectangle.
    // The window counts as placed once the server has it at the stored size.
    if (isAwaitingStoredRect()) {
        // Once the window manager has moved the new window, its answer to the stored size
        // follows shortly, however long the start took to come this far.
        if (rect != m_lastRect && !m_placementTimer.isActive())
            m_placementTimer.start();
        return;
    }
    if (isLeftStateRect(rect))
        return;
    followRect(rect);
}

void TvwWindowGeometry::followRect(const QRect& rect)
{
    m_saveRectTimer.stop();
    if (rect != m_lastRect) {
        m_lastRect = rect;
        m_lastRectTime.start();
    }
    m_saveRectTimer.start();
}

void TvwWindowGeometry::endPlacementWait()
{
    m_awaitingStoredRect = false;
    m_placementTimer.stop();
}

bool TvwWindowGeometry::isLeftStateRect(const QRect& rect)
{
    if (m_leftStateRect.isNull())
        return false;
    if (rect == m_leftStateRect)
        return true;
    m_leftStateRect = QRect();
    return false;
}

bool TvwWindowGeometry::isPlacedAt(const QRect& rect)
{
    // The window manager's first placement, at the size the scene declares, can still be
    // reported while the server already has the window at the stored size, or the other way
    // round.
    const QWindow* window = rootWindow();
    return window && !isAwaitingStoredRect() && !isLeftStateRect(rect) &&
           serverSize(window) == rect.size();
}

bool TvwWindowGeometry::isAwaitingStoredRect()
{
    const QWindow* window = rootWindow();
    if (m_awaitingStoredRect && window && serverSize(window) != m_storedSize)
        return true;
    endPlacementWait();
    return false;
}

void TvwWindowGeometry::onWindowStateChangeEvent(Qt::WindowStates previous)
{
    if (!m_config || !m_following)
        return;
    QWindow* window = rootWindow();
    const Qt::WindowState state = windowState();
    const QRect rect = windowRect();
    // The window manager may announce the normal state before it moves the window back: the
    // window still has the maximised or full-screen rectangle until its move arrives.
    if (state == Qt::WindowNoState && (previous & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        rect != m_config->windowRect()) {
        m_leftStateRect = rect;
    }
    if (state == Qt::WindowNoState && !isAwaitingStoredRect() && !isLeftStateRect(rect))
        m_config->setWindowRect(rect);
    m_config->setWindowState(state);
    if (window && previous == Qt::WindowMaximized &&
        !window->flags().testFlag(Qt::FramelessWindowHint) &&
        !window->windowStates().testFlag(Qt::WindowMinimized)) {
        changeWindowSizeAuto();
    }
    followState();
}

void TvwWindowGeometry::followState()
{
    m_saveStateTimer.stop();
    if (!m_config)
        return;
    const int state = windowState();
    if (state != m_lastState) {
        m_lastState = state;
        m_lastStateTime.start();
    }
    m_saveStateTimer.start();
}

void TvwWindowGeometry::findRootWindowFirstTime()
{
    m_windowSearchTimer.stop();
    QWindow* window = rootWindow();
    if (!window || !m_config) {
        m_windowSearchTimer.start();
        return;
    }
    if (m_config->topmost())
        WinSystem::setTopmost(window, true);
    if (!m_config->windowPinning())
        return;
    if (window->geometry() != m_config->windowRect())
        window->setGeometry(m_config->windowRect());
    if (m_config->pinnedWindowInfo()->windowRect().isValid())
        return;
    // The window may not have reached the configured rectangle yet: that one is pinned.
    later(this, 500, window, [this](QWindow* window) {
        if (!m_config)
            return;
        recordPinning(m_config->windowRect(), window->windowStates());
        m_config->saveWindowInfo();
    });
}

void TvwWindowGeometry::saveWindowRect()
{
    m_saveRectTimer.stop();
    const QRect rect = windowRect();
    if (rect != m_lastRect || m_lastRectTime.elapsed() <= SaveDelayMs) {
        m_saveRectTimer.start();
        return;
    }
    if (m_config && windowState() == Qt::WindowNoState && !isLeftStateRect(rect)) {
        m_config->setWindowRect(rect);
        m_config->saveWindowInfo();
    }
}

void TvwWindowGeometry::saveWindowState()
{
    m_saveStateTimer.stop();
    const int state = windowState();
    if (state != m_lastState || m_lastStateTime.elapsed() <= SaveDelayMs) {
        m_saveStateTimer.start();
        return;
    }
    if (m_config) {
        m_config->setWindowState(Qt::WindowState(state));
        m_config->saveWindowInfo();
    }
}

void TvwWindowGeometry::onWindowPinningChanged(bool pinning)
{
    if (m_pinningInProgress || !m_config || !rootWindow())
        return;
    m_pinningInProgress = true;
    if (pinning) {
        const QWindow* window = rootWindow();
        // Until the window stands where it was stored, that place is the one to pin.
        const bool placed = m_following && !isAwaitingStoredRect();
        recordPinning(placed ? WinSystem::windowRect(window) : m_config->windowRect(),
                      window->windowStates());
    } else {
        TvwPinnedWindowInfo cleared = *m_config->pinnedWindowInfo();
        cleared.clear();
        m_config->applyPinnedWindowInfo(cleared, false);
    }
    m_pinningInProgress = false;
}

void TvwWindowGeometry::recordPinning(const QRect& rect, Qt::WindowStates states)
{
    TvwPinnedWindowInfo pinned = *m_config->pinnedWindowInfo();
    int dpi = TvwPinnedWindowInfo::DefaultDpi;
    const QRect monitor = WinSystem::monitorRectAndDpiAt(rect.center(), &dpi);
    pinned.setWindowRect(rect);
    pinned.setWindowState(int(states.toInt()));
    pinned.setMonitorRect(monitor);
    pinned.setMonitorDpi(dpi);
    m_config->applyPinnedWindowInfo(pinned, false);
}

void TvwWindowGeometry::nudgeWidth(QWindow* window, int width) const
{
    // The window reports its new width only once the window system has applied it, and
    // setWidth ignores a width equal to the reported one: resize always asks.
    window->resize(width + 1, window->height());
    window->resize(width, window->height());
}

} // namespace Tvwa
