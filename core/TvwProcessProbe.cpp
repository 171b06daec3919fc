#include "TvwProcessProbe.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>

#include <signal.h>

namespace Tvwa::TvwProcessProbe {

namespace {

// The kernel marks an executable that was replaced or removed after the start.
const QString DeletedMark = QStringLiteral(" (deleted)");

// The state letter follows the command name, which may itself hold spaces and
// parentheses: it is the first field after the last ')'.
char processState(qint64 processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return 0;
    return line.at(close + 2);
}

} // namespace

bool isRunning(qint64 processId)
{
    // 0 and negative ids would address process groups, not one process.
    if (processId <= 0 || processId > INT_MAX)
        return false;
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)
        return false;
    const char state = processState(processId);
    return state != 0 && state != 'Z' && state != 'X';
}

QString executableName(qint64 processId)
{
    if (processId <= 0)
        return {};
    QString image = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processId));
    if (image.endsWith(DeletedMark))
        image.chop(DeletedMark.size());
    return QFileInfo(image).fileName();
}

} // namespace Tvwa::TvwProcessProbe
