/*
 * Holds motion-effect values in a QObject whose setters emit a signal only when the value changes.
 * Copying takes the five values through assign but gives the new object no parent and none of the
 * other object's connections.
 */
#include "TvwMotionEffect.h"

#include "TvwChangeValue.h"

#include <QtGlobal>

namespace Tvwa {

TvwMotionEffect::TvwMotionEffect(QObject* parent)
    : QObject(parent)
{}

TvwMotionEffect::TvwMotionEffect(const TvwMotionEffect& other)
    : QObject()
{
    // The QObject base is default-built because QObject cannot be copied.
    assign(other);
}

void TvwMotionEffect::assign(const TvwMotionEffect& other)
{
    m_animationType = other.m_animationType;
    m_duration = other.m_duration;
    m_direction = other.m_direction;
    m_resizeType = other.m_resizeType;
    m_scalingFactor = other.m_scalingFactor;
}

void TvwMotionEffect::setAnimationType(MotionEffect::AnimationType type)
{
    if (changeValue(m_animationType, type))
        emit animationTypeChanged(type);
}

void TvwMotionEffect::setDuration(int duration)
{
    if (changeValue(m_duration, duration))
        emit durationChanged(duration);
}

void TvwMotionEffect::setDirection(MotionEffect::Direction direction)
{
    if (changeValue(m_direction, direction))
        emit directionChanged(direction);
}

void TvwMotionEffect::setResizeType(MotionEffect::ResizeType type)
{
    if (changeValue(m_resizeType, type))
        emit resizeTypeChanged(type);
}

void TvwMotionEffect::setScalingFactor(double factor)
{
    // Compared fuzzily, so factors differing only in their last digits count as equal and emit
    // nothing.
    if (qFuzzyCompare(m_scalingFactor, factor))
        return;
    m_scalingFactor = factor;
    // Unlike the other signals, this one carries no value.
    emit scalingFactorChanged();
}

} // namespace Tvwa
