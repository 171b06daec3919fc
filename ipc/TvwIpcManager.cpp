/*
 * Owns the window's TvwIpcServerAsync and passes its request signals straight on as its own, so
 * the application reacts to requests without touching the server. Shutdown is a chain: quit asks
 * the server to stop listening, serverStopped leads to stopServerThread, and the queued
 * serverThreadDestroyed lets the server be deleted and finished be emitted.
 */
#include "TvwIpcManager.h"

#include "TvwConfig.h"
#include "TvwIpcAddress.h"
#include "TvwIpcServerAsync.h"
#include "TvwLog.h"
#include "TvwWindowIds.h"

namespace Tvwa {

TvwIpcManager::TvwIpcManager(TvwConfig* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{}

TvwIpcManager::~TvwIpcManager() = default;

void TvwIpcManager::startServer()
{
    // Does nothing when a server exists already or the config object is gone, since m_config is a
    // QPointer.
    if (m_server || !m_config)
        return;
    QString windowId = m_config->id().toUpper();
    // A config without an id is served as the main window, unless it is a sub type, which gets no
    // server at all.
    if (windowId.isEmpty()) {
        if (m_config->isSubType())
            return;
        windowId = TvwWindowIds::mainWindowId();
    }
    if (!TvwIpcAddress::isWindowId(windowId)) {
        TvwLog::warning(
            QStringLiteral("IPC manager: no server for the window id \"%1\"").arg(windowId));
        return;
    }

    m_server = std::make_unique<TvwIpcServerAsync>(TvwIpcAddress::serverName(windowId), windowId);
    TvwIpcServerAsync* server = m_server.get();
    connect(server, &TvwIpcServerAsync::serverStopped, this, &TvwIpcManager::onServerStopped);
    // Queued: the server object is deleted here, which must not happen inside its own signal.
    connect(server, &TvwIpcServerAsync::serverThreadDestroyed, this,
            &TvwIpcManager::onServerThreadDestroyed, Qt::QueuedConnection);
    connect(server, &TvwIpcServerAsync::reqGetPlayingStatus, this,
            &TvwIpcManager::reqGetPlayingStatus);
    connect(server, &TvwIpcServerAsync::reqQuit, this, &TvwIpcManager::reqQuitApp);
    connect(server, &TvwIpcServerAsync::reqSetRect, this, &TvwIpcManager::reqSetRect);
    connect(server, &TvwIpcServerAsync::reqMoveToScreen, this, &TvwIpcManager::reqMoveToScreen);
    connect(server, &TvwIpcServerAsync::reqSetWindowState, this, &TvwIpcManager::reqSetWindowState);
    connect(server, &TvwIpcServerAsync::reqSetWindowPinning, this,
            &TvwIpcManager::reqSetWindowPinning);
    server->startServer();
}

void TvwIpcManager::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    // While listening, stopping is asynchronous: onServerStopped and then onServerThreadDestroyed
    // complete it and emit finished.
    if (m_server && m_server->isServerRunning()) {
        m_server->stopServer();
        return;
    }
    // Not listening (yet, or ever): deleting the server stops its thread at once.
    m_server.reset();
    emit finished();
}

void TvwIpcManager::onServerStopped()
{
    if (m_quitting && m_server)
        m_server->stopServerThread();
}

void TvwIpcManager::onServerThreadDestroyed()
{
    // A thread end that quit did not ask for leaves the server in place.
    if (!m_quitting)
        return;
    m_server.reset();
    emit finished();
}

} // namespace Tvwa
