#include "TvwIpcConnection.h"

#include "TvwIpcByteBudget.h"

#include <QLocalSocket>

namespace Tvwa {

TvwIpcConnection::TvwIpcConnection(QLocalSocket* socket, int timeoutMs,
                                   std::shared_ptr<TvwIpcByteBudget> budget, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_budget(std::move(budget))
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

TvwIpcConnection::~TvwIpcConnection()
{
    m_budget->giveBack(m_budgetTaken);
}

void TvwIpcConnection::reply(const QString& text)
{
    // A peer waiting for the GUI thread's answer may have hung up meanwhile.
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return;
    m_socket->write(TvwIpcFrame::encode(text));
    m_socket->disconnectFromServer();
}

void TvwIpcConnection::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    // One request per connection; whatever follows it is not kept.
    if (m_frame.state() != TvwIpcFrame::State::Incomplete)
        return;
    const TvwIpcFrame::State state = m_frame.append(bytes);
    m_budget->giveBack(m_budgetTaken);
    m_budgetTaken = 0;
    if (!m_budget->take(m_frame.size())) {
        drop();
        return;
    }
    m_budgetTaken = m_frame.size();
    switch (state) {
    case TvwIpcFrame::State::Incomplete:
        break;
    case TvwIpcFrame::State::Complete:
        // From here on the server answers; a question may wait on the GUI thread.
        m_deadline.stop();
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
