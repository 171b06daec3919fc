#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>

// A process's resident memory from /proc/<pid>/smaps, with the part held by large buffers.
// The player's allocator maps every block of 1 MiB or more on its own, so decoded frames and
// frame copies come and go as mappings of their own and swing the resident size by tens of MiB
// from one reading to the next. What is left shows whether the process keeps more over time.
struct ResidentMemory
{
    qint64 totalKiB = 0;
    // Private anonymous writable mappings of 1 MiB or more.
    qint64 largeBuffersKiB = 0;
};

inline std::optional<ResidentMemory> readResidentMemory(qint64 processId)
{
    constexpr quint64 LargeBufferBytes = quint64(1) << 20;
    // glibc's per-thread heaps are such mappings too, but they last and start on a 64 MiB
    // boundary.
    constexpr quint64 ArenaAlignment = quint64(64) << 20;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(processId));
    if (!smaps.open(QIODevice::ReadOnly))
        return std::nullopt;
    ResidentMemory memory;
    bool inLargeBuffer = false;
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.constFirst().endsWith(':')) {
            if (fields.constFirst() == "Rss:" && fields.size() > 1) {
                const qint64 kib = fields.at(1).toLongLong();
                memory.totalKiB += kib;
                if (inLargeBuffer)
                    memory.largeBuffersKiB += kib;
            }
            continue;
        }
        // A mapping's first line: its range, permissions, offset, device, inode and, unless
        // it is anonymous, a name.
        const QList<QByteArray> range = fields.constFirst().split('-');
        const quint64 start = range.constFirst().toULongLong(nullptr, 16);
        const quint64 end = range.constLast().toULongLong(nullptr, 16);
        inLargeBuffer = fields.size() == 5 && fields.at(1) == "rw-p" && end > start &&
                        end - start >= LargeBufferBytes && start % ArenaAlignment != 0;
    }
    if (memory.totalKiB == 0)
        return std::nullopt;
    return memory;
}
