#include "TvwTransitionSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwStoredText.h"
#include "TvwTransition.h"

#include <QJsonObject>

namespace Tvwa {

namespace {

const QString Type = QStringLiteral("Type");
const QString Duration = QStringLiteral("Duration");
const QString Direction = QStringLiteral("Direction");
const QString TransitionColor = QStringLiteral("TransitionColor");
const QString DisableHeadTransitionOnVideo = QStringLiteral("DisableHeadTransitionOnVideo");
const QString TransitionAngle = QStringLiteral("TransitionAngle");

// A number the type table does not know would play as no transition anyway; it is kept as
// None so that the row says what plays.
int storedType(int number)
{
    return TvwTransition::isInTable(number) ? number : int(TvwDefs::TT_None);
}

} // namespace

QByteArray TvwTransitionSection::write(const TvwConfig& config)
{
    const TvwTransition& transition = config.transition();
    return TvwJsonSection::toJson({
        {Type, storedType(transition.typeNumber())},
        {Duration, transition.duration()},
        {Direction, transition.directions()},
        {TransitionColor, transition.color().name(QColor::HexArgb)},
        {DisableHeadTransitionOnVideo, config.disableHeadTransitionOnVideo()},
        {TransitionAngle, transition.angle()},
    });
}

void TvwTransitionSection::apply(TvwConfig& config, const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("Transition"));
    if (!section.isValid())
        return;
    // A value that is not a number takes the default a new transition has, as an absent key.
    TvwTransition transition;
    // The type resets the directions, so they are set after it and checked against it.
    if (section.contains(Type))
        transition.setTypeNumber(storedType(section.integer(Type, transition.typeNumber())));
    if (section.contains(Duration))
        transition.setDuration(section.integer(Duration, transition.duration()));
    if (section.contains(TransitionColor))
        transition.setColor(QColor(section.text(TransitionColor, TvwStoredText::NameLength)));
    if (section.contains(TransitionAngle))
        transition.setAngle(section.number(TransitionAngle, transition.angle()));
    if (section.contains(Direction))
        transition.setDirections(section.integer(
            Direction, TvwTransition::typeInfo(transition.typeNumber()).defaultDirection));
    if (section.contains(DisableHeadTransitionOnVideo))
        config.setDisableHeadTransitionOnVideo(
            section.value(DisableHeadTransitionOnVideo).toBool(false));
    config.setTransition(transition);
}

} // namespace Tvwa
