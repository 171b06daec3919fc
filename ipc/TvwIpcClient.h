#pragma once

#include "TvwIpcFrame.h"

#include <QLocalSocket>
#include <QObject>
#include <QQueue>
#include <QTimer>

namespace Tvwa {

// Sends one request to a player's server and delivers the reply text. Meant for one command:
// create, connect, send, delete from the handler of recieved or errorOccured. Exactly one of
// the two comes for each send, at the latest when the reply time limit has passed.
class TvwIpcClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;

    explicit TvwIpcClient(const QString& serverName = {}, QObject* parent = nullptr);

    // Time from send until the whole reply must have arrived.
    void setTimeout(int timeoutMs);

public slots:
    // Starts a connection to the name ("TvwServer_" and a window id; empty: the default
    // name) and queues the message for it; false when there is no valid name. A send while
    // another is under way drops that connection.
    bool send(const QString& message, const QString& name = {});

signals:
    void recieved(const QString& message);
    void errorOccured(QLocalSocket::LocalSocketError error);
    void stateChanged(QLocalSocket::LocalSocketState state);

private:
    void onConnected();
    void onReadyRead();
    void onErrorOccurred(QLocalSocket::LocalSocketError error);
    void onDisconnected();
    void fail(QLocalSocket::LocalSocketError error);

    QLocalSocket* m_socket;
    QString m_serverName;
    QQueue<QString> m_queue;
    TvwIpcFrame m_reply;
    QTimer m_timer;
    bool m_waiting = false;
};

} // namespace Tvwa
