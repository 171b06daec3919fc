#pragma once

#include <QString>

namespace Tvwa {

// A message as one log line may carry it: control characters written as escapes, so a value
// such as a file name cannot start a line of its own, and an overlong message cut short with
// a mark, so one value cannot bloat the log.
class TvwLogText
{
public:
    static constexpr qsizetype MaxLength = 2000;

    TvwLogText() = delete;

    [[nodiscard]] static QString lineText(const QString& message);
};

} // namespace Tvwa
