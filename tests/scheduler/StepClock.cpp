/*
 * Replays scripted moments; every accessor locks the same mutex, so the scheduler thread and the
 * test can call it at once.
 */
#include "StepClock.h"

#include <QMutexLocker>

StepClock::StepClock(const QList<QDateTime>& moments)
    : m_moments(moments)
{}

QDateTime StepClock::now()
{
    const QMutexLocker locker(&m_lock);
    return m_moments.at(m_index);
}

int StepClock::msecsUntil(const QDateTime&)
{
    const QMutexLocker locker(&m_lock);
    // Steps ahead with zero wait while moments remain; at the last one it stays, flags exhaustion
    // and waits 5 ms until append() adds more.
    if (m_index + 1 < m_moments.size()) {
        ++m_index;
        return 0;
    }
    m_exhausted = true;
    return 5;
}

void StepClock::append(const QList<QDateTime>& moments)
{
    const QMutexLocker locker(&m_lock);
    m_moments << moments;
    m_exhausted = false;
}

bool StepClock::isExhausted() const
{
    const QMutexLocker locker(&m_lock);
    return m_exhausted;
}
