/*
 * Simulated clock for tests. Each timer registers itself with the source under its lock, and
 * arming records a due time of m_now plus msec and logs the arming. advance moves the clock,
 * collects active timers whose due time has passed, sorts them by due time and posts their
 * callbacks queued to each owner. A generation counter, bumped by every start and stop, lets a
 * posted callback notice that its timer was re-armed, stopped or destroyed before it ran, and drop
 * itself. One mutex guards all shared state.
 */
#include "FakeTimerSource.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>

class FakeTimerSource::Timer : public Tvwa::TvwSingleShotTimer
{
public:
    Timer(FakeTimerSource& source, QObject* owner, const QString& name)
        : m_source(source)
        , m_owner(owner)
        , m_name(name)
    {
        QMutexLocker locker(&m_source.m_lock);
        m_source.m_timers.append(this);
    }

    ~Timer() override
    {
        QMutexLocker locker(&m_source.m_lock);
        m_source.m_timers.removeOne(this);
    }

    void start(int msec, std::function<void()> onTimeout) override
    {
        QMutexLocker locker(&m_source.m_lock);
        // Bumping the generation voids any expiry that advance already posted but that has not run
        // yet.
        ++m_generation;
        m_active = true;
        m_due = m_source.m_now + msec;
        m_callback = std::move(onTimeout);
        m_source.m_armings.append({m_name, msec});
    }

    void stop() override
    {
        QMutexLocker locker(&m_source.m_lock);
        ++m_generation;
        m_active = false;
    }

    [[nodiscard]] int remainingTime() const override
    {
        QMutexLocker locker(&m_source.m_lock);
        // Clamped to 0 when the due time has passed but advance has not fired it yet; -1 when
        // inactive, including after advance has fired it while the callback is still queued.
        return m_active ? int(qMax<qint64>(0, m_due - m_source.m_now)) : -1;
    }

    FakeTimerSource& m_source;
    QPointer<QObject> m_owner;
    QString m_name;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_generation = 0;
    std::function<void()> m_callback;
};

qint64 FakeTimerSource::elapsedMSecs() const
{
    QMutexLocker locker(&m_lock);
    return m_now;
}

std::unique_ptr<Tvwa::TvwSingleShotTimer> FakeTimerSource::createTimer(QObject* owner,
                                                                       const QString& name)
{
    return std::make_unique<Timer>(*this, owner, name);
}

void FakeTimerSource::advance(qint64 msec)
{
    QMutexLocker locker(&m_lock);
    m_now += msec;
    QList<Timer*> due;
    for (Timer* timer : std::as_const(m_timers)) {
        if (timer->m_active && timer->m_due <= m_now)
            due.append(timer);
    }
    // Posted earliest due first: after advance(200), a timer due at m_now-150 is posted before one
    // due at m_now-100.
    std::sort(due.begin(), due.end(),
              [](const Timer* a, const Timer* b) { return a->m_due < b->m_due; });
    for (Timer* timer : std::as_const(due)) {
        // Cleared before posting so that a later advance cannot post the same expiry twice.
        timer->m_active = false;
        const quint64 generation = timer->m_generation;
        // Re-armed or stopped before the queued call runs: the expiry no longer counts.
        QMetaObject::invokeMethod(
            timer->m_owner,
            [this, timer, generation, callback = timer->m_callback] {
                {
                    QMutexLocker innerLocker(&m_lock);
                    // The lock is released before the callback runs, so the callback can re-arm
                    // this timer without waiting on the non-recursive mutex it would otherwise
                    // hold.
                    if (!m_timers.contains(timer) || timer->m_generation != generation)
                        return;
                }
                callback();
            },
            Qt::QueuedConnection);
    }
}

QList<FakeTimerSource::Arming> FakeTimerSource::armings() const
{
    QMutexLocker locker(&m_lock);
    return m_armings;
}

int FakeTimerSource::lastInterval(const QString& name) const
{
    QMutexLocker locker(&m_lock);
    for (auto it = m_armings.crbegin(); it != m_armings.crend(); ++it) {
        if (it->name == name)
            return it->interval;
    }
    return -1;
}

bool FakeTimerSource::isActive(const QString& name) const
{
    QMutexLocker locker(&m_lock);
    return std::any_of(m_timers.cbegin(), m_timers.cend(), [&name](const Timer* timer) {
        return timer->m_name == name && timer->m_active;
    });
}
