#include "TvwLayoutMargins.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace {

qreal attachedMargin(QObject* item, const QString& name)
{
    // The item's own context knows the Layout type by its import.
    return QQmlProperty(item, name, qmlContext(item)).read().toReal();
}

} // namespace

qreal TvwLayoutMargins::vertical(QObject* item) const
{
    if (!item)
        return 0;
    return attachedMargin(item, QStringLiteral("Layout.topMargin")) +
           attachedMargin(item, QStringLiteral("Layout.bottomMargin"));
}
