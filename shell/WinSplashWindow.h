#pragma once

#include <QtGlobal>

namespace Tvwa::WinSplashWindow {

// Asks the splash program's window to close as a window manager would (WM_DELETE_WINDOW), then
// waits, at most timeoutMs, until the X server no longer shows it. When the program has no
// window yet, it is ended with SIGTERM instead, but only while that process id still belongs
// to the splash program. Returns false when the window was still shown at the end.
bool closeAndWaitUntilGone(qint64 splashProcessId, int timeoutMs);

} // namespace Tvwa::WinSplashWindow
