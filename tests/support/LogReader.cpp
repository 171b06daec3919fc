/*
 * Points the player's log writer at a temporary data folder and gathers back what it wrote. start
 * must come first: it silences debug output and sets the data path and window id before the writer
 * starts. stopAndRead stops the writer, restores the filter rules, and collects the lines of each
 * logs_*.log it can open, without the writer's start and end lines, deleting each file it read.
 */
#include "LogReader.h"

#include "TvwCom.h"
#include "TvwLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>

namespace LogReader {

void start(const QString& appDataPath)
{
    // Every written line is echoed to the debug output; keep the test's output readable.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    Tvwa::TvwCom::setAppDataPath(appDataPath);
    Tvwa::TvwCom::setWindowId(QStringLiteral("WID000000001"));
    Tvwa::TvwLog::setLogFolderPath(Tvwa::TvwLog::defaultLogFolderPath());
    Tvwa::TvwLog::start();
}

QStringList stopAndRead(const QString& appDataPath)
{
    Tvwa::TvwLog::stop();
    QLoggingCategory::setFilterRules(QString());
    QStringList lines;
    // Searching subfolders finds the log files wherever below appDataPath the writer's folder
    // lies.
    QDirIterator files(appDataPath, {QStringLiteral("logs_*.log")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList written =
            QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The writer's own first and last lines.
        for (const QString& line : written) {
            if (!line.endsWith(QLatin1String("\tLogging started")) &&
                !line.endsWith(QLatin1String("\tLogging will end")))
                lines << line;
        }
        // Removed so a later start in the same folder reads only its own lines.
        file.remove();
    }
    return lines;
}

} // namespace LogReader
