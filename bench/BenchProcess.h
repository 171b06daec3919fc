#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTextStream>

#include <unistd.h>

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

// User plus system CPU time of a process, in milliseconds; -1 when it cannot be read.
inline qint64 cpuMs(qint64 processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name in parentheses may hold spaces; utime and stime are fields 14 and 15.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

// The benchmarks' report, on standard output.
inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Asks a program to end, and kills it when it has not ended within the grace time.
inline void endProcess(QProcess& process, int graceMs)
{
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished();
    }
}
