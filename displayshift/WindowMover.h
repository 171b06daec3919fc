#pragma once

namespace DisplayShift {

// Asks the first top-level window of every running player process to move to the
// monitor under the mouse cursor. Ignores its arguments; always returns 0.
int moveWindowsToCursorMonitor(int argc, char** argv);

} // namespace DisplayShift
