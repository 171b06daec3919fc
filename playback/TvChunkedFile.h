#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace Tvwc {

// Reads a file in fixed-size chunks so that callers can hash, collect or stop between
// them instead of holding a whole large file before they can react.
class TvChunkedFile
{
public:
    enum class Result {
        Complete,
        Missing,
        OpenFailed,
        ReadFailed,
        Stopped,
    };

    static constexpr qint64 ChunkSize = 524288;

    // consume returns false to stop after that chunk.
    [[nodiscard]] static Result read(const QString& path,
                                     const std::function<bool(const QByteArray&)>& consume);
};

} // namespace Tvwc
