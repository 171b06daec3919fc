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

void TvwIpcStatusQuestion::await(TvwIpcConnection* connection, int maxWaiting)
{
    if (m_unanswered > 0 || m_waiting.size() >= maxWaiting) {
        giveUp(connection);
        return;
    }
    m_waiting.append(connection);
    connect(connection, &TvwIpcConnection::closed, this,
            [this, connection] { m_waiting.removeOne(connection); });
    QTimer::singleShot(m_timeoutMs, connection, [this, connection] {
        if (m_waiting.removeOne(connection))
            giveUp(connection);
    });
    // One question in flight at a time: a stalled GUI thread gets one, not one per peer.
    if (m_asked.isValid())
        return;
    m_asked.start();
    emit asked();
}

void TvwIpcStatusQuestion::answer(int status)
{
    if (m_unanswered > 0)
        TvwLog::notice(QStringLiteral("IPC server: the application answered the playing status "
                                      "after %1 ms; %2 askers were answered without it")
                           .arg(m_asked.elapsed())
                           .arg(m_unanswered));
    m_asked.invalidate();
    m_unanswered = 0;
    const auto waiting = std::exchange(m_waiting, {});
    for (TvwIpcConnection* connection : waiting)
        emit settled(connection, status);
}

void TvwIpcStatusQuestion::giveUp(TvwIpcConnection* connection)
{
    if (m_unanswered++ == 0)
        TvwLog::warning(QStringLiteral("IPC server: the application is slow to answer the "
                                       "playing status (%1 ms so far); askers are answered "
                                       "without it until it does")
                            .arg(m_asked.elapsed()));
    emit settled(connection, std::nullopt);
}

} // namespace Tvwa
