#pragma once

#include <QMimeData>
#include <QObject>
#include <QStringList>

#include <memory>

class QQuickItem;

// What the control tests need from outside QML: the default locale, and drags from the
// desktop, which arrive as the window's own drag events.
class ControlsTestHelper : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setDefaultLocale(const QString& name);
    // Each returns whether the item accepted the event.
    Q_INVOKABLE bool dragUrlsInto(QQuickItem* item, const QStringList& urls);
    Q_INVOKABLE bool dragTextInto(QQuickItem* item, const QString& text);
    Q_INVOKABLE void dragOut(QQuickItem* item);
    Q_INVOKABLE bool drop(QQuickItem* item);

private:
    bool dragInto(QQuickItem* item);

    std::unique_ptr<QMimeData> m_mimeData;
};
