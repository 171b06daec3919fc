#pragma once

#include <QMimeData>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QQuickItem;

// What the control tests need from outside QML: the default locale, and drags from the
// desktop, which arrive as the window's own drag events.
class ControlsTestHelper : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setDefaultLocale(const QString& name);
    // Makes the folders and empty files in a temporary folder and returns its path.
    Q_INVOKABLE QString makeEntries(const QStringList& folders, const QStringList& files);
    // The URL a file browser puts on a drag of the local path.
    Q_INVOKABLE QString fileUrl(const QString& path) const;
    // Each returns whether the item accepted the event.
    Q_INVOKABLE bool dragUrlsInto(QQuickItem* item, const QStringList& urls);
    Q_INVOKABLE bool dragTextInto(QQuickItem* item, const QString& text);
    Q_INVOKABLE void dragOut(QQuickItem* item);
    Q_INVOKABLE bool drop(QQuickItem* item);

private:
    bool dragInto(QQuickItem* item);

    std::unique_ptr<QMimeData> m_mimeData;
    QTemporaryDir m_folder;
};
