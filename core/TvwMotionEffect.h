/*
 * Holds one still-image motion effect (animation type, duration, direction, resize type and
 * scaling factor) as a QObject whose five properties each have a getter, a setter and a change
 * signal, so bindings can follow edits. QObject itself cannot be copied, so the class declares its
 * own copy constructor and assign() to carry the values from one instance to another.
 */
#pragma once

#include "MotionEffect.h"

#include <QObject>

namespace Tvwa {

// One motion-effect setting of still images, used as a value: the configuration keeps the
// window's own and every content node carries a copy.
class TvwMotionEffect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MotionEffect::AnimationType animationType READ animationType WRITE setAnimationType
                   NOTIFY animationTypeChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(
        MotionEffect::Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(MotionEffect::ResizeType resizeType READ resizeType WRITE setResizeType NOTIFY
                   resizeTypeChanged)
    Q_PROPERTY(
        double scalingFactor READ scalingFactor WRITE setScalingFactor NOTIFY scalingFactorChanged)

public:
    explicit TvwMotionEffect(QObject* parent = nullptr);
    // Declared because the QObject base has no copy constructor; the copy holds the same five
    // values.
    TvwMotionEffect(const TvwMotionEffect& other);
    ~TvwMotionEffect() override = default;

    // Copies every value without any signal.
    void assign(const TvwMotionEffect& other);

    [[nodiscard]] MotionEffect::AnimationType animationType() const { return m_animationType; }
    [[nodiscard]] int duration() const { return m_duration; }
    [[nodiscard]] MotionEffect::Direction direction() const { return m_direction; }
    [[nodiscard]] MotionEffect::ResizeType resizeType() const { return m_resizeType; }
    [[nodiscard]] double scalingFactor() const { return m_scalingFactor; }

    void setAnimationType(MotionEffect::AnimationType type);
    void setDuration(int duration);
    void setDirection(MotionEffect::Direction direction);
    void setResizeType(MotionEffect::ResizeType type);
    // Factors that are fuzzily equal count as unchanged.
    void setScalingFactor(double factor);

signals:
    void animationTypeChanged(MotionEffect::AnimationType type);
    void durationChanged(int duration);
    void directionChanged(MotionEffect::Direction direction);
    void resizeTypeChanged(MotionEffect::ResizeType type);
    // Unlike the other four signals it passes no value, so a receiver reads scalingFactor()
    // itself.
    void scalingFactorChanged();

private:
    // A new effect has no animation, zero duration, a centred direction, no resizing and factor
    // 1.2. TvwMotionEffectSection::apply starts from these values, so a key missing from a stored
    // row falls back to them.
    MotionEffect::AnimationType m_animationType = MotionEffect::AnimationType_None;
    int m_duration = 0;
    MotionEffect::Direction m_direction = MotionEffect::Direction_Center;
    MotionEffect::ResizeType m_resizeType = MotionEffect::Resize_None;
    double m_scalingFactor = 1.2;
};

} // namespace Tvwa
