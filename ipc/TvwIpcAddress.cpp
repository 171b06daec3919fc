/*
 * Builds and checks local-socket names for window ids. A name becomes a per-user socket path only
 * when it is the server prefix followed by "WID" and nine digits.
 */
#include "TvwIpcAddress.h"

#include "TvwConstants.h"
#include "TvwLog.h"
#include "TvwUserScope.h"

#include <QRegularExpression>

namespace Tvwa::TvwIpcAddress {

bool isWindowId(const QString& windowId)
{
    // Case-sensitive, unlike isSubWindowId, so "wid000000011" is refused.
    static const QRegularExpression pattern(QStringLiteral("^WID[0-9]{9}$"));
    return pattern.match(windowId).hasMatch();
}

QString serverName(const QString& windowId)
{
    return ServerNamePrefix + windowId;
}

QString socketPath(const QString& serverName)
{
    if (!serverName.startsWith(ServerNamePrefix) ||
        !isWindowId(serverName.mid(ServerNamePrefix.size()))) {
        TvwLog::warning(QStringLiteral("IPC: refused the server name \"%1\"").arg(serverName));
        return {};
    }
    return TvwUserScope::localServerName(serverName);
}

} // namespace Tvwa::TvwIpcAddress
