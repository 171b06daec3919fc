#pragma once

#include <QString>

namespace Tvwa {

// Bounds for the texts of a settings row. A row can hold any length, but no name or path is
// longer than these, and laying out or handing on megabytes of one stalls the player.
class TvwStoredText
{
public:
    // The longest path the system opens: PATH_MAX less its terminating NUL. A path has at
    // least as many bytes as characters, so no usable path is cut.
    static constexpr qsizetype PathLength = 4095;
    // The most a text field takes, so no name typed into the settings is cut.
    static constexpr qsizetype NameLength = 32767;

    TvwStoredText() = delete;

    // The text cut to maxLength characters, never inside a surrogate pair, with one warning
    // naming the field when it was cut.
    [[nodiscard]] static QString bounded(const QString& text, qsizetype maxLength,
                                         const QString& field);
};

} // namespace Tvwa
