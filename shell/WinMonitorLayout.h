#pragma once

#include "WinMonitorInfo.h"

#include <QList>
#include <QRect>

#include <optional>

namespace Tvwa {

// The monitors as Qt describes them (logical geometry, work area, pixel ratio,
// logical DPI) and the arithmetic on them. A layout can be built from any list,
// so the arithmetic can be checked on layouts no test machine has.
class WinMonitorLayout
{
public:
    struct Screen
    {
        QRect geometry;
        QRect availableGeometry;
        qreal devicePixelRatio = 1.0;
        qreal logicalDpi = 96.0;
    };

    explicit WinMonitorLayout(const QList<Screen>& screens);
    // QGuiApplication::screens(), primary first.
    [[nodiscard]] static WinMonitorLayout current();

    [[nodiscard]] QList<WinMonitorInfo> monitors() const;
    // The monitor whose physical rectangle holds the point.
    [[nodiscard]] std::optional<WinMonitorInfo> monitorAt(const QPoint& point) const;
    // Work area of the monitor at the point, sized in Qt's logical pixels and
    // placed at the logical screen's origin; null when no monitor holds the point.
    [[nodiscard]] QRect screenAreaAt(const QPoint& point) const;

    // A logical rectangle on a screen in physical pixels and back: offsets from
    // the screen's origin scale with the pixel ratio, the origin stays.
    [[nodiscard]] static QRect toPhysical(const QRect& logical, const QRect& screenGeometry,
                                          qreal devicePixelRatio);
    [[nodiscard]] static QRect toLogical(const QRect& physical, const QRect& screenGeometry,
                                         qreal devicePixelRatio);

private:
    [[nodiscard]] static WinMonitorInfo monitorOf(const Screen& screen);

    QList<Screen> m_screens;
};

} // namespace Tvwa
