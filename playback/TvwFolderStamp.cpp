#include "TvwFolderStamp.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace Tvwa {

namespace {

// Linux stamps times from a clock that advances in jiffies; file systems without sub-second
// times (FAT keeps two seconds) show a zero nanosecond part.
constexpr qint64 FineTickNs = 100'000'000;
constexpr qint64 CoarseTickNs = 2'000'000'000;

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

TvwFolderStamp TvwFolderStamp::of(const QString& path)
{
    TvwFolderStamp stamp;
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        !S_ISDIR(status.st_mode))
        return stamp;
    stamp.m_folder = true;
    stamp.m_device = status.st_dev;
    stamp.m_inode = status.st_ino;
    stamp.m_modifiedNs = nanoseconds(status.st_mtim);
    stamp.m_changedNs = nanoseconds(status.st_ctim);

    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    const bool coarse = status.st_mtim.tv_nsec == 0 && status.st_ctim.tv_nsec == 0;
    const qint64 tick = coarse ? CoarseTickNs : FineTickNs;
    stamp.m_settled = qMax(stamp.m_modifiedNs, stamp.m_changedNs) < nowNs - tick;
    return stamp;
}

} // namespace Tvwa
