#include "TvwDesktopFit.h"

#include <QGuiApplication>
#include <QScreen>

namespace Tvwa {

namespace {

// The start of a span of length, moved so that the span lies inside the area's span.
qint64 startWithin(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength)
{
    return qBound(areaStart, start, areaStart + areaLength - length);
}

} // namespace

QRect TvwDesktopFit::within(const QRect& rect, const QRect& desktop)
{
    if (desktop.isEmpty())
        return rect;
    // Read through 64 bits: the far edges of a rectangle may lie far apart.
    const qint64 width =
        qBound(qint64(1), qint64(rect.right()) - rect.left() + 1, qint64(desktop.width()));
    const qint64 height =
        qBound(qint64(1), qint64(rect.bottom()) - rect.top() + 1, qint64(desktop.height()));
    return QRect(int(startWithin(rect.left(), width, desktop.left(), desktop.width())),
                 int(startWithin(rect.top(), height, desktop.top(), desktop.height())), int(width),
                 int(height));
}

QRect TvwDesktopFit::withinScreens(const QRect& rect)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? within(rect, screen->virtualGeometry()) : rect;
}

} // namespace Tvwa
