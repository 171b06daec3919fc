#pragma once

#include <QString>

namespace Tvwa {

// Names that several units must spell identically; the process monitor shares them.
inline const QString RootContentName = QStringLiteral("rootContent");
inline const QString LiveUpdateSuffix = QStringLiteral("_tvu");
inline const QString LiveUpdateTempSuffix = QStringLiteral("_tvutmp");
inline const QString ServerNamePrefix = QStringLiteral("TvwServer_");
inline const QString MediaItemIdKey = QStringLiteral("tmiid");

// The player's executable, as the process list names it.
inline const QString PlayerExecutableName = QStringLiteral("Tessaview");

// Shared-memory key of the instance counter.
inline const QString SharedCounterKey = QStringLiteral("com.morlande.tessaview.counter");

} // namespace Tvwa
