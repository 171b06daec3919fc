/*
 * Produces the QML animator text for a slide: the incoming view starts one view size off on the
 * side its drawn direction names and moves to 0 on the matching axis.
 */
#include "TvwSlideTransition.h"

namespace Tvwa {

namespace {

// The view starts one view size away on the side it comes from; a direction outside the four
// slides it in from the left.
struct SlideStart
{
    QString animatorType;
    QString position;
    QString size;
    QString sign;
};

// Bottom-to-top starts below (+height), top-to-bottom above (-height), right-to-left at the right
// (+width); anything else starts at the left (-width).
SlideStart slideStart(int direction)
{
    switch (direction) {
    case TvwDefs::DIR_BottomToTop:
        return {QStringLiteral("YAnimator"), QStringLiteral("y"), QStringLiteral("height"), {}};
    case TvwDefs::DIR_TopToBottom:
        return {QStringLiteral("YAnimator"), QStringLiteral("y"), QStringLiteral("height"),
                QStringLiteral("-")};
    case TvwDefs::DIR_RightToLeft:
        return {QStringLiteral("XAnimator"), QStringLiteral("x"), QStringLiteral("width"), {}};
    default:
        return {QStringLiteral("XAnimator"), QStringLiteral("x"), QStringLiteral("width"),
                QStringLiteral("-")};
    }
}

} // namespace

TvwSlideTransition::TvwSlideTransition(QObject* parent)
    : TvwAbstractTransitionItem(parent)
{}

QString TvwSlideTransition::qmlBody() const
{
    const SlideStart start = slideStart(drawnDirection());
    const QString size = QStringLiteral("targetVisualItem.") + start.size;
    const QString position = QStringLiteral("targetVisualItem.") + start.position;
    // The last expression is the share of the distance still to cover, clamped to 1: x at -960
    // with width 1920 gives 0.5. Math.max keeps a zero size from dividing by zero.
    return animatorBody(
        start.animatorType, start.position,
        QStringLiteral("targetVisualItem ? %1%2 : 0").arg(start.sign, size), QStringLiteral("0"),
        QStringLiteral("Math.min(1, Math.abs(%1) / Math.max(1, %2))").arg(position, size));
}

} // namespace Tvwa
