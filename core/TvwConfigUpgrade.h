#pragma once

#include "WinMonitorInfo.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace Tvwa {

// The steps that bring a settings row written by an older version up to date.
class TvwConfigUpgrade
{
public:
    TvwConfigUpgrade() = delete;

    // Below 0 when stored is older than reference, 0 when equal, above 0 when newer; nothing
    // when either text does not compare (one empty, or a stored part that is not a number).
    [[nodiscard]] static std::optional<int> compareVersions(const QString& stored,
                                                            const QString& reference);
    [[nodiscard]] static bool isOlder(const QString& stored, const QString& reference);

    // Older versions stored the rectangle scaled by the whole-number screen scale; this
    // rescales it to the exact scale of the monitor it lies on.
    [[nodiscard]] static QRect convertWindowRect(QRect rect, const QList<WinMonitorInfo>& monitors);
};

} // namespace Tvwa
