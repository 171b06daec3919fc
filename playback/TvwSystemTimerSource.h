/*
 * Production time source: milliseconds from the steady clock, and timers backed by a precise
 * single-shot QTimer.
 */
#pragma once

#include "TvwTimerSource.h"

namespace Tvwa {

// The monotonic clock and QTimer.
class TvwSystemTimerSource : public TvwTimerSource
{
public:
    [[nodiscard]] qint64 elapsedMSecs() const override;
    [[nodiscard]] std::unique_ptr<TvwSingleShotTimer> createTimer(QObject* owner,
                                                                  const QString& name) override;
};

} // namespace Tvwa
