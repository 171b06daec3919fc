/*
 * Holds decoded images in three levels: a map from file to ImageInfo, a map from page to
 * TvContentPage, and one image per size key. Public calls take m_mutex. Every change to the
 * entries goes through changeEntries, so m_totalBytes moves with them and totalBytesChanged is
 * emitted only after the lock is released. The constructor moves a corrector onto its own thread
 * and wires the corrector's query signals to the slots here as direct calls, while the total
 * reaches the corrector queued. A new entry records the file's hash and modification time, which
 * versionUnlessCached computes outside the lock.
 */
#include "TvContentCache.h"

#include "TvContentCacheCorrector.h"
#include "TvContentPage.h"
#include "TvwCommon.h"
#include "TvwMediaInfo.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace Tvwc {

TvContentCache::FileVersion TvContentCache::FileVersion::of(const QString& uri)
{
    // The hash is computed without processing events between chunks. An unreadable file yields an
    // empty hash, which removeUriIfNotMatchHash never counts as a match.
    const QDateTime fileTime = QFileInfo(uri).lastModified();
    return {TvContentCacheCorrector::fileHash(uri, QCryptographicHash::Sha1, false), fileTime};
}

TvContentCache::ImageInfo::ImageInfo(const QString& uri, const FileVersion& version, int pageCount)
    : m_version(version)
    , m_pageCount(pageCount)
    , m_isStillImage(Tvwa::TvwCommon::mediaTypeOfPath(uri) == Tvwa::TvwMediaInfo::Image)
{}

// Every page of a still image collapses to key 0. For other files, -1 maps to the last page: with
// m_pageCount 5 it becomes key 4. With the count of 1 that entryLocked gives a new entry, -1 maps
// to 0 until setPageCount runs.
int TvContentCache::ImageInfo::pageKey(int pageIndex) const
{
    if (m_isStillImage)
        return 0;
    return pageIndex == -1 ? m_pageCount - 1 : pageIndex;
}

QSharedPointer<QImage> TvContentCache::ImageInfo::image(int pageIndex, const QSize& size)
{
    const QSharedPointer<TvContentPage> page = m_pages.value(pageKey(pageIndex));
    return page ? page->image(size) : nullptr;
}

bool TvContentCache::ImageInfo::hasImage(int pageIndex, const QSize& size) const
{
    const QSharedPointer<TvContentPage> page = m_pages.value(pageKey(pageIndex));
    return page && page->hasImage(size);
}

int TvContentCache::ImageInfo::imageCount() const
{
    int count = 0;
    for (const QSharedPointer<TvContentPage>& page : m_pages)
        count += page->imageCount();
    return count;
}

qsizetype TvContentCache::ImageInfo::removeImage(int pageIndex, const QSize& size)
{
    const QSharedPointer<TvContentPage> page = m_pages.value(pageKey(pageIndex));
    const QSharedPointer<QImage> removed = page ? page->takeImage(size) : nullptr;
    // Returns the removed image's bytes so the caller can subtract them from the total. The result
    // is 0 when the page or the size was absent.
    return removed ? removed->sizeInBytes() : 0;
}

qsizetype TvContentCache::ImageInfo::setImage(const QSharedPointer<QImage>& image, int pageIndex,
                                              const QSize& size)
{
    // operator[] inserts a null slot that is filled at once, so a page always exists once an image
    // has been stored under its key.
    QSharedPointer<TvContentPage>& page = m_pages[pageKey(pageIndex)];
    if (!page)
        page = QSharedPointer<TvContentPage>::create();
    return page->setImage(image, size);
}

qsizetype TvContentCache::ImageInfo::totalBytes() const
{
    qsizetype bytes = 0;
    for (const QSharedPointer<TvContentPage>& page : m_pages)
        bytes += page->totalBytes();
    return bytes;
}

// On a tie the lower page key is kept, because the map iterates in key order and only a strictly
// older time replaces the pick.
TvContentCache::ImageInfo::Oldest TvContentCache::ImageInfo::oldest() const
{
    Oldest oldest;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        const TvContentPage::Oldest candidate = (*it)->oldest();
        if (candidate.found && (!oldest.found || candidate.usedTime < oldest.usedTime))
            oldest = {candidate.usedTime, it.key(), candidate.sizeKey, true};
    }
    return oldest;
}

// The total is compared before and after change while the lock is held, and the signal goes out
// after unlocking, so no receiver runs under m_mutex. Replacing an image with one of equal size
// leaves the total unchanged and emits nothing.
template <typename Change> void TvContentCache::changeEntries(Change change)
{
    qulonglong total = 0;
    bool changed = false;
    {
        const QMutexLocker locker(&m_mutex);
        const qulonglong before = m_totalBytes;
        change();
        total = m_totalBytes;
        changed = total != before;
    }
    if (changed)
        emit totalBytesChanged(total);
}

TvContentCache::TvContentCache(QObject* parent)
    : QObject(parent)
    , m_corrector(new TvContentCacheCorrector)
{
    m_correctionThread.setObjectName(QStringLiteral("TvContentCacheCorrector"));
    // The corrector must be on the correction thread before that thread starts, so that start and
    // its timer run there.
    m_corrector->moveToThread(&m_correctionThread);

    // Direct calls on the corrector's thread: each emit returns only after the slot
    // filled its answer, and the slots take the cache's lock.
    using Corrector = TvContentCacheCorrector;
    connect(m_corrector, &Corrector::s_clearAll, this, &TvContentCache::clearAll,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_getImageCount, this, &TvContentCache::getImageCount,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_getOldestTime, this, &TvContentCache::getOldestTime,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_getTotalBytes, this, &TvContentCache::getTotalBytes,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_removeImage, this, &TvContentCache::removeImage,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_getUriList, this, &TvContentCache::getUriList,
            Qt::DirectConnection);
    connect(m_corrector, &Corrector::s_removeUriIfNotMatchHash, this,
            &TvContentCache::removeUriIfNotMatchHash, Qt::DirectConnection);
    // Queued, so trimming never runs inside the store that raised the total.
    connect(this, &TvContentCache::totalBytesChanged, m_corrector,
            &Corrector::onCacheTotalBytesChanged, Qt::QueuedConnection);

    connect(&m_correctionThread, &QThread::started, m_corrector, &Corrector::start);
    connect(&m_correctionThread, &QThread::finished, m_corrector, &Corrector::stop);
    connect(&m_correctionThread, &QThread::finished, m_corrector, &QObject::deleteLater);
    // The started connection above enables the corrector and starts its timer on the new thread.
    // On finish, the corrector is stopped and then deleted.
    m_correctionThread.start(QThread::InheritPriority);
}

TvContentCache::~TvContentCache()
{
    // Ends a running pass at its next check instead of after every file.
    m_corrector->setEnabled(false);
    // quit lets the loop end once the current slot returns. wait blocks until then, which can last
    // through the hash of the current file, because setEnabled only ends a pass at its next check.
    m_correctionThread.quit();
    m_correctionThread.wait();
}

QString TvContentCache::sizeKey(const QSize& size)
{
    // QSize() is -1 by -1, so the natural size gets the key "-1x-1". A request for 640 by 480 gets
    // "640x480".
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize TvContentCache::sizeFromKey(const QString& key)
{
    // "-1x-1" splits into two parts and turns back into QSize(). An empty key, as an Oldest with
    // nothing found carries, gives no parts and also returns QSize().
    const QStringList parts = key.split(u'x', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return {};
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts.at(0).toInt(&widthOk);
    const int height = parts.at(1).toInt(&heightOk);
    return widthOk && heightOk ? QSize(width, height) : QSize();
}

QDateTime TvContentCache::maxDateTime()
{
    // Built once: a local date-time costs a time-zone look-up.
    static const QDateTime latest(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
    return latest;
}

bool TvContentCache::hasImage(const QString& uri, int pageIndex) const
{
    const QMutexLocker locker(&m_mutex);
    const QSharedPointer<ImageInfo> entry = m_entries.value(uri);
    return entry && entry->hasImage(pageIndex, QSize());
}

QSharedPointer<QImage> TvContentCache::image(const QString& uri, int pageIndex,
                                             const QSize& requestedSize)
{
    const QMutexLocker locker(&m_mutex);
    const QSharedPointer<ImageInfo> entry = m_entries.value(uri);
    return entry ? entry->image(pageIndex, requestedSize) : nullptr;
}

void TvContentCache::setPageCount(const QString& uri, int pageCount)
{
    // The file is read and hashed only for a uri without an entry. An existing entry keeps its
    // version, and the empty version then goes unused by entryLocked.
    setPageCount(uri, pageCount, versionUnlessCached(uri));
}

void TvContentCache::setImage(const QSharedPointer<QImage>& image, const QString& uri,
                              int pageIndex, const QSize& requestedSize)
{
    setImage(image, uri, pageIndex, requestedSize, versionUnlessCached(uri));
}

void TvContentCache::setPageCount(const QString& uri, int pageCount, const FileVersion& version)
{
    const QMutexLocker locker(&m_mutex);
    entryLocked(uri, version)->setPageCount(pageCount);
}

void TvContentCache::setImage(const QSharedPointer<QImage>& image, const QString& uri,
                              int pageIndex, const QSize& requestedSize, const FileVersion& version)
{
    // A null image never enters an entry, so it never counts toward the byte total.
    if (!image || image->isNull())
        return;
    changeEntries([&] {
        const qsizetype replaced =
            entryLocked(uri, version)->setImage(image, pageIndex, requestedSize);
        // The replaced image's bytes leave the total and the new one's enter. Replacing a
        // 4000000-byte image with an 8000000-byte one raises the total by 4000000.
        m_totalBytes = m_totalBytes - replaced + image->sizeInBytes();
    });
}

void TvContentCache::setCorrectorEnabled(bool enabled)
{
    // Queued behind the thread's start, which enables the corrector.
    QMetaObject::invokeMethod(
        m_corrector, [this, enabled] { m_corrector->setEnabled(enabled); },
        Qt::BlockingQueuedConnection);
}

void TvContentCache::getImageCount(int* count) const
{
    // Each getter ignores a null out-pointer and reads the cache only under the lock.
    if (!count)
        return;
    const QMutexLocker locker(&m_mutex);
    *count = 0;
    for (const QSharedPointer<ImageInfo>& entry : m_entries)
        *count += entry->imageCount();
}

void TvContentCache::getTotalBytes(qulonglong* bytes) const
{
    if (!bytes)
        return;
    const QMutexLocker locker(&m_mutex);
    *bytes = m_totalBytes;
}

void TvContentCache::getOldestTime(QDateTime* usedTime, QString* uri, int* pageIndex,
                                   QSize* requestedSize, bool* valid) const
{
    // Only the comparison runs under the lock; the outputs are written afterwards from local
    // copies. With an empty cache, valid is false, usedTime is maxDateTime, the uri is empty, the
    // page is 0 and the size comes from an empty key as QSize().
    ImageInfo::Oldest best;
    QString bestUri;
    {
        const QMutexLocker locker(&m_mutex);
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const ImageInfo::Oldest candidate = (*it)->oldest();
            if (candidate.found && (!best.found || candidate.usedTime < best.usedTime)) {
                best = candidate;
                bestUri = it.key();
            }
        }
    }
    if (usedTime)
        *usedTime = best.found ? best.usedTime : maxDateTime();
    if (uri)
        *uri = bestUri;
    if (pageIndex)
        *pageIndex = best.pageIndex;
    if (requestedSize)
        *requestedSize = sizeFromKey(best.sizeKey);
    if (valid)
        *valid = best.found;
}

void TvContentCache::removeImage(const QString& uri, int pageIndex, const QSize& requestSize)
{
    changeEntries([&] {
        // A uri without an entry changes nothing, so no signal is emitted.
        if (const QSharedPointer<ImageInfo> entry = m_entries.value(uri))
            m_totalBytes -= entry->removeImage(pageIndex, requestSize);
    });
}

void TvContentCache::clearAll()
{
    changeEntries([this] {
        m_entries.clear();
        m_totalBytes = 0;
    });
}

void TvContentCache::removeUriIfNotMatchHash(const QString& uri, const QString& hash)
{
    changeEntries([&] {
        const QSharedPointer<ImageInfo> entry = m_entries.value(uri);
        if (!entry)
            return;
        // Matching ignores case. An entry is removed when the given hash is empty or differs, and
        // its bytes leave the total together with it.
        if (!hash.isEmpty() && entry->hash().compare(hash, Qt::CaseInsensitive) == 0)
            return;
        m_totalBytes -= entry->totalBytes();
        m_entries.remove(uri);
    });
}

void TvContentCache::getUriList(QStringList* list) const
{
    if (!list)
        return;
    const QMutexLocker locker(&m_mutex);
    *list = m_entries.keys();
}

TvContentCache::FileVersion TvContentCache::versionUnlessCached(const QString& uri) const
{
    {
        const QMutexLocker locker(&m_mutex);
        // The lock is released before FileVersion::of, because that reads the whole file.
        if (m_entries.contains(uri))
            return {};
    }
    return FileVersion::of(uri);
}

QSharedPointer<TvContentCache::ImageInfo> TvContentCache::entryLocked(const QString& uri,
                                                                      const FileVersion& version)
{
    // The caller must hold m_mutex. A new entry starts with a page count of 1 and the given
    // version; an existing entry keeps its own version.
    QSharedPointer<ImageInfo>& entry = m_entries[uri];
    if (!entry)
        entry = QSharedPointer<ImageInfo>::create(uri, version, 1);
    return entry;
}

} // namespace Tvwc
