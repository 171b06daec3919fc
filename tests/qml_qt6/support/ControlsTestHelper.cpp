#include "ControlsTestHelper.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

QPoint centreInWindow(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

void ControlsTestHelper::setDefaultLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
}

bool ControlsTestHelper::dragUrlsInto(QQuickItem* item, const QStringList& urls)
{
    m_mimeData = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString& url : urls)
        list.append(QUrl(url));
    m_mimeData->setUrls(list);
    return dragInto(item);
}

bool ControlsTestHelper::dragTextInto(QQuickItem* item, const QString& text)
{
    m_mimeData = std::make_unique<QMimeData>();
    m_mimeData->setText(text);
    return dragInto(item);
}

bool ControlsTestHelper::dragInto(QQuickItem* item)
{
    QDragEnterEvent enter(centreInWindow(item), Qt::CopyAction, m_mimeData.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &enter);
    return enter.isAccepted();
}

void ControlsTestHelper::dragOut(QQuickItem* item)
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(item->window(), &leave);
}

bool ControlsTestHelper::drop(QQuickItem* item)
{
    QDropEvent drop(centreInWindow(item), Qt::CopyAction, m_mimeData.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &drop);
    return drop.isAccepted();
}
