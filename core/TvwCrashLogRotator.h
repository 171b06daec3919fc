#pragma once

#include <QString>

namespace Tvwa {

// Keeps the crash log of a window bounded: past the limit it becomes the one older
// generation, replacing the previous one.
class TvwCrashLogRotator
{
public:
    static constexpr qint64 MaxSize = 1048576;

    TvwCrashLogRotator() = delete;

    // Returns true when the crash log was renamed.
    static bool rotate(const QString& crashLogPath);
};

} // namespace Tvwa
