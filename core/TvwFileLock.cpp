/*
 * Wraps POSIX open and fcntl locks that belong to an open file description. Each lock is a write
 * lock on a byte range counted from the start of the file, taken or released without waiting.
 * heldByOther probes with F_OFD_GETLK without taking anything, and errorText turns errno into
 * text.
 */
#include "TvwFileLock.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Tvwa::TvwFileLock {

namespace {

struct flock range(short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

} // namespace

int open(const QString& path, bool create)
{
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    return ::open(QFile::encodeName(path).constData(), flags, 0600);
}

bool tryLock(int fd, off_t start, off_t length)
{
    struct flock lock = range(F_WRLCK, start, length);
    // F_OFD_SETLK never blocks, so a lock held elsewhere fails at once.
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void unlock(int fd, off_t start, off_t length)
{
    struct flock lock = range(F_UNLCK, start, length);
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

off_t heldByOther(int fd, off_t start, off_t length)
{
    // A read lock conflicts only with exclusive ones, which are the only kind taken.
    struct flock lock = range(F_RDLCK, start, length);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return -1;
    // The holder's range may begin before start. For example, asking from 10 while another holds 0
    // to 20 gives 10, not 0.
    return std::max(lock.l_start, start);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace Tvwa::TvwFileLock
