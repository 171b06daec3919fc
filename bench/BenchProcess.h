#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The leading number of a line of /proc/<pid>/status, such as "VmRSS:" (in KiB) or
// "Threads:"; -1 when it cannot be read.
inline qint64 processStatusNumber(qint64 processId, const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Resident memory of a process from /proc, in KiB; -1 when it cannot be read.
inline qint64 residentKiB(qint64 processId)
{
    return processStatusNumber(processId, QByteArrayLiteral("VmRSS:"));
}
