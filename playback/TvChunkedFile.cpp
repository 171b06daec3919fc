/*
 * Streams a file through a caller's callback in chunks of ChunkSize bytes and maps each way the
 * loop can end to a Result value.
 */
#include "TvChunkedFile.h"

#include <QFile>

namespace Tvwc {

TvChunkedFile::Result TvChunkedFile::read(const QString& path,
                                          const std::function<bool(const QByteArray&)>& consume)
{
    QFile file(path);
    if (!file.exists())
        return Result::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Result::OpenFailed;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(ChunkSize);
        // The error is checked before consume, so a chunk from a failed read is never handed on.
        if (file.error() != QFileDevice::NoError)
            return Result::ReadFailed;
        if (!consume(chunk))
            return Result::Stopped;
    }
    // atEnd also holds after a failed read that returned nothing.
    return file.error() == QFileDevice::NoError ? Result::Complete : Result::ReadFailed;
}

} // namespace Tvwc
