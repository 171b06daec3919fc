#pragma once

#include <QByteArray>

namespace Tvwa {

class TvwConfig;

// The Others section of a settings row: display and behaviour switches.
class TvwOthersSection
{
public:
    TvwOthersSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);
};

} // namespace Tvwa
