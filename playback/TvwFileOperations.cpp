/*
 * Performs the rename and remove steps through the C library and QFile, reporting failure as false
 * with an optional error text.
 */
#include "TvwFileOperations.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace Tvwa {

bool TvwFileOperations::rename(const QString& from, const QString& to, QString* error)
{
    // QFile::rename refuses an existing destination; rename(2) replaces it atomically.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // errno is read right after the failed call, before another call can overwrite it; a null
    // error pointer skips the text.
    if (error)
        *error = qt_error_string(errno);
    return false;
}

bool TvwFileOperations::remove(const QString& path, QString* error)
{
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace Tvwa
