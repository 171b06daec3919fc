#pragma once

#include <QRect>

namespace Tvwa {

// A rectangle from a corner and a size as stored or sent: QRect keeps its far edges as int,
// so a corner or size near the limit would overflow them. The corner moves back until the far
// edges fit; the size is kept.
class TvwRectWithinInt
{
public:
    TvwRectWithinInt() = delete;

    [[nodiscard]] static QRect fromCornerAndSize(int x, int y, int width, int height);
};

} // namespace Tvwa
