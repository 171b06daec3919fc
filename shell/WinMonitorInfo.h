#pragma once

#include <QRect>

namespace Tvwa {

// One monitor in physical pixels.
struct WinMonitorInfo
{
    QRect rect;
    QRect workRect;
    int dpi = 96;
    float scale = 1.0f;
};

} // namespace Tvwa
