/*
 * Turns each program of a trigger into a command and starts it detached through the shared
 * launcher, working in passes. A pass tries every program still in the list. Programs that started
 * leave the list, and so do those whose file is missing or is not an executable file; only
 * launcher failures stay for the next pass, after a wait. With MaxPasses at 4, a program that
 * keeps failing is tried at most four times with three waits, then finished is emitted.
 */
#include "KcExecuter.h"

#include "KcLauncher.h"
#include "TvwCom.h"
#include "TvwLog.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace Plon {

using Tvwa::TvwCom;
using Tvwa::TvwLog;

KcExecuter::KcExecuter(const QList<KcExecutableInfo>& programs,
                       std::shared_ptr<KcLauncher> launcher)
    : m_programs(programs)
    , m_launcher(std::move(launcher))
{}

// Power actions ignore the stored path and arguments and get no working directory; splitCommand
// splits the argument string on spaces while honouring quotes.
KcExecuter::Command KcExecuter::commandFor(const KcExecutableInfo& program)
{
    if (KcExecutableInfo::isPowerAction(program.type())) {
        const KcExecutableInfo action = KcExecutableInfo::predefined(program.type());
        return {action.path(), QProcess::splitCommand(action.arguments()), {}};
    }
    return {TvwCom::expandVariables(program.path()), QProcess::splitCommand(program.arguments()),
            TvwCom::expandVariables(program.workingDirectory())};
}

void KcExecuter::start()
{
    // Resetting the count makes the retry log number its attempts from 1.
    m_pass = 0;
    work();
}

void KcExecuter::work()
{
    for (;;) {
        QList<KcExecutableInfo> done;
        for (const KcExecutableInfo& program : std::as_const(m_programs)) {
            if (tryToStart(program))
                done << program;
        }
        ++m_pass;
        m_programs.removeIf(
            [&done](const KcExecutableInfo& program) { return done.contains(program); });
        if (m_programs.isEmpty() || m_pass >= MaxPasses)
            break;
        waitBeforeRetrying();
    }
    emit finished();
}

bool KcExecuter::tryToStart(const KcExecutableInfo& program)
{
    const Command command = commandFor(program);
    const QFileInfo file(command.program);
    if (!file.exists()) {
        TvwLog::warning(
            QStringLiteral("Execution failed: specified path not found (%1)").arg(command.program));
        // Retrying cannot make a missing or non-executable file appear, so the program counts as
        // done.
        return true;
    }
    // A folder counts as executable for the file system, yet it cannot be started.
    if (!file.isFile() || !file.isExecutable()) {
        TvwLog::warning(
            QStringLiteral("Execution failed: specified path is not an executable format (%1)")
                .arg(command.program));
        return true;
    }
    if (m_pass > 0) {
        TvwLog::notice(QStringLiteral("Retrying process launch (attempt %2): \"%1\".")
                           .arg(command.program)
                           .arg(m_pass));
    }
    const std::optional<qint64> pid =
        m_launcher->startDetached(command.program, command.arguments, command.workingDirectory);
    if (!pid) {
        TvwLog::warning(QStringLiteral("Failed to start process \"%1\".").arg(command.program));
        return false;
    }
    TvwLog::notice(
        QStringLiteral("Process \"%1\" (PID %2) has started.").arg(command.program).arg(*pid));
    return true;
}

void KcExecuter::waitBeforeRetrying() const
{
    // The thread keeps handling its events while it waits.
    QEventLoop loop;
    // The loop is the timer's context object, so the timer cannot outlive it.
    QTimer::singleShot(m_retryInterval, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace Plon
