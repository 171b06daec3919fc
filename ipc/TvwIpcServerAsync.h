#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QThread;

namespace Tvwa {

class TvwIpcServer;

// Runs a TvwIpcServer on a thread of its own and brings the requests the application acts on
// to the thread this object lives on (the GUI thread in the player).
class TvwIpcServerAsync : public QObject
{
    Q_OBJECT

public:
    TvwIpcServerAsync(const QString& name, const QString& id, QObject* parent = nullptr);
    ~TvwIpcServerAsync() override;

    // True between serverStarted and serverStopped.
    [[nodiscard]] bool isServerRunning() const { return m_running; }
    // Time a peer has to deliver its request; takes effect with startServer.
    void setRequestTimeout(int timeoutMs);

public slots:
    // The first call starts the thread and listening; later calls do nothing.
    void startServer();
    void stopServer();
    void stopServerThread();

signals:
    void reqSetRect(const QRect& rect);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);
    // Emitted on this object's thread; the receiver writes the status before returning.
    void reqGetPlayingStatus(int* status);
    void reqMoveToScreen(const QPoint& pos);
    void reqQuit();
    void serverStarted();
    void serverStartingFailed();
    void serverStopped();
    void serverThreadDestroyed();
    void _stopServer();
    void _playingStatusAnswered(int status);

private:
    void connectServer(TvwIpcServer* server);
    template <typename... Args>
    void forwardRequest(TvwIpcServer* server, void (TvwIpcServer::*request)(Args...),
                        void (TvwIpcServerAsync::*signal)(Args...));
    void onServerThreadFinished();

    QString m_name;
    QString m_id;
    int m_requestTimeoutMs;
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    bool m_running = false;
};

} // namespace Tvwa
