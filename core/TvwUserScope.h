#pragma once

#include <QString>

namespace Tvwa::TvwUserScope {

// Full local-socket path for a server name such as "TvwServer_WID000000001":
// $XDG_RUNTIME_DIR/tessaview/<name>, else /tmp/tessaview-<uid>/<name>. The folder is created
// with mode 0700 and used only when it is a real folder of this user with exactly that mode;
// otherwise the path is empty and the reason logged, so that nobody else's socket can answer
// in this user's name.
[[nodiscard]] QString localServerName(const QString& serverName);

// Path of the claim file for a key such as "com.morlande.Tessaview.WID000000001.pid", in the
// same private folder; empty, with the reason in fault, when that folder is not usable.
[[nodiscard]] QString claimFilePath(const QString& key, QString* fault = nullptr);

// Shared-memory key of this user: the key text, a dot and the user id.
[[nodiscard]] QString sharedMemoryKey(const QString& key);

} // namespace Tvwa::TvwUserScope
