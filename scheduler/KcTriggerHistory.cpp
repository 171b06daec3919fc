/*
 * Records fired triggers under a second count built from the date and clock fields. prune erases
 * from the map's oldest key up to the kept window.
 */
#include "KcTriggerHistory.h"

#include <QDateTime>

namespace Plon {

namespace {

constexpr qint64 KeptSeconds = 180;

qint64 wallClockSecond(const QDateTime& moment)
{
    // The zone offset is ignored, so both passes through a repeated clock hour share one key.
    return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

bool KcTriggerHistory::insert(const QDateTime& second, const KcDataInfo::TimeInfo& trigger)
{
    QList<KcDataInfo::TimeInfo>& fired = m_fired[wallClockSecond(second)];
    if (fired.contains(trigger))
        return false;
    fired << trigger;
    return true;
}

void KcTriggerHistory::prune(const QDateTime& now)
{
    const qint64 oldestKept = wallClockSecond(now) - KeptSeconds;
    while (!m_fired.isEmpty() && m_fired.firstKey() < oldestKept)
        m_fired.erase(m_fired.begin());
}

} // namespace Plon
