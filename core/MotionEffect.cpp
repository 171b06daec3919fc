/*
 * Gives QML the motion-effect enumerations and random choices among them. Each getter draws one
 * value from a fixed candidate list built in the constructor, so a random pick never yields a None
 * or Random code. registerMotionEffectTypes publishes one instance that lives until the process
 * ends as the MfDefs singleton, and registers the MfImage component from a resource URL.
 */
#include "MotionEffect.h"

#include <QRandomGenerator64>
#include <QUrl>
#include <QtQml/qqml.h>

namespace {

// Draws an index in [0, size) from a newly seeded generator on every call, so with two candidates
// each comes back about half the time.
int pickFrom(const QList<int>& candidates)
{
    return candidates.at(QRandomGenerator64::securelySeeded().bounded(int(candidates.size())));
}

} // namespace

MotionEffect::MotionEffect(QObject* parent)
    : QObject(parent)
    , m_randomAnimationTypes{AnimationType_Scale, AnimationType_Move}
    , m_randomScaleDirections{Direction_Center,   Direction_Left,       Direction_Right,
                              Direction_Top,      Direction_Bottom,     Direction_TopLeft,
                              Direction_TopRight, Direction_BottomLeft, Direction_BottomRight}
    , m_randomMoveDirections{Direction_Left,       Direction_Right,      Direction_Top,
                             Direction_Bottom,     Direction_TopLeft,    Direction_TopRight,
                             Direction_BottomLeft, Direction_BottomRight}
    , m_randomResizeTypes{Resize_Enlarge, Resize_Shrink}
{}

int MotionEffect::getRandomAnimationType() const
{
    return pickFrom(m_randomAnimationTypes);
}

int MotionEffect::getRandomScaleDirection() const
{
    return pickFrom(m_randomScaleDirections);
}

int MotionEffect::getRandomMoveDirection() const
{
    return pickFrom(m_randomMoveDirections);
}

int MotionEffect::getRandomResizeType() const
{
    return pickFrom(m_randomResizeTypes);
}

void registerMotionEffectTypes()
{
    static MotionEffect instance;
    // The lambda runs only on the first call, so later calls register nothing a second time.
    static const bool registered = [] {
        qmlRegisterSingletonInstance("com.morlande.MotionEffect", 1, 0, "MfDefs", &instance);
        // The component is a resource of the playback library.
        qmlRegisterType(QUrl(QStringLiteral("qrc:///MotionEffect/MfImage.qml")), "MfImageItem", 1,
                        0, "MfImage");
        return true;
    }();
    Q_UNUSED(registered);
}
