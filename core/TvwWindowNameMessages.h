#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace Tvwa {

// The texts that answer a sub-window name check, indexed by its result code. They stay
// untranslated here and are translated when looked up, so a translation installed later
// still applies.
inline constexpr const char* WindowNameMessageContext = "Tvwa::TvwWindowManager";
inline constexpr std::array<const char*, 4> WindowNameMessages = {
    QT_TRANSLATE_NOOP("Tvwa::TvwWindowManager", "No Error"),
    QT_TRANSLATE_NOOP("Tvwa::TvwWindowManager", "The name cannot be empty."),
    QT_TRANSLATE_NOOP("Tvwa::TvwWindowManager", "This name is already used."),
    QT_TRANSLATE_NOOP("Tvwa::TvwWindowManager", "The name was failed to update."),
};

// The message of a result code in the language now installed; empty for unknown codes.
[[nodiscard]] QString windowNameMessage(int code);

} // namespace Tvwa
