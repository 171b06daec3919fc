#pragma once

#include <QStringList>

// Starts the player's log writer in a temporary data folder and reads back its lines.
namespace LogReader {

// Debug output stays off until stopAndRead: the writer echoes every line it writes there.
void start(const QString& appDataPath);
// Flushes and stops the writer, then returns every line written since start.
[[nodiscard]] QStringList stopAndRead(const QString& appDataPath);

} // namespace LogReader
