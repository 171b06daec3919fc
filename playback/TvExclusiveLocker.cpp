#include "TvExclusiveLocker.h"

namespace Tvwc {

TvExclusiveLocker* TvExclusiveLocker::instance()
{
    // Never destroyed: readers on other threads may still unlock while the process ends.
    static auto* locker = new TvExclusiveLocker;
    return locker;
}

bool TvExclusiveLocker::tryLock(const QString& name)
{
    const QMutexLocker locker(&m_mutex);
    if (m_names.contains(name))
        return false;
    m_names.append(name);
    return true;
}

void TvExclusiveLocker::unlock(const QString& name)
{
    const QMutexLocker locker(&m_mutex);
    m_names.removeOne(name);
}

} // namespace Tvwc
