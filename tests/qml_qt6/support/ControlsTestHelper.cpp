/*
 * Drives control tests from C++. makeEntries fills one temporary folder that lives as long as the
 * helper. The drag methods share one QMimeData: it is set by dragUrlsInto or dragTextInto and
 * reused by a later dragOut or drop. Each event goes to the item's window at the item's centre, as
 * a drag from the desktop would arrive.
 */
#include "ControlsTestHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

QPoint centreInWindow(const QQuickItem* item)
{
    // Maps the item's centre into scene coordinates, so a 100×40 item at scene (10, 20) gives (60,
    // 40).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

void ControlsTestHelper::setDefaultLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
}

QString ControlsTestHelper::makeEntries(const QStringList& folders, const QStringList& files)
{
    const QDir root(m_folder.path());
    for (const QString& folder : folders) {
        // mkpath also makes missing parent folders and succeeds when the folder exists; a failure
        // is only warned about.
        if (!root.mkpath(folder))
            qWarning() << "cannot make folder" << root.filePath(folder);
    }
    for (const QString& file : files) {
        QFile entry(root.filePath(file));
        // Opening write-only creates an empty file, or empties an existing one.
        if (!entry.open(QIODevice::WriteOnly))
            qWarning() << "cannot make file" << entry.fileName() << entry.errorString();
    }
    return m_folder.path();
}

QString ControlsTestHelper::fileUrl(const QString& path) const
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

bool ControlsTestHelper::dragUrlsInto(QQuickItem* item, const QStringList& urls)
{
    // Replaces the previous drag's data, which drop then delivers.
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
