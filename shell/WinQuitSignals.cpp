/*
 * Forwards termination signals to the event loop through a pipe: the handler only writes a byte,
 * and a QSocketNotifier on the read end wakes the GUI thread, whose slot drains the pipe and emits
 * received. s_writeFd is one file-wide slot, so it serves one instance at a time.
 */
#include "WinQuitSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcQuitSignals, "tessaview.shell.signals")

constexpr std::array QuitSignals{SIGTERM, SIGINT, SIGHUP};

int s_writeFd = -1;

void onQuitSignal(int)
{
    // errno is restored because the handler can interrupt any call that has just set it.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(s_writeFd, &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : QuitSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

// Handlers rather than a blocked mask: the players and programs this process starts would
// inherit a mask, while handlers fall back to the defaults in them.
WinQuitSignals::WinQuitSignals(QObject* parent)
    : QObject(parent)
{
    int fds[2];
    // Non-blocking, so a full pipe makes the handler's write fail instead of hanging;
    // close-on-exec keeps both ends out of started programs.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        qCWarning(lcQuitSignals) << "Cannot watch the quit signals:" << strerror(errno);
        return;
    }
    m_readFd = fds[0];
    s_writeFd = fds[1];
    setHandler(onQuitSignal);

    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Draining every byte makes signals that arrive together give a single received.
        while (read(m_readFd, bytes, sizeof bytes) > 0) {
        }
        emit received();
    });
}

WinQuitSignals::~WinQuitSignals()
{
    if (m_readFd < 0)
        return;
    // Defaults return before the write end closes, so a late signal cannot write to a closed or
    // reused descriptor.
    setHandler(SIG_DFL);
    close(s_writeFd);
    s_writeFd = -1;
    close(m_readFd);
}

} // namespace Tvwa
