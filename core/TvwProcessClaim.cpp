#include "TvwProcessClaim.h"

#include "TvwFileLock.h"
#include "TvwUserScope.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>

#include <unistd.h>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcClaim, "tessaview.claim")

// The whole file, also past its end.
constexpr off_t WholeFile = 0;

qint64 storedOwner(int fd)
{
    char text[24] = {};
    const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    bool ok = false;
    const qint64 owner = QByteArray(text, length).trimmed().toLongLong(&ok);
    return ok && owner > 0 ? owner : 0;
}

bool storeOwner(int fd)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), text.size(), 0) == text.size();
}

} // namespace

TvwProcessClaim::TvwProcessClaim(const QString& key)
    : m_key(key)
{}

TvwProcessClaim::~TvwProcessClaim()
{
    release();
}

bool TvwProcessClaim::claim(QString* errorMessage)
{
    if (isClaimed())
        return true;
    const auto cannotClaim = [&](const QString& reason) {
        const QString message =
            QCoreApplication::translate("TvwProcessClaim", "Cannot claim %1: %2")
                .arg(m_key, reason);
        qCWarning(lcClaim).noquote() << message;
        if (errorMessage)
            *errorMessage = message;
        return false;
    };
    QString fault;
    const QString path = TvwUserScope::claimFilePath(m_key, &fault);
    if (path.isEmpty())
        return cannotClaim(fault);
    const int fd = TvwFileLock::open(path, true);
    if (fd < 0)
        return cannotClaim(TvwFileLock::errorText(errno));
    if (!TvwFileLock::tryLock(fd, 0, WholeFile)) {
        const int error = errno;
        const qint64 owner = storedOwner(fd);
        ::close(fd);
        if (error != EAGAIN && error != EACCES)
            return cannotClaim(TvwFileLock::errorText(error));
        // The holder may not have written its id yet.
        const QString message =
            owner > 0
                ? QCoreApplication::translate("TvwProcessClaim", "%1 is held by process %2")
                      .arg(m_key)
                      .arg(owner)
                : QCoreApplication::translate("TvwProcessClaim", "%1 is held by another process")
                      .arg(m_key);
        qCInfo(lcClaim).noquote() << message;
        if (errorMessage)
            *errorMessage = message;
        return false;
    }
    // The lock alone keeps others out; without the id a watcher only cannot tell who it is.
    if (!storeOwner(fd))
        qCWarning(lcClaim) << "Cannot store the process id in" << path
                           << TvwFileLock::errorText(errno);
    m_fd = fd;
    return true;
}

bool TvwProcessClaim::isClaimed() const
{
    return m_fd >= 0;
}

void TvwProcessClaim::release()
{
    if (m_fd < 0)
        return;
    // Nobody reads our id once the lock is gone; the file itself stays, since removing it
    // could let two processes lock two different files of the same name.
    ::ftruncate(m_fd, 0);
    ::close(m_fd);
    m_fd = -1;
}

qint64 TvwProcessClaim::runningOwner(const QString& key)
{
    const QString path = TvwUserScope::claimFilePath(key);
    if (path.isEmpty())
        return 0;
    const int fd = TvwFileLock::open(path, false);
    if (fd < 0)
        return 0;
    const qint64 owner = TvwFileLock::heldByOther(fd, 0, WholeFile) >= 0 ? storedOwner(fd) : 0;
    ::close(fd);
    return owner;
}

} // namespace Tvwa
