/*
 * Static path tests for the settings fields, built on QFileInfo after separators are converted,
 * plus URL conversion through QUrl in tolerant mode.
 */
#include "TvwPathRules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace Tvwa {

namespace {

const QLatin1String FileScheme("file:");

QString localFile(const QString& url)
{
    return QUrl(url, QUrl::TolerantMode).toLocalFile();
}

} // namespace

bool TvwPathRules::hasPathForm(const QString& path)
{
    // A drive path, a network share or an absolute POSIX path, each with a name after the root.
    static const QRegularExpression pattern(
        QStringLiteral(R"((^[a-z]\:\\.+)|(^\\\\.+\\.+)|(^/.+))"),
        QRegularExpression::CaseInsensitiveOption);
    // "C:\x" and "\\server\share" match, "C:\" and "/" alone do not, and a drive path with forward
    // slashes such as "C:/x" matches no branch.
    return pattern.match(path).hasMatch();
}

bool TvwPathRules::isUsableFile(const QString& path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    return info.exists() && info.isFile() && !info.isRelative();
}

int TvwPathRules::existence(const QString& path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (info.exists()) {
        if (info.isFile())
            return 1;
        return info.isDir() ? 2 : 3;
    }
    // For C:\docs\new.txt where C:\docs exists but the file does not, the parent folder is found
    // and the result is 0.
    return info.dir().exists() ? 0 : -1;
}

bool TvwPathRules::isDirectoryUrl(const QString& url)
{
    return url.startsWith(FileScheme) && QFileInfo(localFile(url)).isDir();
}

bool TvwPathRules::isFileUrl(const QString& url)
{
    return url.startsWith(FileScheme) && QFileInfo(localFile(url)).isFile();
}

QString TvwPathRules::localPathFromUrl(const QString& url)
{
    if (!url.startsWith(FileScheme, Qt::CaseInsensitive))
        return url;
    return QDir::toNativeSeparators(localFile(url));
}

} // namespace Tvwa
