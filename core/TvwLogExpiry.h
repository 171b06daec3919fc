#pragma once

#include <QStringList>

class QDate;

namespace Tvwa {

// Deletes the day files of a log folder that have outlived the retention.
class TvwLogExpiry
{
public:
    TvwLogExpiry() = delete;

    // Returns the absolute paths of the files it deleted. A negative retention counts as
    // zero, so today's file always survives.
    static QStringList removeExpired(const QString& folderPath, const QDate& today,
                                     int retentionDays);
};

} // namespace Tvwa
