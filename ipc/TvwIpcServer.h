#pragma once

#include "TvwIpcCommand.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <memory>
#include <optional>

namespace Tvwa {

class TvwIpcBacklog;
class TvwIpcByteBudget;
class TvwIpcConnection;
class TvwIpcDescriptorRoom;
class TvwIpcListener;
class TvwIpcStatusQuestion;

// The local server of a player process, run on a thread of its own: serves every peer at
// once, answers each request by the dispatch table and passes the requests the application
// acts on as signals. What peers can make it hold is bounded: the peers served at once (by the
// descriptors the process can spare), the bytes of their unfinished requests, and the
// requests waiting for the application. None of these bounds keeps a newcomer with a short
// request out for long: a full server closes the peer silent for longest to take it.
class TvwIpcServer : public QObject
{
    Q_OBJECT

public:
    // Time a peer has to deliver its request frame.
    static constexpr int RequestTimeoutMs = 30000;
    // Time the GUI thread has to answer a question.
    static constexpr int StatusTimeoutMs = 5000;
    // Peers served at once, fewer when the descriptor limit leaves less room, never fewer
    // than MinConnections.
    static constexpr int MaxConnections = 128;
    static constexpr int MinConnections = 4;
    // Bytes of unfinished requests all peers together may hold.
    static constexpr qint64 MaxBufferedBytes = 4 * 1024 * 1024;

    TvwIpcServer(const QString& name, const QString& id, QObject* parent = nullptr);
    ~TvwIpcServer() override;

    void setRequestTimeout(int timeoutMs);
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] int socketDescriptor() const;
    // Shared with the receiving thread, which removes each request it takes.
    [[nodiscard]] const std::shared_ptr<TvwIpcBacklog>& backlog() const { return m_backlog; }

public slots:
    // False when there is no name; true means listening is being attempted.
    bool startServer(const QString& name = {}, const QString& id = {});
    void stopServer();
    // The GUI thread's answer to the question of reqGetPlayingStatus.
    void answerPlayingStatus(int status);

signals:
    void dataRecieved(const QString& data);
    void reqSetRect(const QRect& rect);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);
    // A question: the receiver answers through answerPlayingStatus.
    void reqGetPlayingStatus();
    void reqMoveToScreen(const QPoint& pos);
    void reqQuit();
    void serverStarted();
    void serverStartingFailed();
    void serverStopped();

private:
    void startListening();
    void tryListening();
    void onAccepted(int descriptor);
    // False when every peer has sent its whole request.
    bool closeLongestSilent();
    void onOutOfDescriptors();
    void onListenerFailed(const QString& reason);
    void serve(TvwIpcConnection* connection, const QString& text);
    void replyPlayingStatus(TvwIpcConnection* connection, std::optional<int> status);
    // The reply to a parsed request other than the playing-status question; emits the
    // request's signal when the application acts on it.
    [[nodiscard]] TvwIpcCommand::Message dispatch(const TvwIpcCommand::Message& request);
    // Emits a request for the GUI thread unless too many are waiting there already.
    template <typename Emit> bool handOn(Emit emitRequest);

    QString m_name;
    QString m_id;
    int m_requestTimeoutMs = RequestTimeoutMs;
    QList<TvwIpcConnection*> m_connections;
    int m_peerLimit = MaxConnections;
    bool m_crowded = false;
    bool m_backlogFull = false;
    TvwIpcListener* m_listener;
    std::unique_ptr<TvwIpcDescriptorRoom> m_room;
    QTimer m_listenRetry{this}; // moves to the server's thread with this object
    int m_listenRetryMs = 0;
    QElapsedTimer m_listenFailing;
    bool m_listenFailureReported = false;
    TvwIpcStatusQuestion* m_statusQuestion;
    std::shared_ptr<TvwIpcByteBudget> m_budget;
    std::shared_ptr<TvwIpcBacklog> m_backlog;
};

} // namespace Tvwa
