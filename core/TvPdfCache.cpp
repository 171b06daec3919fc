/*
 * Keeps a mutex-guarded table of PDF page counts in one cache object that is never destroyed. Its
 * signal reports when a stored count changes.
 */
#include "TvPdfCache.h"

#include <QMutexLocker>
#include <QUrl>

namespace Tvwc {

TvPdfCache* TvPdfCache::instance()
{
    static auto* cache = new TvPdfCache;
    return cache;
}

TvPdfCache::Entry TvPdfCache::entry(const QString& key)
{
    TvPdfCache* cache = instance();
    const QMutexLocker locker(&cache->m_mutex);
    return cache->m_entries.value(key);
}

void TvPdfCache::setEntry(const QString& key, const Entry& entry)
{
    TvPdfCache* cache = instance();
    bool countChanged = false;
    {
        const QMutexLocker locker(&cache->m_mutex);
        const auto it = cache->m_entries.constFind(key);
        // A first entry for a key never signals; only a different count replacing a stored one
        // does.
        countChanged = it != cache->m_entries.cend() && it->pageCount != entry.pageCount;
        cache->m_entries.insert(key, entry);
    }
    // Emitted outside the lock: a directly connected receiver may call back into the cache.
    if (countChanged)
        emit cache->pageCountChanged(key, uint(entry.pageCount));
}

QString TvPdfCache::keyFromUrl(const QUrl& url)
{
    // Local files are keyed by their path, so a file URL and a plain path to the same file share
    // one entry.
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace Tvwc
