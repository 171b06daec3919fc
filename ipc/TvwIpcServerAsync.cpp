/*
 * Owns a QThread and a TvwIpcServer moved onto it, and links the two sides with queued connections
 * only, so each slot runs on its receiver's thread. Starting and stopping travel as signals:
 * QThread::started calls startServer on the server thread, _stopServer reaches stopServer there,
 * and QThread::finished deletes the server and, back on this thread, ends in
 * serverThreadDestroyed. The destructor quits and joins the thread, so it never outlives this
 * object.
 */
#include "TvwIpcServerAsync.h"

#include "TvwIpcBacklog.h"
#include "TvwIpcServer.h"

#include <QThread>

namespace Tvwa {

TvwIpcServerAsync::TvwIpcServerAsync(const QString& name, const QString& id, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
    , m_requestTimeoutMs(TvwIpcServer::RequestTimeoutMs)
{}

TvwIpcServerAsync::~TvwIpcServerAsync()
{
    // Joining here blocks the caller until the server thread's event loop has ended.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void TvwIpcServerAsync::setRequestTimeout(int timeoutMs)
{
    m_requestTimeoutMs = timeoutMs;
}

void TvwIpcServerAsync::startServer()
{
    if (m_started)
        return;
    m_started = true;
    m_thread = std::make_unique<QThread>();
    // Without a parent: the server lives on the thread and is deleted when the thread ends.
    auto* server = new TvwIpcServer(m_name, m_id);
    server->setRequestTimeout(m_requestTimeoutMs);
    // The move happens before the thread starts, so every slot and timer of the server runs on the
    // new thread.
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

template <typename... Args>
void TvwIpcServerAsync::forwardRequest(TvwIpcServer* server, void (TvwIpcServer::*request)(Args...),
                                       void (TvwIpcServerAsync::*signal)(Args...))
{
    connect(
        server, request, this,
        [this, signal, backlog = server->backlog()](Args... args) {
            // Each forwarded request frees its backlog slot as soon as it arrives here, before the
            // application handles it.
            backlog->remove();
            emit(this->*signal)(args...);
        },
        Qt::QueuedConnection);
}

void TvwIpcServerAsync::connectServer(TvwIpcServer* server)
{
    connect(m_thread.get(), &QThread::started, server, [server] { server->startServer(); });
    connect(m_thread.get(), &QThread::finished, server, &QObject::deleteLater);
    // Queued so that this slot runs on this object's own thread after finished, where it may join
    // and delete the QThread.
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

    // The request texts stay on the server thread: nothing here acts on them.
    forwardRequest(server, &TvwIpcServer::reqSetRect, &TvwIpcServerAsync::reqSetRect);
    forwardRequest(server, &TvwIpcServer::reqSetWindowState, &TvwIpcServerAsync::reqSetWindowState);
    forwardRequest(server, &TvwIpcServer::reqSetWindowPinning,
                   &TvwIpcServerAsync::reqSetWindowPinning);
    forwardRequest(server, &TvwIpcServer::reqMoveToScreen, &TvwIpcServerAsync::reqMoveToScreen);
    forwardRequest(server, &TvwIpcServer::reqQuit, &TvwIpcServerAsync::reqQuit);
    // Neither side waits for the other: the answer travels back as a queued call.
    connect(
        server, &TvwIpcServer::reqGetPlayingStatus, this,
        [this] {
            // The status stays 0 and is sent back as such when no receiver writes it.
            int status = 0;
            emit reqGetPlayingStatus(&status);
            emit _playingStatusAnswered(status);
        },
        Qt::QueuedConnection);
    connect(this, &TvwIpcServerAsync::_playingStatusAnswered, server,
            &TvwIpcServer::answerPlayingStatus, Qt::QueuedConnection);
}

void TvwIpcServerAsync::onServerThreadFinished()
{
    // finished is emitted just before the thread ends; wait() returns once it has.
    m_thread->wait();
    // Once reset, the QThread is gone; a later startServer still does nothing, because m_started
    // stays true.
    m_thread.reset();
    m_running = false;
    emit serverThreadDestroyed();
}

} // namespace Tvwa
