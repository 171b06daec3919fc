/*
 * Builds the fade transition's QML text from the base's animator template, animating the opacity
 * property from 0 to 1 with an OpacityAnimator.
 */
#include "TvwFadeTransition.h"

namespace Tvwa {

TvwFadeTransition::TvwFadeTransition(QObject* parent)
    : TvwAbstractTransitionItem(parent)
{}

QString TvwFadeTransition::qmlBody() const
{
    return animatorBody(QStringLiteral("OpacityAnimator"), QStringLiteral("opacity"),
                        QStringLiteral("0"), QStringLiteral("1"),
                        QStringLiteral("1 - targetVisualItem.opacity"));
}

} // namespace Tvwa
