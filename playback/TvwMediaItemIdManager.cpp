/*
 * Keeps the set of ids in use for the whole process behind one mutex. When an item asks for an id,
 * it also connects that item to the two image providers set at that moment. createId draws random
 * UUIDs until one is not yet in the set, records it and returns it. releaseId removes it so it may
 * be drawn again.
 */
#include "TvwMediaItemIdManager.h"

#include <QMutexLocker>
#include <QQmlImageProviderBase>
#include <QUuid>

namespace Tvwa {

namespace {

// Caps the draws in createId: if all of them collide, the id stays empty.
constexpr int MaxAttempts = 100;

// A provider that was never set, or has since been destroyed, is skipped, so the item gets no
// connection from it. A slot missing from the item only shows up at run time, because the
// connection uses string-based signal and slot names.
void connectProvider(QQmlImageProviderBase* provider, QObject* item)
{
    // The providers emit from the image-loading threads.
    if (provider)
        QObject::connect(provider, SIGNAL(imageRequested(QString)), item,
                         SLOT(onContentRequested(QString)), Qt::QueuedConnection);
}

} // namespace

TvwMediaItemIdManager* TvwMediaItemIdManager::instance()
{
    // Created on first use and never deleted. The function-local static makes that first creation
    // thread-safe.
    static TvwMediaItemIdManager* const manager = new TvwMediaItemIdManager;
    return manager;
}

void TvwMediaItemIdManager::setImageProvider(QQmlImageProviderBase* provider)
{
    QMutexLocker locker(&m_lock);
    m_imageProvider = provider;
}

void TvwMediaItemIdManager::setPdfImageProvider(QQmlImageProviderBase* provider)
{
    QMutexLocker locker(&m_lock);
    m_pdfImageProvider = provider;
}

QString TvwMediaItemIdManager::createId(QObject* item)
{
    TvwMediaItemIdManager* const manager = instance();
    QString id;
    QQmlImageProviderBase* imageProvider = nullptr;
    QQmlImageProviderBase* pdfImageProvider = nullptr;
    {
        QMutexLocker locker(&manager->m_lock);
        imageProvider = manager->m_imageProvider;
        pdfImageProvider = manager->m_pdfImageProvider;
        for (int attempt = 0; attempt < MaxAttempts && id.isEmpty(); ++attempt) {
            const QString candidate = QUuid::createUuid().toString(QUuid::Id128);
            if (!manager->m_ids.contains(candidate)) {
                manager->m_ids.insert(candidate);
                id = candidate;
            }
        }
    }
    // Items only get connected to the providers once an id was actually recorded.
    if (!id.isEmpty() && item) {
        connectProvider(imageProvider, item);
        connectProvider(pdfImageProvider, item);
    }
    return id;
}

void TvwMediaItemIdManager::releaseId(const QString& id)
{
    TvwMediaItemIdManager* const manager = instance();
    QMutexLocker locker(&manager->m_lock);
    manager->m_ids.remove(id);
}

} // namespace Tvwa
