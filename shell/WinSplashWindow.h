#pragma once

#include <QtGlobal>

namespace Tvwa::WinSplashWindow {

// Asks the splash program's window to close as a window manager would (WM_DELETE_WINDOW).
// When the program has no window yet, it is ended with SIGTERM instead, but only while that
// process id still belongs to the splash program. Returns false when nothing was sent.
bool close(qint64 splashProcessId);

} // namespace Tvwa::WinSplashWindow
