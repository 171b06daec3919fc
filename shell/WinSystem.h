#pragma once

#include "WinMonitorInfo.h"

#include <QList>
#include <QPoint>
#include <QRect>

class QWindow;

namespace Tvwa {

// Monitors, top-level windows, held keys, keep-awake and the device id. Monitor
// and window rectangles are in physical pixels.
class WinSystem
{
public:
    WinSystem() = delete;

    // Null rectangle when no monitor holds the point; dpi is set only when found.
    [[nodiscard]] static QRect monitorRectAndDpiAt(const QPoint& point, int* dpi = nullptr);
    [[nodiscard]] static QList<WinMonitorInfo> enumDisplayMonitors();
    [[nodiscard]] static QRect screenAreaAt(const QPoint& point);
    // The desktop's dock windows: task bars and panels.
    [[nodiscard]] static QList<QRect> panelRects();

    // The window's frame rectangle; null without a window.
    [[nodiscard]] static QRect windowRect(const QWindow* window);
    static bool moveWindow(QWindow* window, const QRect& rect, bool repaint);
    static bool setTopmost(QWindow* window, bool on);

    static void keepAwake();
    static void releaseKeepAwake();

    [[nodiscard]] static bool isKeyPressed(int qtKey);
    [[nodiscard]] static bool isShiftPressed();

    static bool centreOtherWindows();
    static bool centreWindowsAt(const QPoint& point);

    [[nodiscard]] static QString readSystemUuid();
};

} // namespace Tvwa
