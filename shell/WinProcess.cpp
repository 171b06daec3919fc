/*
 * Answers process questions from /proc: processIds walks its directory names and filters them by
 * the executable name that moduleBaseName reads, and processIdsOfApplication matches against the
 * application name without excluding this process.
 */
#include "WinProcess.h"

#include "TvwProcessProbe.h"

#include <QCoreApplication>
#include <QDirIterator>

namespace Tvwa {

QString WinProcess::moduleBaseName(qint64 processId)
{
    return TvwProcessProbe::executableName(processId);
}

QList<qint64> WinProcess::processIds(const QString& name)
{
    QList<qint64> ids;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        bool isProcess = false;
        // Names such as self or sys fail toLongLong and are skipped.
        const qint64 id = entries.next().section(u'/', -1).toLongLong(&isProcess);
        if (!isProcess || id == 0)
            continue;
        if (name.isEmpty() || moduleBaseName(id).compare(name, Qt::CaseInsensitive) == 0)
            ids.append(id);
    }
    return ids;
}

QList<qint64> WinProcess::processIdsOfApplication()
{
    return processIds(QCoreApplication::applicationName());
}

bool WinProcess::isRunning(qint64 processId)
{
    return TvwProcessProbe::isRunning(processId);
}

} // namespace Tvwa
