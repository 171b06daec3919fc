/*
 * Starts an Xvfb of the test's own and shapes its screen into two monitors with xrandr. The
 * constructor gives Xvfb a pipe as fd 3 for -displayfd, reads the display number back, sets
 * DISPLAY, then calls setMonitor twice. setMonitor and deleteMonitor go through run, which like
 * the constructor uses spawn and inherits the process environment, so xrandr talks to the display
 * set here. The destructor sends SIGTERM and reaps the server.
 */
#include "XvfbServer.h"

#include <QByteArray>
#include <QDebug>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

pid_t spawn(const QString& program, const QStringList& arguments,
            posix_spawn_file_actions_t* actions)
{
    // The byte arrays are kept in storage so the char pointers in argv stay valid until
    // posix_spawnp has used them; posix_spawnp looks the program up in PATH.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv.front(), actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Reads the display number that Xvfb writes once it accepts connections.
QString readDisplayNumber(int fd)
{
    QByteArray text;
    char c = 0;
    // One byte at a time, so nothing past the newline is read; end of file also stops the loop.
    while (::read(fd, &c, 1) == 1 && c != '\n')
        text.append(c);
    return QString::fromLatin1(text.trimmed());
}

} // namespace

XvfbServer::XvfbServer()
{
    int pipeFds[2];
    // With O_CLOEXEC neither pipe end reaches Xvfb, except the copy dup2 makes as fd 3, which does
    // not keep the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    m_pid = spawn(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-noreset"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("3840x1080x24"), QStringLiteral("-dpi"),
                   QStringLiteral("96")},
                  &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    const QString number = m_pid > 0 ? readDisplayNumber(pipeFds[0]) : QString();
    ::close(pipeFds[0]);
    if (number.isEmpty()) {
        qWarning() << "Xvfb did not start";
        return;
    }
    // A line such as "12" gives the display ":12".
    m_display = QLatin1Char(':') + number;
    qputenv("DISPLAY", m_display.toLocal8Bit());
    // Giving LEFT the output replaces the automatic monitor that spans the whole screen.
    if (!setMonitor(QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), QStringLiteral("screen")) ||
        !setMonitor(QStringLiteral("RIGHT"), QRect(1920, 0, 1920, 1080)))
        qWarning() << "xrandr could not make the two monitors";
}

XvfbServer::~XvfbServer()
{
    // Nothing was spawned, so there is nothing to stop.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

// Millimetres are pixels times 25.4/96: for 1920x1080 at 0,0 the argument is
// "1920/508x1080/285+0+0", the integer division dropping 285.75 to 285.
bool XvfbServer::setMonitor(const QString& name, const QRect& geometry, const QString& output)
{
    // Physical sizes at 96 DPI keep Qt's DPI for the monitor at 96.
    const QString monitorArgument = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                        .arg(geometry.width())
                                        .arg(geometry.width() * 254 / 960)
                                        .arg(geometry.height())
                                        .arg(geometry.height() * 254 / 960)
                                        .arg(geometry.x())
                                        .arg(geometry.y());
    return run(QStringLiteral("xrandr"),
               {QStringLiteral("--setmonitor"), name, monitorArgument, output});
}

bool XvfbServer::deleteMonitor(const QString& name)
{
    return run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), name});
}

bool XvfbServer::run(const QString& program, const QStringList& arguments)
{
    const pid_t pid = spawn(program, arguments, nullptr);
    int status = 0;
    // Only a normal exit with code 0 counts; a failed spawn, a failed wait or a signal gives
    // false.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}
