#pragma once

#include "TvwIpcFrame.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QLocalSocket;

namespace Tvwa {

class TvwIpcByteBudget;

// One peer of the server: collects its request frame without blocking the server thread,
// hands the text on and writes the reply. Deletes itself when the peer is gone; a peer that
// does not finish its frame in time, sends more than a frame may hold or would take the
// bytes the server keeps for all peers over their budget is dropped.
class TvwIpcConnection : public QObject
{
    Q_OBJECT

public:
    // Takes the socket over.
    TvwIpcConnection(QLocalSocket* socket, int timeoutMs, std::shared_ptr<TvwIpcByteBudget> budget,
                     QObject* parent);
    ~TvwIpcConnection() override;

    void reply(const QString& text);

signals:
    void requestArrived(const QString& text);

private:
    void onReadyRead();
    void drop();

    QLocalSocket* m_socket;
    TvwIpcFrame m_frame;
    QTimer m_deadline;
    std::shared_ptr<TvwIpcByteBudget> m_budget;
    qint64 m_budgetTaken = 0;
};

} // namespace Tvwa
