#include "TvwMotionEffectSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwMotionEffect.h"

#include <QJsonObject>

namespace Tvwa {

namespace {

const QString Type = QStringLiteral("Type");
const QString Duration = QStringLiteral("Duration");
const QString Direction = QStringLiteral("Direction");
const QString ScaleFactor = QStringLiteral("ScaleFactor");
const QString ResizeType = QStringLiteral("ResizeType");

} // namespace

QByteArray TvwMotionEffectSection::write(const TvwConfig& config)
{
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
    const TvwJsonSection section(json);
    if (!section.isValid())
        return;
    TvwMotionEffect effect;
    if (section.contains(Type))
        effect.setAnimationType(MotionEffect::AnimationType(section.value(Type).toInt(0)));
    if (section.contains(Duration))
        effect.setDuration(section.value(Duration).toInt(0));
    if (section.contains(Direction))
        effect.setDirection(MotionEffect::Direction(section.value(Direction).toInt(0)));
    if (section.contains(ScaleFactor))
        effect.setScalingFactor(section.value(ScaleFactor).toDouble(0));
    if (section.contains(ResizeType))
        effect.setResizeType(MotionEffect::ResizeType(section.value(ResizeType).toInt(0)));
    config.setMotionEffect(effect);
}

} // namespace Tvwa
