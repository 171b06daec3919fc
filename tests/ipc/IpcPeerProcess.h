#pragma once

#include "IpcTestPeer.h"
#include "TvwIpcAddress.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// A player-like server in a process of its own (tvw_ipc_peer serve), optionally started
// through another program such as prlimit. Its log lines are collected from standard error.
class IpcPeerProcess
{
public:
    static QString socketPath(const QString& windowId)
    {
        return Tvwa::TvwIpcAddress::socketPath(Tvwa::TvwIpcAddress::serverName(windowId));
    }

    static bool answersRunning(const QString& windowId)
    {
        IpcTestPeer peer(socketPath(windowId));
        return peer.request(QStringLiteral("(X)[GET_RUNNING]")) ==
               QStringLiteral("(%1)[RET_RUNNING]true").arg(windowId);
    }

    explicit IpcPeerProcess(const QString& windowId)
        : m_windowId(windowId)
    {}

    ~IpcPeerProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // wrapper: a program and its arguments to run the peer under, such as prlimit.
    void start(const QStringList& wrapper = {})
    {
        QStringList command = wrapper;
        command << QStringLiteral(TVW_IPC_PEER) << QStringLiteral("serve") << m_windowId;
        m_process.start(command.takeFirst(), command);
    }

    bool startAndWaitUntilServing(const QStringList& wrapper = {})
    {
        start(wrapper);
        return m_process.waitForStarted() &&
               QTest::qWaitFor([this] { return answersRunning(m_windowId); }, 30000);
    }

    void command(const QByteArray& line) { m_process.write(line + '\n'); }

    // Returns once the peer's GUI thread has taken the status: a question put to it before
    // would be answered with the one it had.
    bool answerPlayingStatus(int status)
    {
        const QByteArray number = QByteArray::number(status);
        command("status " + number);
        return waitForLine("answering " + number);
    }

    // Waits for a line on standard output.
    bool waitForLine(const QByteArray& line, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return output().split('\n').contains(line); }, timeoutMs);
    }

    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

    QByteArray log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }

    bool waitForLog(const QByteArray& text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return log().contains(text); }, timeoutMs);
    }

    // Also when the process was reaped already, while a reply was awaited.
    bool waitForExit(int timeoutMs = 30000)
    {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    }

    // The end of standard input makes the peer stop its server in order and exit.
    bool stop()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

    // A field of /proc/<pid>/status in KiB, such as "VmHWM" (the peak resident size).
    qint64 memoryKiB(const QByteArray& field) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    QProcess& process() { return m_process; }

private:
    QString m_windowId;
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_log;
};
