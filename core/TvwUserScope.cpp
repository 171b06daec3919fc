/*
 * Builds this user's names for sockets, claim files and shared memory. Sockets and claim files
 * live in a private folder, which is checked on every call and refused with a logged reason unless
 * it is a 0700 folder owned by the user. Shared-memory keys only get the user id appended.
 */
#include "TvwUserScope.h"

#include "TvwLog.h"

#include <QFile>
#include <QMutex>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace Tvwa::TvwUserScope {

namespace {

constexpr mode_t PrivateMode = 0700;

// Why the folder must not hold this user's sockets, or empty when it may.
QString folderFault(const QByteArray& folder)
{
    struct stat info = {};
    // lstat examines a symbolic link itself rather than its target, so a link to an acceptable
    // folder is still refused.
    if (::lstat(folder.constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != ::getuid())
        return QStringLiteral("it belongs to user %1").arg(info.st_uid);
    // The mask keeps the setuid, setgid and sticky bits, so any of them also fails the check. A
    // mode of 0755 reads "its mode is 0755, not 0700".
    if ((info.st_mode & 07777) != PrivateMode)
        return QStringLiteral("its mode is %1, not 0700")
            .arg(uint(info.st_mode & 07777), 4, 8, QChar(u'0'));
    return {};
}

// Once per folder and fault: clients ask again and again while the fault lasts.
void logFault(const QString& folder, const QString& fault)
{
    static QMutex mutex;
    static QString lastLogged;
    const QString line =
        QStringLiteral("The socket folder %1 is not used, so no instance server is started or "
                       "reached there: %2")
            .arg(folder, fault);
    const QMutexLocker locker(&mutex);
    // Only the last line is remembered, so two faults that alternate are each logged every time.
    if (line == lastLogged)
        return;
    lastLogged = line;
    TvwLog::warning(line);
}

QString privateFolder(QString* fault)
{
    // An unset or empty XDG_RUNTIME_DIR falls back to /tmp/tessaview-<uid>.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty()
                               ? QStringLiteral("/tmp/tessaview-%1").arg(::getuid())
                               : QFile::decodeName(runtime) + QStringLiteral("/tessaview");
    const QByteArray native = QFile::encodeName(folder);
    // The umask may have taken bits away; a folder that existed before is left as it is.
    if (::mkdir(native.constData(), PrivateMode) == 0)
        ::chmod(native.constData(), PrivateMode);
    const QString why = folderFault(native);
    if (!why.isEmpty()) {
        logFault(folder, why);
        if (fault)
            *fault = QStringLiteral("the folder %1 is not used: %2").arg(folder, why);
        return {};
    }
    return folder;
}

} // namespace

QString localServerName(const QString& serverName)
{
    const QString folder = privateFolder(nullptr);
    return folder.isEmpty() ? QString() : folder + u'/' + serverName;
}

QString claimFilePath(const QString& key, QString* fault)
{
    const QString folder = privateFolder(fault);
    return folder.isEmpty() ? QString() : folder + u'/' + key;
}

QString sharedMemoryKey(const QString& key)
{
    // Example: key "counter" for user 1000 becomes "counter.1000". No folder is involved, so this
    // works even when the folder is refused.
    return key + u'.' + QString::number(::getuid());
}

} // namespace Tvwa::TvwUserScope
