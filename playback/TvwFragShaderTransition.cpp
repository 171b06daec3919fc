/*
 * Drives the shader transition view: a QML function of the root content item creates the view, and
 * this object fills it with the two items, the shader file's URL, colour, duration, side and
 * angle. The shader file name comes from the transition type and the drawn direction through two
 * lookup tables. Star and circle types run as a scaling mask, and every other type runs as a
 * common shader transition. The destructor asks the view to destroy itself.
 */
#include "TvwFragShaderTransition.h"

#include "TvwCommon.h"
#include "TvwConstants.h"

#include <QEasingCurve>
#include <QHash>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QUrl>

namespace Tvwa {

namespace {

// Types missing from the table give an empty name through QHash::value; the star and circle types
// share the single mask shader.
QString shaderName(int type)
{
    static const QHash<int, QString> names{
        {TvwDefs::TT_Fade, QStringLiteral("fade")},
        {TvwDefs::TT_Wipe, QStringLiteral("wipe")},
        {TvwDefs::TT_Blind, QStringLiteral("blind")},
        {TvwDefs::TT_Slide, QStringLiteral("slide")},
        {TvwDefs::TT_Scroll, QStringLiteral("scroll")},
        {TvwDefs::TT_Star, QStringLiteral("mask")},
        {TvwDefs::TT_Circle, QStringLiteral("mask")},
        {TvwDefs::TT_FadeViaColor, QStringLiteral("colorfade")},
        {TvwDefs::TT_PageCurl, QStringLiteral("pagecurl")},
    };
    return names.value(type);
}

// A direction missing from the table gives an empty name, so shaderUrl leaves out the direction
// suffix.
QString directionName(int direction)
{
    static const QHash<int, QString> names{
        {TvwDefs::DIR_LeftToRight, QStringLiteral("left_to_right")},
        {TvwDefs::DIR_TopToBottom, QStringLiteral("top_to_bottom")},
        {TvwDefs::DIR_RightToLeft, QStringLiteral("right_to_left")},
        {TvwDefs::DIR_BottomToTop, QStringLiteral("bottom_to_top")},
        {TvwDefs::DIR_ToInside, QStringLiteral("to_inside")},
        {TvwDefs::DIR_ToOutside, QStringLiteral("to_outside")},
        {TvwDefs::DIR_Curl, QStringLiteral("curl")},
        {TvwDefs::DIR_Uncurl, QStringLiteral("uncurl")},
    };
    return names.value(direction);
}

// The scale at which the mask shape covers the whole view.
double maskCoveringScale(int type)
{
    return type == TvwDefs::TT_Star ? 5.0 : 3.0;
}

} // namespace

TvwFragShaderTransition::TvwFragShaderTransition(QObject* parent)
    : TvwAbstractTransitionItem(parent)
{}

TvwFragShaderTransition::~TvwFragShaderTransition()
{
    // The view destroys itself; the base deletes only a view it still knows.
    if (invokeOnItem("destroyItem"))
        onItemDestoryed(item());
}

QObject* TvwFragShaderTransition::createItem()
{
    auto* engine = qobject_cast<QQmlApplicationEngine*>(this->engine());
    // Without the application engine or the root content item, this returns null before setItem,
    // so the known view stays as it was.
    if (!engine)
        return nullptr;
    QQuickItem* rootContent = TvwCommon::findQuickItem(engine, RootContentName);
    if (!rootContent)
        return nullptr;

    QVariant result;
    QMetaObject::invokeMethod(rootContent, "createShaderTransitionItem",
                              Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, transitionId()));
    // When the QML call fails or returns no object, the view is null and setItem records that no
    // view exists.
    auto* view = result.value<QObject*>();
    if (view) {
        view->setProperty("itemObject", QVariant::fromValue<QObject*>(this));
        applyValuesToItem(qobject_cast<QQuickItem*>(view));
    }
    setItem(view);
    return view;
}

QString TvwFragShaderTransition::shaderUrl() const
{
    // For example, a wipe drawn left to right gives qrc:/shader/wipe_left_to_right.frag.qsb, and a
    // wipe with no named direction gives qrc:/shader/wipe.frag.qsb.
    QString name = shaderName(transition().typeNumber());
    const QString direction = directionName(drawnDirection());
    if (!direction.isEmpty())
        name += u'_' + direction;
    return QStringLiteral("qrc:/shader/%1.frag.qsb").arg(name);
}

void TvwFragShaderTransition::setAnimationDurationResult(double originalDuration,
                                                         double durationResult)
{
    // The view's timing report goes on to the screen manager's invokable method, and it is dropped
    // when there is no manager.
    if (QObject* manager = screenManager())
        QMetaObject::invokeMethod(manager, "setAnimationDurationResult",
                                  Q_ARG(double, originalDuration), Q_ARG(double, durationResult));
}

void TvwFragShaderTransition::applyValuesToItem(QQuickItem* item)
{
    // Nothing is written until a configuration exists, because every value below is read from it.
    if (!item || !hasConfiguration())
        return;
    const TvwTransition& values = transition();
    item->setProperty("masterItem", QVariant::fromValue(masterItem()));
    item->setProperty("slaveItem", QVariant::fromValue(slaveItem()));
    item->setProperty("shaderSource", QUrl(shaderUrl()));
    item->setProperty("effectColor", values.color());
    item->setProperty("duration", duration());
    item->setProperty("side", side());
    item->setProperty("angle", values.angle());

    const int type = values.typeNumber();
    // Types other than star and circle get the common mode and no mask properties.
    if (type != TvwDefs::TT_Star && type != TvwDefs::TT_Circle) {
        item->setProperty("transitionType", QStringLiteral("common"));
        return;
    }
    // For a star drawn to inside, the scale runs from 5.0 to 0 with OutCubic. For a circle drawn
    // to outside, it runs from 0 to 3.0 with InCubic.
    const double covering = maskCoveringScale(type);
    const bool toInside = drawnDirection() == TvwDefs::DIR_ToInside;
    item->setProperty("transitionType", QStringLiteral("scale"));
    item->setProperty("maskName", type == TvwDefs::TT_Star ? QStringLiteral("star.svg")
                                                           : QStringLiteral("circle.svg"));
    // To inside the shape shrinks from covering the view to nothing; to outside it grows.
    item->setProperty("maskInitialScale", toInside ? covering : 0.0);
    item->setProperty("fromValue", toInside ? covering : 0.0);
    item->setProperty("toValue", toInside ? 0.0 : covering);
    item->setProperty("easingType", int(toInside ? QEasingCurve::OutCubic : QEasingCurve::InCubic));
}

void TvwFragShaderTransition::applyValuesToItem()
{}

QString TvwFragShaderTransition::qmlBody() const
{
    return {};
}

} // namespace Tvwa
