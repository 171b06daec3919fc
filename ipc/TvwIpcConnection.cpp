#include "TvwIpcConnection.h"

#include <QLocalSocket>

namespace Tvwa {

TvwIpcConnection::TvwIpcConnection(QLocalSocket* socket, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &TvwIpcConnection::onReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &TvwIpcConnection::drop);
    m_deadline.start(timeoutMs);
    // Bytes may have come with the connection, before readyRead was connected.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TvwIpcConnection::onReadyRead, Qt::QueuedConnection);
}

void TvwIpcConnection::reply(const QString& text)
{
    m_socket->write(TvwIpcFrame::encode(text));
    m_socket->disconnectFromServer();
}

void TvwIpcConnection::onReadyRead()
{
    if (m_frame.state() != TvwIpcFrame::State::Incomplete) {
        // One request per connection; whatever follows it is not read.
        m_socket->readAll();
        return;
    }
    switch (m_frame.append(m_socket->readAll())) {
    case TvwIpcFrame::State::Incomplete:
        break;
    case TvwIpcFrame::State::Complete:
        emit requestArrived(m_frame.text());
        break;
    case TvwIpcFrame::State::Invalid:
        drop();
        break;
    }
}

void TvwIpcConnection::drop()
{
    m_socket->abort();
    deleteLater();
}

} // namespace Tvwa
