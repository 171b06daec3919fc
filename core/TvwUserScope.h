#pragma once

#include <QString>

namespace Tvwa::TvwUserScope {

// Full local-socket path for a server name such as "TvwServer_WID000000001":
// $XDG_RUNTIME_DIR/tessaview/<name>, else /tmp/tessaview-<uid>/<name>. The folder is
// created with mode 0700 so that only this user can reach the servers in it.
[[nodiscard]] QString localServerName(const QString& serverName);

// Shared-memory key of this user: the key text, a dot and the user id.
[[nodiscard]] QString sharedMemoryKey(const QString& key);

} // namespace Tvwa::TvwUserScope
