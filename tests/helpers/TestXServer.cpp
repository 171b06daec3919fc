/*
 * Starts a private Xvfb for a test, exports its display as DISPLAY and, when asked, splits its one
 * screen into two xrandr monitors. spawn() runs a program found on PATH with its output discarded,
 * and run() waits for it and reports whether it exited with 0. The display string is stored only
 * after every step succeeds, so isRunning() is false after any failure.
 */
#include "TestXServer.h"

#include <QtGlobal>

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Takes the strings by value so the char pointers handed to posix_spawnp stay valid for the call.
// Returns 0 when spawning fails.
pid_t spawn(std::vector<std::string> arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

bool run(std::vector<std::string> arguments)
{
    const pid_t pid = spawn(std::move(arguments));
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

TestXServer::TestXServer(Layout layout)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    // Xvfb picks a free display and writes its number to the inherited pipe.
    m_pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp",
                   "-screen", "0", "3840x1080x24", "-dpi", "96"});
    ::close(fds[1]);
    QByteArray number;
    char c = 0;
    // The parent's write end is already closed, so the read ends at end of file if Xvfb exits
    // without writing a number.
    while (m_pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(fds[0]);
    if (number.isEmpty())
        return;
    const QByteArray display = ':' + number;
    qputenv("DISPLAY", display);
    // Sizes are given as pixels/millimetres. At the 96 DPI given to Xvfb, 1920 px is 20 in, or 508
    // mm, and 1080 px is 11.25 in, about 286 mm.
    if (layout == Layout::TwoMonitors &&
        !(run({"xrandr", "--setmonitor", "LEFT", "1920/508x1080/286+0+0", "screen"}) &&
          run({"xrandr", "--setmonitor", "RIGHT", "1920/508x1080/286+1920+0", "none"})))
        return;
    m_display = display;
}

TestXServer::~TestXServer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}
