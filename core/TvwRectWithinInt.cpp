#include "TvwRectWithinInt.h"

#include <limits>

namespace Tvwa {

namespace {

constexpr qint64 IntLowest = std::numeric_limits<int>::min();
constexpr qint64 IntHighest = std::numeric_limits<int>::max();

// The start of a span moved where the span's far edge stays within int.
int startWithinInt(qint64 start, qint64 length)
{
    return int(qBound(qMax(IntLowest, IntLowest - length + 1), start,
                      qMin(IntHighest, IntHighest - length + 1)));
}

// A length QRect gives back without overflow.
qint64 lengthWithinInt(int length)
{
    return qMax(qint64(length), IntLowest + 1);
}

} // namespace

QRect TvwRectWithinInt::fromCornerAndSize(int x, int y, int width, int height)
{
    const qint64 safeWidth = lengthWithinInt(width);
    const qint64 safeHeight = lengthWithinInt(height);
    return QRect(startWithinInt(x, safeWidth), startWithinInt(y, safeHeight), int(safeWidth),
                 int(safeHeight));
}

} // namespace Tvwa
