#pragma once

#include <QtGlobal>

namespace Tvwa::TvwProcessProbe {

// True while the process exists and is neither a zombie nor dead; a process of
// another user counts as running too (kill answers EPERM for it).
[[nodiscard]] bool isRunning(qint64 processId);

} // namespace Tvwa::TvwProcessProbe
