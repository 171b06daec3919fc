/*
 * Runs one framed request over a local socket: send turns the name into a checked socket path,
 * queues the message and connects; onConnected writes the queued frame, and onReadyRead collects
 * the reply frame until it is complete. m_waiting makes sure only one of recieved and errorOccured
 * is emitted per send, because both the complete-reply path and fail clear it, so later errors,
 * disconnects or the timer do nothing.
 */
#include "TvwIpcClient.h"

#include "TvwIpcAddress.h"

namespace Tvwa {

TvwIpcClient::TvwIpcClient(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
    , m_serverName(serverName)
{
    connect(m_socket, &QLocalSocket::connected, this, &TvwIpcClient::onConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &TvwIpcClient::onReadyRead);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &TvwIpcClient::onErrorOccurred);
    connect(m_socket, &QLocalSocket::disconnected, this, &TvwIpcClient::onDisconnected);
    connect(m_socket, &QLocalSocket::stateChanged, this, &TvwIpcClient::stateChanged);
    m_timer.setSingleShot(true);
    m_timer.setInterval(DefaultTimeoutMs);
    // The timer, started by send, turns a reply that is not complete in time into a timeout error
    // through fail.
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(QLocalSocket::SocketTimeoutError); });
}

void TvwIpcClient::setTimeout(int timeoutMs)
{
    m_timer.setInterval(timeoutMs);
}

bool TvwIpcClient::send(const QString& message, const QString& name)
{
    const QString serverName = name.isEmpty() ? m_serverName : name;
    if (serverName.isEmpty())
        return false;
    const QString path = TvwIpcAddress::socketPath(serverName);
    if (path.isEmpty())
        return false;
    m_queue.enqueue(message);
    // Not waiting while the earlier connection is dropped, so that its abort reports no error.
    m_waiting = false;
    m_socket->abort();
    // A fresh frame, so that bytes of a dropped reply never mix with the new one.
    m_reply = TvwIpcFrame();
    m_waiting = true;
    m_timer.start();
    m_socket->connectToServer(path, QIODevice::ReadWrite);
    return true;
}

void TvwIpcClient::onConnected()
{
    if (m_queue.isEmpty())
        return;
    if (m_socket->write(TvwIpcFrame::encode(m_queue.dequeue())) < 0)
        fail(QLocalSocket::OperationError);
}

void TvwIpcClient::onReadyRead()
{
    // After the reply or a failure, further bytes are ignored; onErrorOccurred and onDisconnected
    // also come here, possibly on a socket no longer readable.
    if (!m_waiting || !m_socket->isReadable())
        return;
    switch (m_reply.append(m_socket->readAll())) {
    case TvwIpcFrame::State::Incomplete:
        break;
    case TvwIpcFrame::State::Complete:
        m_waiting = false;
        m_timer.stop();
        m_socket->close();
        emit recieved(m_reply.text());
        break;
    case TvwIpcFrame::State::Invalid:
        // A frame that announces more than MaxTextSize is reported as a too-large datagram.
        fail(QLocalSocket::DatagramTooLargeError);
        break;
    }
}

void TvwIpcClient::onErrorOccurred(QLocalSocket::LocalSocketError error)
{
    // A closing peer may leave the rest of its reply in the buffer.
    onReadyRead();
    fail(error);
}

void TvwIpcClient::onDisconnected()
{
    // If the remaining bytes complete the reply, m_waiting is already false, and the fail below
    // does nothing.
    onReadyRead();
    // The server closed before its whole reply was there.
    fail(QLocalSocket::PeerClosedError);
}

void TvwIpcClient::fail(QLocalSocket::LocalSocketError error)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_timer.stop();
    m_socket->abort();
    emit errorOccured(error);
}

} // namespace Tvwa
