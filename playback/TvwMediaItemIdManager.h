#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QQmlImageProviderBase;

namespace Tvwa {

// Hands out the process-wide unique ids of media items. An image provider reports each
// picture it produced with the id written into the picture's URL; the id manager wires every
// item to both providers so that the item whose id it is learns its content is ready.
class TvwMediaItemIdManager : public QObject
{
    Q_OBJECT

public:
    static TvwMediaItemIdManager* instance();

    // Once at start-up, after the providers were added to the engine and before any item exists.
    void setImageProvider(QQmlImageProviderBase* provider);
    void setPdfImageProvider(QQmlImageProviderBase* provider);

    // 32 lower-case hex digits, or empty when no free id was found. A given item is connected
    // to the providers' imageRequested through its slot onContentRequested(QString).
    [[nodiscard]] static QString createId(QObject* item);
    static void releaseId(const QString& id);

private:
    TvwMediaItemIdManager() = default;

    QMutex m_lock;
    QSet<QString> m_ids;
    QPointer<QQmlImageProviderBase> m_imageProvider;
    QPointer<QQmlImageProviderBase> m_pdfImageProvider;
};

} // namespace Tvwa
