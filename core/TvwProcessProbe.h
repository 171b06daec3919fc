#pragma once

#include <QString>

namespace Tvwa::TvwProcessProbe {

// True while the process exists and is neither a zombie nor dead; a process of
// another user counts as running too (kill answers EPERM for it).
[[nodiscard]] bool isRunning(qint64 processId);

// File name of the process's executable, also after it was replaced on disk; empty when it
// cannot be read (for example a process of another user).
[[nodiscard]] QString executableName(qint64 processId);

} // namespace Tvwa::TvwProcessProbe
