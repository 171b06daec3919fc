#pragma once

#include <QString>

namespace Tvwa {

// Names that several units must spell identically; the process monitor shares them.
inline const QString RootContentName = QStringLiteral("rootContent");
inline const QString LiveUpdateSuffix = QStringLiteral("_tvu");
inline const QString LiveUpdateTempSuffix = QStringLiteral("_tvutmp");
inline const QString ServerNamePrefix = QStringLiteral("TvwServer_");
inline const QString MediaItemIdKey = QStringLiteral("tmiid");

// The executables of the player and of the process monitor, as the process list names them.
inline const QString PlayerExecutableName = QStringLiteral("Tessaview");
inline const QString MonitorExecutableName = QStringLiteral("TvwKeeper");

// Shared-memory key of the instance counter.
inline const QString SharedCounterKey = QStringLiteral("com.morlande.tessaview.counter");

} // namespace Tvwa
