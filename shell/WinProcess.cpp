#include "WinProcess.h"

#include "TvwProcessProbe.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace Tvwa {

namespace {

// The kernel marks an executable that was replaced or removed after the start.
const QString DeletedMark = QStringLiteral(" (deleted)");

} // namespace

QString WinProcess::moduleBaseName(qint64 processId)
{
    if (processId <= 0)
        return {};
    QString image = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processId));
    if (image.endsWith(DeletedMark))
        image.chop(DeletedMark.size());
    return QFileInfo(image).fileName();
}

QList<qint64> WinProcess::processIds(const QString& name)
{
    QList<qint64> ids;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        bool isProcess = false;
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
