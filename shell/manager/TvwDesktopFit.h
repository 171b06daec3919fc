#pragma once

#include <QRect>

namespace Tvwa {

// A window rectangle brought onto the desktop the screens make up: shrunk to the desktop where
// larger, then moved inside it; a rectangle already on it stays as it is. The arithmetic is
// 64-bit, so that no stored number overflows it.
class TvwDesktopFit
{
public:
    TvwDesktopFit() = delete;

    [[nodiscard]] static QRect within(const QRect& rect, const QRect& desktop);
    // Within the desktop of the running application's screens; unchanged without a screen.
    [[nodiscard]] static QRect withinScreens(const QRect& rect);
};

} // namespace Tvwa
