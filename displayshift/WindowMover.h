#pragma once

namespace DisplayShift {

// Asks the first top-level window of every running player process to move to the
// monitor under the mouse cursor. Ignores its arguments; returns 0, or 1 when no X display
// could be opened.
int moveWindowsToCursorMonitor(int argc, char** argv);

} // namespace DisplayShift
