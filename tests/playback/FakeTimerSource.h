#pragma once

#include "TvwTimerSource.h"

#include <QList>
#include <QMutex>
#include <QPointer>

// Time that moves only when the test advances it. Due timers run their callbacks queued on
// their owner's thread, in the order they fall due.
class FakeTimerSource : public Tvwa::TvwTimerSource
{
public:
    struct Arming
    {
        QString name;
        int interval = 0;
    };

    [[nodiscard]] qint64 elapsedMSecs() const override;
    [[nodiscard]] std::unique_ptr<Tvwa::TvwSingleShotTimer>
    createTimer(QObject* owner, const QString& name) override;

    void advance(qint64 msec);
    [[nodiscard]] QList<Arming> armings() const;
    // Interval of the latest arming of the named timer, -1 when it was never armed.
    [[nodiscard]] int lastInterval(const QString& name) const;
    [[nodiscard]] bool isActive(const QString& name) const;

private:
    class Timer;
    friend class Timer;

    mutable QMutex m_lock;
    qint64 m_now = 1'000'000;
    QList<Timer*> m_timers;
    QList<Arming> m_armings;
};
