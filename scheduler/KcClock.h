#pragma once

#include <QDateTime>

namespace Plon {

// Where the scheduler reads the time and how long it sleeps until a moment of that time;
// tests install their own to walk through days without waiting for them.
class KcClock
{
public:
    virtual ~KcClock() = default;

    [[nodiscard]] virtual QDateTime now() = 0;
    // Real milliseconds until the clock shows the given moment.
    [[nodiscard]] virtual int msecsUntil(const QDateTime& moment) = 0;
};

} // namespace Plon
