/*
 * Answers the controls' path questions from the local file system. isDirectory and isFile accept
 * only paths beginning with lower-case "file:", while getLocalPathFromUrl converts file URLs of
 * any case to native paths and returns other strings unchanged.
 */
#include "ConfigManagerStandIn.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Only "file:" in lower case names a local entry.
QFileInfo localEntry(const QString& path)
{
    // A plain path or another scheme gives an empty QFileInfo, for which isDir and isFile are both
    // false.
    if (!path.startsWith(QLatin1String("file:")))
        return {};
    return QFileInfo(QUrl(path, QUrl::TolerantMode).toLocalFile());
}

} // namespace

ConfigManagerStandIn::ConfigManagerStandIn(QObject* parent)
    : TvwLocaleDateNames(parent)
{}

bool ConfigManagerStandIn::isDirectory(const QString& path) const
{
    return localEntry(path).isDir();
}

bool ConfigManagerStandIn::isFile(const QString& path) const
{
    return localEntry(path).isFile();
}

QString ConfigManagerStandIn::getLocalPathFromUrl(const QString& url) const
{
    if (!url.toLower().startsWith(QLatin1String("file:")))
        return url;
    return QDir::toNativeSeparators(QUrl(url, QUrl::TolerantMode).toLocalFile());
}
