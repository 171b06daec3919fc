#pragma once

#include <QMap>
#include <QString>

namespace Tvwa {

// Feeds one video file to the media-information library until it has the colour
// description of the first video stream. Reads in small chunks, follows the library's
// seeks and stops at a byte budget, so a large or unknown file is never read whole.
class TvwVideoColourReader
{
public:
    static constexpr qint64 ChunkSize = 1316;
    static constexpr qint64 MaxBytesRead = 4 * 1024 * 1024;

    explicit TvwVideoColourReader(const QString& filePath);

    // Always holds "colour_primaries", "transfer_characteristics" and
    // "matrix_coefficients"; a value the library does not know is empty.
    [[nodiscard]] QMap<QString, QString> read();
    [[nodiscard]] qint64 bytesRead() const { return m_bytesRead; }

private:
    QString m_filePath;
    qint64 m_bytesRead = 0;
};

} // namespace Tvwa
