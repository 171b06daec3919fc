/*
 * Stores one page's images in a map keyed by the cache's size key, each with the time it was last
 * stored or fetched. Fetching and storing stamp that time in UTC. oldest scans these times so the
 * cache can evict the least recently used image.
 */
#include "TvContentPage.h"

#include "TvContentCache.h"

namespace Tvwc {

namespace {

// UTC because local time costs a time-zone conversion on every look-up.
QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace

QSharedPointer<QImage> TvContentPage::image(const QSize& size)
{
    const auto it = m_images.find(TvContentCache::sizeKey(size));
    if (it == m_images.end())
        return {};
    it->usedTime = now();
    return it->image;
}

bool TvContentPage::hasImage(const QSize& size) const
{
    return m_images.contains(TvContentCache::sizeKey(size));
}

qsizetype TvContentPage::setImage(const QSharedPointer<QImage>& image, const QSize& size)
{
    ImageInfo& info = m_images[TvContentCache::sizeKey(size)];
    // The replaced bytes are returned so the cache can adjust its total. Assigning over the key
    // drops this page's pointer to the old image.
    const qsizetype replaced = info.image ? info.image->sizeInBytes() : 0;
    info = {image, now()};
    return replaced;
}

QSharedPointer<QImage> TvContentPage::takeImage(const QSize& size)
{
    // take on a missing key returns a default ImageInfo, whose null image the caller reads as
    // nothing removed.
    return m_images.take(TvContentCache::sizeKey(size)).image;
}

TvContentPage::Oldest TvContentPage::oldest() const
{
    Oldest oldest;
    for (auto it = m_images.cbegin(); it != m_images.cend(); ++it) {
        if (!oldest.found || it->usedTime < oldest.usedTime)
            oldest = {it->usedTime, it.key(), true};
    }
    return oldest;
}

qsizetype TvContentPage::totalBytes() const
{
    qsizetype bytes = 0;
    for (const ImageInfo& info : m_images)
        bytes += info.image->sizeInBytes();
    return bytes;
}

} // namespace Tvwc
