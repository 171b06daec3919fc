/*
 * Starts a sub window's process detached and checks whether one already runs. start refuses ids
 * that are not sub-window ids, then runs the configured program with the id as a separate argument
 * and the system environment. holdsClaim asks TvwProcessClaim::runningOwner about a claim name
 * built from the id.
 */
#include "TvwSubWindowLauncher.h"

#include "TvwLog.h"
#include "TvwProcessClaim.h"
#include "TvwWindowIds.h"

#include <QCoreApplication>
#include <QProcess>

namespace Tvwa {

TvwSubWindowLauncher::TvwSubWindowLauncher(const QString& program)
    : m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : program)
{}

bool TvwSubWindowLauncher::start(const QString& windowId) const
{
    // The id comes from the settings database: only a real sub-window id reaches the
    // command line.
    if (!TvwWindowIds::isSubWindowId(windowId)) {
        TvwLog::warning(QStringLiteral("Sub windows: refused to start \"%1\": not a sub-window id")
                            .arg(windowId));
        return false;
    }
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({QStringLiteral("--id"), windowId});
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // Detached, so the child outlives this QProcess, which is destroyed on return.
    if (process.startDetached())
        return true;
    TvwLog::warning(QStringLiteral("Sub windows: failed to start %1 with %2: %3")
                        .arg(windowId, m_program, process.errorString()));
    return false;
}

bool TvwSubWindowLauncher::holdsClaim(const QString& windowId)
{
    // Any non-zero owner counts as running.
    return TvwProcessClaim::runningOwner(
               QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId)) != 0;
}

} // namespace Tvwa
