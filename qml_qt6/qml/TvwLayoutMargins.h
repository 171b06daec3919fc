#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Reads the Layout attached margins of any item, which JavaScript cannot reach.
class TvwLayoutMargins : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LayoutMargins)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE qreal vertical(QObject* item) const;
};
