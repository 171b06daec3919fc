#pragma once

#include <QString>

namespace Tvwa::TvwIpcAddress {

// "WID" followed by nine digits.
[[nodiscard]] bool isWindowId(const QString& windowId);

// "TvwServer_" followed by the window id.
[[nodiscard]] QString serverName(const QString& windowId);

// The per-user socket path of a server name, or empty (and logged) when the name is not
// "TvwServer_" followed by a window id, so that outside text never chooses a path of its own,
// or when this user's socket folder cannot be trusted.
[[nodiscard]] QString socketPath(const QString& serverName);

} // namespace Tvwa::TvwIpcAddress
