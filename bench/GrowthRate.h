#pragma once

#include <QList>
#include <QPointF>

#include <cmath>
#include <optional>

// The slope of the least-squares line through samples of (minute, KiB), in MiB per hour,
// with its standard error. A single reading says little when buffers swing the memory by tens
// of MiB; the line through every minute does.
struct GrowthRate
{
    double mibPerHour = 0;
    double standardError = 0;
};

inline std::optional<GrowthRate> growthRate(const QList<QPointF>& minuteKiB)
{
    const qsizetype count = minuteKiB.size();
    if (count < 3)
        return std::nullopt;
    double meanX = 0;
    double meanY = 0;
    for (const QPointF& sample : minuteKiB) {
        meanX += sample.x() / double(count);
        meanY += sample.y() / double(count);
    }
    double sxx = 0;
    double sxy = 0;
    for (const QPointF& sample : minuteKiB) {
        sxx += (sample.x() - meanX) * (sample.x() - meanX);
        sxy += (sample.x() - meanX) * (sample.y() - meanY);
    }
    if (sxx <= 0)
        return std::nullopt;
    const double slope = sxy / sxx;
    double squaredResiduals = 0;
    for (const QPointF& sample : minuteKiB) {
        const double residual = sample.y() - meanY - slope * (sample.x() - meanX);
        squaredResiduals += residual * residual;
    }
    const double slopeError = std::sqrt(squaredResiduals / double(count - 2) / sxx);
    constexpr double KiBPerMinuteInMiBPerHour = 60.0 / 1024.0;
    return GrowthRate{slope * KiBPerMinuteInMiBPerHour, slopeError * KiBPerMinuteInMiBPerHour};
}
