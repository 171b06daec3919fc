#include "TvwUserScope.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace Tvwa::TvwUserScope {

namespace {

QString socketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty()
                               ? QStringLiteral("/tmp/tessaview-%1").arg(::getuid())
                               : QFile::decodeName(runtime) + QStringLiteral("/tessaview");
    const QByteArray native = QFile::encodeName(folder);
    // mkdir honours the umask; chmod makes the mode exact even for an older folder.
    ::mkdir(native.constData(), 0700);
    ::chmod(native.constData(), 0700);
    return folder;
}

} // namespace

QString localServerName(const QString& serverName)
{
    return socketFolder() + u'/' + serverName;
}

QString sharedMemoryKey(const QString& key)
{
    return key + u'.' + QString::number(::getuid());
}

} // namespace Tvwa::TvwUserScope
