/*
 * Derives physical-pixel monitor descriptions from a snapshot of Qt screens. current copies each
 * QScreen's geometry, work area, pixel ratio and logical DPI. monitors and monitorAt convert these
 * through monitorOf, which scales both rectangles with toPhysical. screenAreaAt maps a point to a
 * work area sized in Qt's logical pixels.
 */
#include "WinMonitorLayout.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Tvwa {

WinMonitorLayout::WinMonitorLayout(const QList<Screen>& screens)
    : m_screens(screens)
{}

WinMonitorLayout WinMonitorLayout::current()
{
    QList<Screen> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append({screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio(),
                        screen->logicalDotsPerInch()});
    }
    return WinMonitorLayout(screens);
}

QList<WinMonitorInfo> WinMonitorLayout::monitors() const
{
    QList<WinMonitorInfo> monitors;
    for (const Screen& screen : m_screens)
        monitors.append(monitorOf(screen));
    return monitors;
}

std::optional<WinMonitorInfo> WinMonitorLayout::monitorAt(const QPoint& point) const
{
    for (const Screen& screen : m_screens) {
        // Screens are checked in list order, so the first whose physical rectangle contains the
        // point wins.
        const WinMonitorInfo monitor = monitorOf(screen);
        if (monitor.rect.contains(point))
            return monitor;
    }
    return std::nullopt;
}

QRect WinMonitorLayout::screenAreaAt(const QPoint& point) const
{
    const std::optional<WinMonitorInfo> monitor = monitorAt(point);
    if (!monitor || monitor->rect.isEmpty())
        return {};
    QRect area = monitor->workRect;
    const auto screen =
        std::find_if(m_screens.cbegin(), m_screens.cend(),
                     [&point](const Screen& s) { return s.geometry.contains(point); });
    // When no logical geometry contains the point, the physical work area is returned unchanged.
    if (screen == m_screens.cend())
        return area;
    const QRect& geometry = screen->geometry;
    // With a physical work area of 1920x1040 on a 1920x1080 monitor whose logical geometry is
    // 1280x720, the size becomes 1280x693.
    area.setSize(QSize(int(double(area.width()) * geometry.width() / monitor->rect.width()),
                       int(double(area.height()) * geometry.height() / monitor->rect.height())));
    // Moves the top-left corner to the logical origin and keeps the right and
    // bottom edges: a work area that starts at the screen's origin keeps its size.
    area.setX(geometry.x());
    area.setY(geometry.y());
    return area;
}

QRect WinMonitorLayout::toPhysical(const QRect& logical, const QRect& screenGeometry,
                                   qreal devicePixelRatio)
{
    const QPoint origin = screenGeometry.topLeft();
    // With the geometry at (1920, 0), ratio 1.5 and a logical rectangle at (2000, 100) sized
    // 200x100, the result sits at (2040, 150) and is 300x150.
    return QRect(origin + (logical.topLeft() - origin) * devicePixelRatio,
                 logical.size() * devicePixelRatio);
}

QRect WinMonitorLayout::toLogical(const QRect& physical, const QRect& screenGeometry,
                                  qreal devicePixelRatio)
{
    const QPoint origin = screenGeometry.topLeft();
    return QRect(origin + (physical.topLeft() - origin) / devicePixelRatio,
                 physical.size() / devicePixelRatio);
}

WinMonitorInfo WinMonitorLayout::monitorOf(const Screen& screen)
{
    WinMonitorInfo monitor;
    monitor.rect = toPhysical(screen.geometry, screen.geometry, screen.devicePixelRatio);
    monitor.workRect =
        toPhysical(screen.availableGeometry, screen.geometry, screen.devicePixelRatio);
    // A logical DPI of 96 at ratio 1.5 gives 144, and so a scale of 1.5.
    monitor.dpi = int(std::lround(screen.logicalDpi * screen.devicePixelRatio));
    monitor.scale = float(monitor.dpi) / 96.0f;
    return monitor;
}

} // namespace Tvwa
