/*
 * Scans one folder for files named logs_<ISO date>.log and removes those whose date lies more than
 * the kept days before today, returning the paths it removed.
 */
#include "TvwLogExpiry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Tvwa {

QStringList TvwLogExpiry::removeExpired(const QString& folderPath, const QDate& today,
                                        int retentionDays)
{
    static const QRegularExpression dayFileName(
        QStringLiteral(R"(^logs_(\d\d\d\d-\d\d-\d\d)\.log$)"));

    const int keptDays = std::max(0, retentionDays);
    QStringList deleted;
    const QFileInfoList files =
        QDir(folderPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = dayFileName.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
        // With retention 30, a file 31 days old goes and one 30 days old stays; a future date
        // counts negative and stays.
        if (!date.isValid() || date.daysTo(today) <= keptDays)
            continue;
        // A failed removal is skipped without a report.
        if (QFile::remove(file.absoluteFilePath()))
            deleted.append(file.absoluteFilePath());
    }
    return deleted;
}

} // namespace Tvwa
