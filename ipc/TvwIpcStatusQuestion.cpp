#include "TvwIpcStatusQuestion.h"

#include "TvwIpcAskerFlood.h"
#include "TvwIpcConnection.h"
#include "TvwLog.h"

#include <QTimer>

#include <utility>

namespace Tvwa {

TvwIpcStatusQuestion::TvwIpcStatusQuestion(int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_timeoutMs(timeoutMs)
    , m_flood(new TvwIpcAskerFlood(this))
{}

void TvwIpcStatusQuestion::await(TvwIpcConnection* connection, int maxWaiting)
{
    if (m_unanswered > 0) {
        giveUp(connection);
        return;
    }
    // Full, with the GUI thread not overdue: many askers at once, not a slow application.
    if (m_waiting.size() >= maxWaiting) {
        m_flood->turnAway(maxWaiting);
        emit settled(connection, std::nullopt);
        return;
    }
    m_waiting.append(connection);
    connect(connection, &TvwIpcConnection::closed, this,
            [this, connection] { m_waiting.removeOne(connection); });
    // Precise: a coarse timer may fire before the application is overdue.
    QTimer::singleShot(m_timeoutMs, Qt::PreciseTimer, connection, [this, connection] {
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
