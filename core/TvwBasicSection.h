#pragma once

#include <QByteArray>

namespace Tvwa {

class TvwConfig;

// The Basic section of a settings row: data folder, theme, schedule and log settings. Schedule
// and log keys that are absent take their defaults, so the section always sets them all.
class TvwBasicSection
{
public:
    TvwBasicSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);
};

} // namespace Tvwa
