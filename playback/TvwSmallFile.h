#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace Tvwa {

// Reads a small file of the content folder whole, without ever waiting on it: only a regular
// file of at most maxBytes is read. A FIFO, a device or a folder is refused before a byte is
// read, and opening does not block.
class TvwSmallFile
{
    Q_DECLARE_TR_FUNCTIONS(TvwSmallFile)

public:
    struct Content
    {
        QByteArray bytes;
        // Why nothing was read; empty when the file was read.
        QString error;

        [[nodiscard]] bool isRead() const { return error.isEmpty(); }
    };

    [[nodiscard]] static Content read(const QString& path, qint64 maxBytes);
};

} // namespace Tvwa
