#include "TvwIpcListener.h"

#include "TvwLog.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Tvwa {

namespace {

constexpr int Backlog = 64;
constexpr int ResumeAfterMs = 100;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fillAddress(const QByteArray& path, sockaddr_un* address)
{
    if (size_t(path.size()) >= sizeof(address->sun_path))
        return false;
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()) + 1);
    return true;
}

// A socket file whose connect is refused was left by a server that died; one that accepts,
// or whose queue is full, belongs to a live server.
bool isStale(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    const int result =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    ::close(probe);
    return result != 0 && (error == ECONNREFUSED || error == ENOENT);
}

} // namespace

TvwIpcListener::TvwIpcListener(QObject* parent)
    : QObject(parent)
    , m_resume(this) // moves to the server's thread with this object
{
    m_resume.setSingleShot(true);
    m_resume.setInterval(ResumeAfterMs);
    connect(&m_resume, &QTimer::timeout, this, &TvwIpcListener::resumeAccepting);
}

TvwIpcListener::~TvwIpcListener()
{
    close();
}

bool TvwIpcListener::listen(const QString& path)
{
    close();
    m_path = path;
    m_errorString.clear();
    if (lockName() && bindFreeName())
        return true;
    close();
    return false;
}

void TvwIpcListener::close()
{
    if (m_notifier) {
        // Possibly called from the notifier's own signal.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_resume.stop();
    m_paused = false;
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_inode != 0) {
        // Someone may have put another socket in its place since; that one is not ours.
        const QByteArray native = QFile::encodeName(m_path);
        struct stat info = {};
        if (::lstat(native.constData(), &info) == 0 && info.st_dev == m_device &&
            info.st_ino == m_inode)
            ::unlink(native.constData());
        m_device = 0;
        m_inode = 0;
    }
    // Released last, so that the next server of the name never sees this one's file.
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

bool TvwIpcListener::lockName()
{
    const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral(".lock"));
    m_lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0)
        return fail(QStringLiteral("opening the lock"));
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return fail(QStringLiteral("locking"));
    m_errorString = QStringLiteral("another server holds the name");
    return false;
}

bool TvwIpcListener::bindFreeName()
{
    const QByteArray native = QFile::encodeName(m_path);
    sockaddr_un address = {};
    if (!fillAddress(native, &address)) {
        m_errorString = QStringLiteral("the path is too long");
        return false;
    }
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0)
        return fail(QStringLiteral("socket"));
    const auto bindAddress = [this, &address] {
        return ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    };
    // With the lock held, no server of ours listens here: a file left behind is taken over,
    // but only when nobody answers on it.
    bool bound = bindAddress();
    if (!bound && errno == EADDRINUSE) {
        if (!isStale(address)) {
            m_errorString = QStringLiteral("a server without the lock answers there");
            return false;
        }
        ::unlink(native.constData());
        bound = bindAddress();
    }
    if (!bound)
        return fail(QStringLiteral("bind"));
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0)
        return fail(QStringLiteral("stat"));
    m_device = info.st_dev;
    m_inode = info.st_ino;
    // Only this user may connect, whatever the umask gave the file.
    if (::chmod(native.constData(), 0700) != 0)
        return fail(QStringLiteral("chmod"));
    if (::listen(m_socket, Backlog) != 0)
        return fail(QStringLiteral("listen"));
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TvwIpcListener::acceptPending);
    return true;
}

void TvwIpcListener::acceptPending()
{
    // One peer per wake-up: the peers already in are served in between, which keeps their
    // replies prompt when many connect at once.
    const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer >= 0) {
        if (m_paused) {
            m_paused = false;
            TvwLog::notice(QStringLiteral("IPC server: taking new peers on %1 again").arg(m_path));
        }
        emit accepted(peer);
        return;
    }
    const int error = errno;
    switch (error) {
    case EAGAIN:
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
        return;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        pauseAccepting(error);
        return;
    default:
        close();
        emit failed(errorText(error));
        return;
    }
}

void TvwIpcListener::pauseAccepting(int error)
{
    // The peer stays queued in the kernel; the socket is kept, so the name stays ours.
    m_notifier->setEnabled(false);
    m_resume.start();
    if (m_paused)
        return;
    m_paused = true;
    TvwLog::warning(QStringLiteral("IPC server: cannot take a new peer on %1 (%2); trying again "
                                   "every %3 ms")
                        .arg(m_path, errorText(error))
                        .arg(ResumeAfterMs));
}

void TvwIpcListener::resumeAccepting()
{
    if (m_notifier)
        m_notifier->setEnabled(true);
}

bool TvwIpcListener::fail(const QString& operation)
{
    m_errorString = QStringLiteral("%1: %2").arg(operation, errorText(errno));
    return false;
}

} // namespace Tvwa
