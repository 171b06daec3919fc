#pragma once

#include <QByteArray>

namespace Tvwa {

class TvwConfig;

// The Content section of a settings row: item durations and background colour.
class TvwContentSection
{
public:
    TvwContentSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);
};

} // namespace Tvwa
