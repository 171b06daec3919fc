#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QString>
#include <QtEndian>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <sys/socket.h>

// A peer that speaks to the server with bytes written by hand, independent of the
// project's client and frame classes.
class IpcTestPeer
{
public:
    static QByteArray frame(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        QByteArray bytes(12, '\0');
        qToBigEndian<qint64>(4 + utf8.size(), bytes.data());
        qToBigEndian<quint32>(quint32(utf8.size()), bytes.data() + 8);
        return bytes + utf8;
    }

    explicit IpcTestPeer(const QString& path) { m_socket.connectToServer(path); }

    bool isConnected() const { return m_socket.state() == QLocalSocket::ConnectedState; }

    bool waitForConnected()
    {
        return QTest::qWaitFor([this] { return isConnected(); }, 5000);
    }

    // Handed to the kernel at once as far as it takes them, so that the order of writes by
    // several peers is the order of the calls.
    void write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    // Tells the server that nothing more comes, as a client that half-closes after its request.
    bool shutdownWriting() { return ::shutdown(int(m_socket.socketDescriptor()), SHUT_WR) == 0; }

    // Waits, running the event loop, for one whole reply frame; empty when none came.
    QString reply(int timeoutMs = 20000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        QEventLoop loop;
        QObject::connect(&m_socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&m_socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        // Started for each wait: a loop woken by part of a frame waits again, never past the
        // deadline.
        QTimer timeout;
        timeout.setSingleShot(true);
        timeout.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        while (true) {
            m_received += m_socket.readAll();
            if (replyLength() >= 0 || m_socket.state() == QLocalSocket::UnconnectedState ||
                deadline.hasExpired())
                break;
            timeout.start(std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
            loop.exec();
        }
        const qint64 length = replyLength();
        return length < 0 ? QString() : QString::fromUtf8(m_received.mid(12, length));
    }

    // True once the server has closed the connection, within the time given.
    bool waitUntilDropped(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
    }

    // Empty when nobody serves the path: local connections are made at once.
    QString request(const QString& text)
    {
        if (!isConnected())
            return {};
        write(frame(text));
        return reply();
    }

    QLocalSocket& socket() { return m_socket; }

private:
    // The text length once the whole frame is there, else -1.
    qint64 replyLength() const
    {
        if (m_received.size() < 12)
            return -1;
        const quint32 length = qFromBigEndian<quint32>(m_received.constData() + 8);
        return m_received.size() >= 12 + qint64(length) ? qint64(length) : -1;
    }

    QLocalSocket m_socket;
    QByteArray m_received;
};
