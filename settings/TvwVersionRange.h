#pragma once

#include <QString>

namespace Tvwa {

// Dotted version numbers compared part by part; missing parts and non-numbers count as 0.
class TvwVersionRange
{
public:
    TvwVersionRange() = delete;

    // Equal to the minimum is inside whatever the maximum says.
    [[nodiscard]] static bool contains(const QString& current, const QString& minimum,
                                       const QString& maximum);
};

} // namespace Tvwa
