#include "TvwIpcServerAsync.h"

#include "TvwIpcServer.h"
#include "TvwIpcStatusQuery.h"

#include <QThread>

namespace Tvwa {

TvwIpcServerAsync::TvwIpcServerAsync(const QString& name, const QString& id, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
{}

TvwIpcServerAsync::~TvwIpcServerAsync()
{
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void TvwIpcServerAsync::startServer()
{
    if (m_started)
        return;
    m_started = true;
    m_thread = std::make_unique<QThread>();
    // Without a parent: the server lives on the thread and is deleted when the thread ends.
    auto* server = new TvwIpcServer(m_name, m_id);
    server->moveToThread(m_thread.get());
    connectServer(server);
    m_thread->start();
}

void TvwIpcServerAsync::stopServer()
{
    emit _stopServer();
}

void TvwIpcServerAsync::stopServerThread()
{
    if (m_thread)
        m_thread->quit();
}

void TvwIpcServerAsync::connectServer(TvwIpcServer* server)
{
    connect(m_thread.get(), &QThread::started, server, [server] { server->startServer(); });
    connect(m_thread.get(), &QThread::finished, server, &QObject::deleteLater);
    connect(m_thread.get(), &QThread::finished, this, &TvwIpcServerAsync::onServerThreadFinished,
            Qt::QueuedConnection);
    connect(this, &TvwIpcServerAsync::_stopServer, server, &TvwIpcServer::stopServer,
            Qt::QueuedConnection);

    connect(
        server, &TvwIpcServer::serverStarted, this,
        [this] {
            m_running = true;
            emit serverStarted();
        },
        Qt::QueuedConnection);
    connect(
        server, &TvwIpcServer::serverStopped, this,
        [this] {
            m_running = false;
            emit serverStopped();
        },
        Qt::QueuedConnection);
    connect(server, &TvwIpcServer::serverStartingFailed, this,
            &TvwIpcServerAsync::serverStartingFailed, Qt::QueuedConnection);

    connect(server, &TvwIpcServer::dataRecieved, this, &TvwIpcServerAsync::dataRecieved,
            Qt::QueuedConnection);
    connect(server, &TvwIpcServer::reqSetRect, this, &TvwIpcServerAsync::reqSetRect,
            Qt::QueuedConnection);
    connect(server, &TvwIpcServer::reqSetWindowState, this, &TvwIpcServerAsync::reqSetWindowState,
            Qt::QueuedConnection);
    connect(server, &TvwIpcServer::reqSetWindowPinning, this,
            &TvwIpcServerAsync::reqSetWindowPinning, Qt::QueuedConnection);
    connect(server, &TvwIpcServer::reqMoveToScreen, this, &TvwIpcServerAsync::reqMoveToScreen,
            Qt::QueuedConnection);
    connect(server, &TvwIpcServer::reqQuit, this, &TvwIpcServerAsync::reqQuit,
            Qt::QueuedConnection);
    // Queued, not blocking: the server thread waits on the query for a limited time, and
    // the answer lands in the shared query even if the server has stopped waiting.
    connect(
        server, &TvwIpcServer::reqGetPlayingStatus, this,
        [this](const std::shared_ptr<TvwIpcStatusQuery>& query) {
            int status = 0;
            emit reqGetPlayingStatus(&status);
            query->answer(status);
        },
        Qt::QueuedConnection);
}

void TvwIpcServerAsync::onServerThreadFinished()
{
    // finished is emitted just before the thread ends; wait() returns once it has.
    m_thread->wait();
    m_thread.reset();
    m_running = false;
    emit serverThreadDestroyed();
}

} // namespace Tvwa
