/*
 * A mutex and a wait condition pass a single answer from the thread calling answer to one blocked
 * in wait, looping through spurious wakeups until a value arrives or the deadline passes.
 */
#include "TvwIpcStatusQuery.h"

#include <QDeadlineTimer>

namespace Tvwa {

void TvwIpcStatusQuery::answer(int value)
{
    const QMutexLocker locker(&m_mutex);
    m_value = value;
    m_answered.wakeAll();
}

std::optional<int> TvwIpcStatusQuery::wait(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&m_mutex);
    while (!m_value && m_answered.wait(&m_mutex, deadline)) {
    }
    return m_value;
}

} // namespace Tvwa
