#pragma once

#include <QByteArray>

namespace Tvwa {

class TvwConfig;

// The Transition section of a settings row. Reading it replaces the whole transition, keys
// that are absent taking the transition defaults, without the configuration's signals.
class TvwTransitionSection
{
public:
    TvwTransitionSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);
};

} // namespace Tvwa
