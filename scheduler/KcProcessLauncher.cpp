/*
 * Starts the program as a detached process that carries a copy of the system environment and
 * returns its process id, or nothing when the start fails.
 */
#include "KcProcessLauncher.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace Plon {

std::optional<qint64> KcProcessLauncher::startDetached(const QString& program,
                                                       const QStringList& arguments,
                                                       const QString& workingDirectory)
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // startDetached fills pid only when the start succeeds, so a failure yields no value rather
    // than zero.
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return std::nullopt;
    return pid;
}

} // namespace Plon
