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

// Deep enough that a newcomer finds room in the queue while peers that are closed for room
// connect again at once; the kernel caps it at somaxconn.
constexpr int Backlog = 1024;
constexpr int ResumeAfterMs = 100;
// How soon a removed socket file is noticed: the window cannot be reached until then.
constexpr int FileCheckMs = 2000;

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

bool isFile(const QByteArray& path, dev_t device, ino_t inode)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

} // namespace

TvwIpcListener::TvwIpcListener(QObject* parent)
    : QObject(parent)
    // The timers move to the server's thread with this object.
    , m_resume(this)
    , m_fileCheck(this)
{
    m_resume.setSingleShot(true);
    m_resume.setInterval(ResumeAfterMs);
    connect(&m_resume, &QTimer::timeout, this, &TvwIpcListener::resumeAccepting);
    m_fileCheck.setInterval(FileCheckMs);
    connect(&m_fileCheck, &QTimer::timeout, this, &TvwIpcListener::checkFiles);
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
    m_fileCheck.stop();
    m_paused = false;
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_inode != 0) {
        // Someone may have put another socket in its place since; that one is not ours.
        const QByteArray native = QFile::encodeName(m_path);
        if (isFile(native, m_device, m_inode))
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
        switch (occupant(m_path)) {
        case Occupant::Live:
            m_errorString = QStringLiteral("a server without the lock answers there");
            return false;
        case Occupant::OtherUser: {
            struct stat info = {};
            ::lstat(native.constData(), &info);
            m_errorString = QStringLiteral("a socket file of user %1 is in the way; remove it to "
                                           "let this window serve")
                                .arg(info.st_uid);
            return false;
        }
        case Occupant::Stale:
            ::unlink(native.constData());
            break;
        case Occupant::Nothing:
            break;
        }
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
    m_fileCheck.start();
    return true;
}

TvwIpcListener::Occupant TvwIpcListener::occupant(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT ? Occupant::Nothing : Occupant::Live;
    sockaddr_un address = {};
    if (!fillAddress(native, &address))
        return Occupant::Live;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return Occupant::Live;
    const int result =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    ::close(probe);
    if (result == 0)
        return Occupant::Live;
    switch (error) {
    case ECONNREFUSED:
    case ENOENT:
        return Occupant::Stale;
    case EACCES:
    case EPERM:
        // Whether it is alive cannot be told; it is not this user's to take.
        return info.st_uid != ::geteuid() ? Occupant::OtherUser : Occupant::Live;
    default:
        // EAGAIN: a live server's queue is full.
        return Occupant::Live;
    }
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
        emit outOfDescriptors();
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
    m_resume.stop();
    if (m_notifier)
        m_notifier->setEnabled(true);
}

void TvwIpcListener::checkFiles()
{
    const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral(".lock"));
    struct stat lock = {};
    if (isFile(QFile::encodeName(m_path), m_device, m_inode) && ::fstat(m_lock, &lock) == 0 &&
        isFile(lockPath, lock.st_dev, lock.st_ino))
        return;
    close();
    emit failed(QStringLiteral("its socket file or lock was removed or replaced"));
}

bool TvwIpcListener::fail(const QString& operation)
{
    m_errorString = QStringLiteral("%1: %2").arg(operation, errorText(errno));
    return false;
}

} // namespace Tvwa
