/*
 * Builds a page's image URL, carrying the item id only once a node is set.
 */
#include "TvwPdfItem.h"

#include "TvwImageUrl.h"

namespace Tvwa {

QString TvwPdfItem::sourceUrl(const QString& pathOrUrl, int page) const
{
    return TvwImageUrl::forPdfPage(pathOrUrl, page, mediaInfo() ? id() : QString());
}

} // namespace Tvwa
