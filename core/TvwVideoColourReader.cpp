#include "TvwVideoColourReader.h"

#include <QFile>

#include <MediaInfo/MediaInfo.h>

#include <algorithm>
#include <array>

namespace Tvwa {

namespace {

constexpr size_t StatusFinalized = 0x08;
// The library's "none" for a file size and for a seek request.
constexpr ZenLib::int64u NoValue = ZenLib::int64u(-1);

const std::array<QString, 3> ColourKeys = {QStringLiteral("colour_primaries"),
                                           QStringLiteral("transfer_characteristics"),
                                           QStringLiteral("matrix_coefficients")};

// Returns the number of bytes handed to the library.
qint64 feed(MediaInfoLib::MediaInfo& mediaInfo, QFile& file)
{
    using Reader = TvwVideoColourReader;
    qint64 bytesRead = 0;
    std::array<char, Reader::ChunkSize> chunk;
    while (bytesRead < Reader::MaxBytesRead) {
        const qint64 got =
            file.read(chunk.data(), std::min(Reader::ChunkSize, Reader::MaxBytesRead - bytesRead));
        if (got <= 0)
            break;
        bytesRead += got;
        const size_t status = mediaInfo.Open_Buffer_Continue(
            reinterpret_cast<const ZenLib::int8u*>(chunk.data()), size_t(got));
        if (status & StatusFinalized)
            break;
        // Containers with their index at the end (MP4 with moov last) are read by jumping
        // there rather than through the media data.
        const ZenLib::int64u goTo = mediaInfo.Open_Buffer_Continue_GoTo_Get();
        if (goTo != NoValue) {
            if (!file.seek(qint64(goTo)))
                break;
            mediaInfo.Open_Buffer_Init(ZenLib::int64u(file.size()), goTo);
        }
    }
    return bytesRead;
}

} // namespace

TvwVideoColourReader::TvwVideoColourReader(const QString& filePath)
    : m_filePath(filePath)
{}

QMap<QString, QString> TvwVideoColourReader::read()
{
    MediaInfoLib::MediaInfo mediaInfo;
    QFile file(m_filePath);
    const bool opened = file.open(QIODevice::ReadOnly);
    mediaInfo.Open_Buffer_Init(opened ? ZenLib::int64u(file.size()) : NoValue, 0);
    m_bytesRead = opened ? feed(mediaInfo, file) : 0;
    mediaInfo.Open_Buffer_Finalize();

    QMap<QString, QString> description;
    for (const QString& key : ColourKeys) {
        description.insert(key, QString::fromStdWString(mediaInfo.Get(MediaInfoLib::Stream_Video, 0,
                                                                      key.toStdWString())));
    }
    return description;
}

} // namespace Tvwa
