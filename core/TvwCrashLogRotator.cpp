#include "TvwCrashLogRotator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvwa {

namespace {

// "crash.log" -> "crash_b.log" in the same folder.
QString olderGenerationPath(const QFileInfo& crashLog)
{
    return crashLog.dir().absoluteFilePath(crashLog.completeBaseName() + QStringLiteral("_b.") +
                                           crashLog.suffix());
}

} // namespace

bool TvwCrashLogRotator::rotate(const QString& crashLogPath)
{
    const QFileInfo crashLog(crashLogPath);
    if (!crashLog.isFile() || crashLog.size() <= MaxSize)
        return false;
    const QString olderPath = olderGenerationPath(crashLog);
    // A previous generation that cannot be removed blocks the rename until a later pass.
    if (QFile::exists(olderPath) && !QFile::remove(olderPath))
        return false;
    return QFile::rename(crashLogPath, olderPath);
}

} // namespace Tvwa
