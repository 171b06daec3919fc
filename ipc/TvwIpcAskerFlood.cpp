/*
 * Counts the askers turned away during one flood and logs only when the flood starts and when it
 * ends. Each turnAway restarts the single-shot quiet timer, whose timeout calls end once QuietMs
 * pass with nobody turned away.
 */
#include "TvwIpcAskerFlood.h"

#include "TvwLog.h"

namespace Tvwa {

TvwIpcAskerFlood::TvwIpcAskerFlood(QObject* parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &TvwIpcAskerFlood::end);
}

void TvwIpcAskerFlood::turnAway(int maxWaiting)
{
    // Only the first asker of a flood starts the clock and logs; m_lastMs then spans from it to
    // the latest asker, e.g. askers at 0, 40 and 90 ms report 3 askers over 90 ms, and the reset
    // in end lets the next asker start a new flood.
    if (m_turnedAway++ == 0) {
        m_started.start();
        TvwLog::warning(QStringLiteral("IPC server: %1 askers wait for the playing status, the "
                                       "most that may; more are answered without it until "
                                       "fewer wait")
                            .arg(maxWaiting));
    }
    m_lastMs = m_started.elapsed();
    m_quiet.start();
}

void TvwIpcAskerFlood::end()
{
    TvwLog::notice(QStringLiteral("IPC server: %1 askers of the playing status were answered "
                                  "without it over %2 ms, as too many waited already")
                       .arg(m_turnedAway)
                       .arg(m_lastMs));
    m_turnedAway = 0;
}

} // namespace Tvwa
