#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

namespace Tvwa {

// A restartable single-shot timer that runs its callback on the thread of the object it was
// made for.
class TvwSingleShotTimer
{
public:
    virtual ~TvwSingleShotTimer() = default;

    // Stops the timer and forgets the previous callback before arming it again.
    virtual void start(int msec, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    // -1 while the timer is not running.
    [[nodiscard]] virtual int remainingTime() const = 0;
};

// Where the content manager takes its time and its timers from, so that a test can drive
// both instead of waiting for the wall clock.
class TvwTimerSource
{
public:
    virtual ~TvwTimerSource() = default;

    // Milliseconds on a clock that only moves forward, whatever happens to the wall clock; for
    // measuring elapsed time, never a time of day.
    [[nodiscard]] virtual qint64 elapsedMSecs() const = 0;
    [[nodiscard]] virtual std::unique_ptr<TvwSingleShotTimer> createTimer(QObject* owner,
                                                                          const QString& name) = 0;
};

} // namespace Tvwa
