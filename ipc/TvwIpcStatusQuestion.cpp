#include "TvwIpcStatusQuestion.h"

#include "TvwIpcConnection.h"
#include "TvwLog.h"

#include <QTimer>

#include <utility>

namespace Tvwa {

TvwIpcStatusQuestion::TvwIpcStatusQuestion(int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_timeoutMs(timeoutMs)
{}

void TvwIpcStatusQuestion::await(TvwIpcConnection* connection)
{
    m_waiting.append(connection);
    connect(connection, &QObject::destroyed, this,
            [this, connection] { m_waiting.removeOne(connection); });
    QTimer::singleShot(m_timeoutMs, connection, [this, connection] { giveUp(connection); });
    // One question in flight at a time: a stalled GUI thread gets one, not one per peer.
    if (m_asked)
        return;
    m_asked = true;
    emit asked();
}

void TvwIpcStatusQuestion::answer(int status)
{
    m_asked = false;
    const auto waiting = std::exchange(m_waiting, {});
    for (TvwIpcConnection* connection : waiting)
        emit settled(connection, status);
}

void TvwIpcStatusQuestion::giveUp(TvwIpcConnection* connection)
{
    if (!m_waiting.removeOne(connection))
        return;
    TvwLog::warning(QStringLiteral("IPC server: the playing status was not answered in time"));
    emit settled(connection, std::nullopt);
}

} // namespace Tvwa
