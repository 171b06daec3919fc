/*
 * Polls a player's local server. start sets the 30 s deadline and makes the first attempt, and
 * each attempt builds a new socket and connects. Each failure either ends the wait with exited or
 * timedOut, or arms the single-shot retry timer. A successful connection is closed at once and
 * reported as answered.
 */
#include "LaunchWait.h"

#include "TvwIpcAddress.h"
#include "TvwProcessProbe.h"

#include <QLocalSocket>

using namespace Tvwa;

LaunchWait::LaunchWait(const QString& windowId, qint64 processId, QObject* parent)
    : QObject(parent)
    , m_windowId(windowId)
    , m_processId(processId)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &LaunchWait::attempt);
}

void LaunchWait::start()
{
    m_deadline.setRemainingTime(TimeoutMs);
    attempt();
}

void LaunchWait::attempt()
{
    delete m_socket;
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::connected, this, [this] {
        // Disconnected before abort, so no later signal from the aborted socket reaches this
        // object after answered.
        m_socket->disconnect(this);
        m_socket->abort();
        emit answered();
    });
    connect(m_socket, &QLocalSocket::errorOccurred, this, &LaunchWait::onAttemptFailed);
    m_socket->connectToServer(TvwIpcAddress::socketPath(TvwIpcAddress::serverName(m_windowId)),
                              QIODevice::ReadWrite);
}

void LaunchWait::onAttemptFailed()
{
    // deleteLater, not delete, because this runs inside the socket's own errorOccurred signal.
    m_socket->deleteLater();
    m_socket = nullptr;
    // The process check comes first, so a player that has exited is reported as exited even after
    // the deadline has passed.
    if (!TvwProcessProbe::isRunning(m_processId))
        emit exited();
    else if (m_deadline.hasExpired())
        emit timedOut();
    else
        m_retry.start();
}
