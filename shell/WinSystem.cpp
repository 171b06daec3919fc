/*
 * A static facade over the platform helpers. Monitor queries ask WinMonitorLayout::current()
 * afresh on each call. Window geometry converts between the physical pixels callers use and Qt's
 * logical coordinates of the window's own screen. Keep-awake, held keys and the system UUID pass
 * to WinKeepAwake, WinKeyboard and WinSmbios.
 */
#include "WinSystem.h"

#include "TvwCommon.h"
#include "WinKeepAwake.h"
#include "WinKeyboard.h"
#include "WinMonitorLayout.h"
#include "WinSmbios.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace Tvwa {

QRect WinSystem::monitorRectAndDpiAt(const QPoint& point, int* dpi)
{
    const std::optional<WinMonitorInfo> monitor = WinMonitorLayout::current().monitorAt(point);
    if (!monitor)
        return {};
    if (dpi)
        *dpi = monitor->dpi;
    return monitor->rect;
}

QList<WinMonitorInfo> WinSystem::enumDisplayMonitors()
{
    return WinMonitorLayout::current().monitors();
}

QRect WinSystem::screenAreaAt(const QPoint& point)
{
    return WinMonitorLayout::current().screenAreaAt(point);
}

QRect WinSystem::windowRect(const QWindow* window)
{
    // A window without a screen has no scale to convert with, so the result is null.
    if (!window || !window->screen())
        return {};
    const QScreen* screen = window->screen();
    return WinMonitorLayout::toPhysical(window->frameGeometry(), screen->geometry(),
                                        screen->devicePixelRatio());
}

bool WinSystem::moveWindow(QWindow* window, const QRect& rect, bool repaint)
{
    if (!window || !window->screen())
        return false;
    const QScreen* screen = window->screen();
    const QRect frame =
        WinMonitorLayout::toLogical(rect, screen->geometry(), screen->devicePixelRatio());
    // Qt sizes the client area, so the frame margins are taken off: an 800x600 frame with margins
    // 1, 30, 1, 1 gives a 798x569 client.
    const QMargins margins = window->frameMargins();
    window->setFramePosition(frame.topLeft());
    window->resize(frame.size().shrunkBy(margins));
    if (repaint)
        window->requestUpdate();
    return true;
}

bool WinSystem::setTopmost(QWindow* window, bool on)
{
    if (!window)
        return false;
    window->setFlag(Qt::WindowStaysOnTopHint, on);
    return true;
}

void WinSystem::keepAwake()
{
    WinKeepAwake::instance().hold();
}

void WinSystem::releaseKeepAwake()
{
    WinKeepAwake::instance().release();
}

bool WinSystem::isKeyPressed(int qtKey)
{
    return WinKeyboard::isKeyPressed(qtKey);
}

bool WinSystem::isShiftPressed()
{
    return isKeyPressed(Qt::Key_Shift);
}

bool WinSystem::centreOtherWindows()
{
    // Returns what centreWindowsAt returns, which is false, so main's early return after this call
    // is not taken.
    return centreWindowsAt(TvwCommon::primaryScreenGeometry().center());
}

bool WinSystem::centreWindowsAt(const QPoint& point)
{
    Q_UNUSED(point);
    // The rescue looks for windows of the class "Qt5QWindowOwnDCIcon", which no
    // player window carries here, so it never finds one. Matching the player's
    // own windows instead would end every further player start with exit code 0
    // while another player runs.
    return false;
}

QString WinSystem::readSystemUuid()
{
    return WinSmbios::readSystemUuid();
}

} // namespace Tvwa
