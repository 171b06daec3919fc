#pragma once

#include "TvwIpcFrame.h"

#include <QObject>
#include <QTimer>

class QLocalSocket;

namespace Tvwa {

// One peer of the server: collects its request frame without blocking the server thread,
// hands the text on and writes the reply. Deletes itself when the peer is gone; a peer that
// does not finish its frame in time or sends more than a frame may hold is dropped.
class TvwIpcConnection : public QObject
{
    Q_OBJECT

public:
    // Takes the socket over.
    TvwIpcConnection(QLocalSocket* socket, int timeoutMs, QObject* parent);

    void reply(const QString& text);

signals:
    void requestArrived(const QString& text);

private:
    void onReadyRead();
    void drop();

    QLocalSocket* m_socket;
    TvwIpcFrame m_frame;
    QTimer m_deadline;
};

} // namespace Tvwa
