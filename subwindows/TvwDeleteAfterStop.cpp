/*
 * Delays deleting a sub window until polls report that its process has stopped. request stores a
 * TimeLimitMs deadline for each id and emits stopRequested. The shared timer emits it again every
 * RepeatMs for ids that are still within their deadline, and drops ids whose deadline has passed.
 * onPolled turns a not-running answer into readyToDelete, and the timer runs only while ids are
 * pending.
 */
#include "TvwDeleteAfterStop.h"

#include "TvwLog.h"

namespace Tvwa {

TvwDeleteAfterStop::TvwDeleteAfterStop(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(RepeatMs);
    connect(&m_timer, &QTimer::timeout, this, &TvwDeleteAfterStop::repeat);
}

void TvwDeleteAfterStop::request(const QString& wid)
{
    // A repeated request keeps the first deadline and sends no second stop.
    if (m_pending.contains(wid))
        return;
    m_pending.insert(wid, QDeadlineTimer(TimeLimitMs));
    emit stopRequested(wid);
    m_timer.start();
}

void TvwDeleteAfterStop::onPolled(const QString& wid, bool running)
{
    if (running || !m_pending.remove(wid))
        return;
    if (m_pending.isEmpty())
        m_timer.stop();
    emit readyToDelete(wid);
}

void TvwDeleteAfterStop::repeat()
{
    QStringList stillRunning;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (!it.value().hasExpired()) {
            stillRunning.append(it.key());
            ++it;
            continue;
        }
        TvwLog::warning(
            QStringLiteral("Sub windows: %1 did not stop within %2 ms; its settings are kept")
                .arg(it.key())
                .arg(TimeLimitMs));
        it = m_pending.erase(it);
    }
    if (m_pending.isEmpty())
        m_timer.stop();
    for (const QString& wid : std::as_const(stillRunning))
        emit stopRequested(wid);
}

} // namespace Tvwa
