#include "TvwSmallFile.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvwa {

namespace {

constexpr qint64 ChunkSize = 65536;

} // namespace

TvwSmallFile::Content TvwSmallFile::read(const QString& path, qint64 maxBytes)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {{}, tr("It cannot be opened: %1").arg(qt_error_string(errno))};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    // Checked on the opened file: the path may have been replaced since it was listed.
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return {{}, tr("It cannot be opened: %1").arg(qt_error_string(errno))};
    if (!S_ISREG(info.st_mode))
        return {{}, tr("It is not a regular file.")};
    if (info.st_size > maxBytes)
        return {{}, tr("It is larger than %1 bytes.").arg(maxBytes)};

    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    // A file that grows while it is read still stops one chunk past the limit.
    while (bytes.size() <= maxBytes) {
        const qsizetype start = bytes.size();
        bytes.resize(start + ChunkSize);
        const ssize_t got = ::read(fd, bytes.data() + start, size_t(ChunkSize));
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0)
            return {{}, tr("It cannot be read: %1").arg(qt_error_string(errno))};
        bytes.resize(start + got);
        if (got == 0)
            return {bytes, {}};
    }
    return {{}, tr("It is larger than %1 bytes.").arg(maxBytes)};
}

} // namespace Tvwa
