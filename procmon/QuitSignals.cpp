/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that each write one byte to a non-blocking
 * pipe. A QSocketNotifier on the read end wakes the event loop, drains the pipe and emits
 * received. The write end sits in a file-scope variable because a signal handler gets no object.
 * The destructor restores the default handlers before closing both ends.
 */
#include "QuitSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcQuitSignals, "tessaview.keeper.signals")

int s_writeFd = -1;

void onSignal(int)
{
    const char byte = 1;
    // write is allowed inside a signal handler. A failure is ignored, since a full pipe already
    // holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = write(s_writeFd, &byte, 1);
}

} // namespace

// A handler rather than a blocked mask: children started later would inherit a mask, while
// handlers go back to the defaults when they run their program.
QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    int fds[2];
    // O_CLOEXEC keeps both ends out of child programs. On failure m_fd stays -1, so the destructor
    // does nothing.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        qCWarning(lcQuitSignals) << "Cannot watch the quit signals";
        return;
    }
    m_fd = fds[0];
    s_writeFd = fds[1];
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);

    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Reads until the non-blocking pipe is empty, so several signals that arrive together give
        // one received.
        while (read(m_fd, bytes, sizeof bytes) > 0) {
        }
        emit received();
    });
}

QuitSignals::~QuitSignals()
{
    if (m_fd < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    close(s_writeFd);
    close(m_fd);
}
