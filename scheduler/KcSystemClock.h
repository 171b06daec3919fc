#pragma once

#include "KcClock.h"

namespace Plon {

// The local time of the system.
class KcSystemClock : public KcClock
{
public:
    [[nodiscard]] QDateTime now() override;
    [[nodiscard]] int msecsUntil(const QDateTime& moment) override;
};

} // namespace Plon
