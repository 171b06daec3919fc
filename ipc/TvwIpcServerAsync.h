#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QThread;

namespace Tvwa {

class TvwIpcServer;

// Runs a TvwIpcServer on a thread of its own and brings its requests to the thread this
// object lives on (the GUI thread in the player).
class TvwIpcServerAsync : public QObject
{
    Q_OBJECT

public:
    TvwIpcServerAsync(const QString& name, const QString& id, QObject* parent = nullptr);
    ~TvwIpcServerAsync() override;

    // True between serverStarted and serverStopped.
    [[nodiscard]] bool isServerRunning() const { return m_running; }

public slots:
    // The first call starts the thread and listening; later calls do nothing.
    void startServer();
    void stopServer();
    void stopServerThread();

signals:
    void dataRecieved(const QString& data);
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

private:
    void connectServer(TvwIpcServer* server);
    void onServerThreadFinished();

    QString m_name;
    QString m_id;
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    bool m_running = false;
};

} // namespace Tvwa
