#pragma once

#include <QByteArray>

namespace Tvwa {

class TvwConfig;

// The MotionEffect section of a settings row. Reading it replaces the whole motion effect,
// keys that are absent taking its defaults, without the configuration's signals.
class TvwMotionEffectSection
{
public:
    TvwMotionEffectSection() = delete;

    [[nodiscard]] static QByteArray write(const TvwConfig& config);
    static void apply(TvwConfig& config, const QByteArray& json);
};

} // namespace Tvwa
