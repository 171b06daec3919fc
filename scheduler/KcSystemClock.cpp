/*
 * Reads local time; msecsUntil clamps a past moment to a zero delay.
 */
#include "KcSystemClock.h"

namespace Plon {

QDateTime KcSystemClock::now()
{
    return QDateTime::currentDateTime();
}

int KcSystemClock::msecsUntil(const QDateTime& moment)
{
    return int(qMax<qint64>(0, now().msecsTo(moment)));
}

} // namespace Plon
