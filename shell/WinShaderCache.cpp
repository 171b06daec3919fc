#include "WinShaderCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <initializer_list>

#include <sys/statvfs.h>

namespace Tvwa::WinShaderCache {

namespace {

// Free bytes on the disk of the folder, or of its nearest existing parent since a cache
// folder is made on first use; -1 when unknown.
qint64 freeBytes(const QString& folder)
{
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(existing).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

QString cacheHome()
{
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    return QDir::isAbsolutePath(cacheHome) ? cacheHome
                                           : QDir::homePath() + QStringLiteral("/.cache");
}

// Where the driver keeps its cache, as it finds it from the environment.
QString driverCacheFolder()
{
    for (const char* variable : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return qEnvironmentVariable(variable);
    }
    return cacheHome() + QStringLiteral("/mesa_shader_cache");
}

// Sets the switches when none is set and the folder's disk is nearly full; says so, or
// returns empty.
QString switchOff(const QString& folder, std::initializer_list<const char*> switches,
                  const char* value)
{
    for (const char* name : switches) {
        if (qEnvironmentVariableIsSet(name))
            return {};
    }
    const qint64 available = freeBytes(folder);
    if (available < 0 || available >= LeastFreeBytes)
        return {};
    QStringList names;
    for (const char* name : switches) {
        qputenv(name, value);
        names << QString::fromLatin1(name);
    }
    return QStringLiteral("%1 (%2 bytes free for %3)")
        .arg(names.join(u'+'))
        .arg(available)
        .arg(folder);
}

} // namespace

QString disableWhenDiskIsFull()
{
    QStringList off;
    off << switchOff(driverCacheFolder(), {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"},
                     "true");
    off << switchOff(cacheHome(), {"QML_DISABLE_DISK_CACHE", "QT_DISABLE_SHADER_DISK_CACHE"}, "1");
    off.removeAll(QString());
    if (off.isEmpty())
        return {};
    return QStringLiteral("The disk is nearly full, so these caches are off: ") +
           off.join(QStringLiteral(", "));
}

} // namespace Tvwa::WinShaderCache
