/*
 * Keeps two flags under one mutex and wakes every waiter whenever either is set, so both waits
 * recheck their condition and end early. Neither flag is ever cleared again.
 */
#include "TvwLiveUpdateControl.h"

namespace Tvwa {

void TvwLiveUpdateControl::requestAbort()
{
    const QMutexLocker locker(&m_mutex);
    m_abortRequested = true;
    m_changed.wakeAll();
}

bool TvwLiveUpdateControl::isAbortRequested() const
{
    const QMutexLocker locker(&m_mutex);
    return m_abortRequested;
}

void TvwLiveUpdateControl::markReleased()
{
    const QMutexLocker locker(&m_mutex);
    m_released = true;
    m_changed.wakeAll();
}

bool TvwLiveUpdateControl::waitForRelease(QDeadlineTimer deadline)
{
    QMutexLocker locker(&m_mutex);
    while (!m_released && !m_abortRequested) {
        // wait returns false once the deadline passes. The loop also absorbs wakeups that changed
        // nothing.
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    // A release that arrives together with an abort still counts as a failure.
    return m_released && !m_abortRequested;
}

bool TvwLiveUpdateControl::pauseUnlessAborted(int ms)
{
    const QDeadlineTimer deadline(ms);
    QMutexLocker locker(&m_mutex);
    while (!m_abortRequested) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    return !m_abortRequested;
}

} // namespace Tvwa
