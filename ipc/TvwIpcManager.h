#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

namespace Tvwa {

class TvwConfig;
class TvwIpcServerAsync;

// The instance server of one player window as the application sees it: serves under
// "TvwServer_" and the window's id, hands the requests the application acts on to the GUI
// thread as signals, and stops the server as one step of the orderly shutdown.
class TvwIpcManager : public QObject
{
    Q_OBJECT

public:
    explicit TvwIpcManager(TvwConfig* config, QObject* parent = nullptr);
    ~TvwIpcManager() override;

public slots:
    void startServer();
    // Only the first call acts; finished follows once the server's thread is gone.
    void quit();

signals:
    void finished();
    // The receiver writes the window's TvwDefs::PlayingStates value before returning.
    void reqGetPlayingStatus(int* status);
    void reqQuitApp();
    void reqSetRect(const QRect& rect);
    void reqMoveToScreen(const QPoint& pos);
    // A Qt::WindowStates bit set.
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);

private:
    void onServerStopped();
    void onServerThreadDestroyed();

    QPointer<TvwConfig> m_config;
    std::unique_ptr<TvwIpcServerAsync> m_server;
    bool m_quitting = false;
};

} // namespace Tvwa
