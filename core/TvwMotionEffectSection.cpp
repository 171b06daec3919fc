/*
 * Turns the window's motion effect into a JSON section and back. write() copies the
 * configuration's effect and stores each enumeration as its integer, next to the duration and
 * scaling factor. apply() parses a section and starts from a fresh effect. It overwrites only the
 * keys that are present, reads each enumeration within its first..last enumerators, and hands the
 * result to the configuration in one call.
 */
#include "TvwMotionEffectSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwMotionEffect.h"

#include <QJsonObject>

namespace Tvwa {

namespace {

// Key names of the stored JSON, shared by write() and apply(); renaming one makes values in rows
// already stored go unread.
const QString Type = QStringLiteral("Type");
const QString Duration = QStringLiteral("Duration");
const QString Direction = QStringLiteral("Direction");
const QString ScaleFactor = QStringLiteral("ScaleFactor");
const QString ResizeType = QStringLiteral("ResizeType");

// The key's enumerator, kept between the type's first and last: a value beyond an enumeration's
// range is no value of it.
template <typename Enum>
Enum enumerator(const TvwJsonSection& section, const QString& key, Enum fallback, Enum first,
                Enum last)
{
    // The enumeration goes through int because the section reads integers; the fallback and both
    // bounds are converted the same way.
    return Enum(section.integer(key, int(fallback), int(first), int(last)));
}

} // namespace

QByteArray TvwMotionEffectSection::write(const TvwConfig& config)
{
    // Copied through TvwMotionEffect's own copy constructor, so the five values are read together
    // from one object.
    const TvwMotionEffect effect = config.motionEffect();
    return TvwJsonSection::toJson({
        {Type, int(effect.animationType())},
        {Duration, effect.duration()},
        {Direction, int(effect.direction())},
        {ScaleFactor, effect.scalingFactor()},
        {ResizeType, int(effect.resizeType())},
    });
}

void TvwMotionEffectSection::apply(TvwConfig& config, const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("MotionEffect"));
    // A section that cannot be used leaves the configuration's current effect untouched.
    if (!section.isValid())
        return;
    // A value that is not a number takes the default a new effect has, as an absent key.
    TvwMotionEffect effect;
    if (section.contains(Type)) {
        effect.setAnimationType(enumerator(section, Type, effect.animationType(),
                                           MotionEffect::AnimationType_None,
                                           MotionEffect::AnimationType_Random));
    }
    if (section.contains(Duration))
        effect.setDuration(section.integer(Duration, effect.duration()));
    if (section.contains(Direction)) {
        effect.setDirection(enumerator(section, Direction, effect.direction(),
                                       MotionEffect::Direction_Center,
                                       MotionEffect::Direction_Random));
    }
    // Read as a plain number with no bounds passed, unlike the three enumerations.
    if (section.contains(ScaleFactor))
        effect.setScalingFactor(section.number(ScaleFactor, effect.scalingFactor()));
    if (section.contains(ResizeType)) {
        effect.setResizeType(enumerator(section, ResizeType, effect.resizeType(),
                                        MotionEffect::Resize_None, MotionEffect::Resize_Random));
    }
    // The effect is set as a whole, so a key absent from the row reverts to the default rather
    // than keeping the current value.
    config.setMotionEffect(effect);
}

} // namespace Tvwa
