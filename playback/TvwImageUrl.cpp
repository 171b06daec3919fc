#include "TvwImageUrl.h"

#include "TvwConstants.h"

#include <QUrl>

namespace Tvwa {

namespace {

QString encodedContentUrl(const QString& pathOrUrl)
{
    // An empty path gives no content URL at all, so the result is the bare provider prefix plus
    // any item id.
    return pathOrUrl.isEmpty() ? QString()
                               : TvwImageUrl::contentUrl(pathOrUrl).toString(QUrl::FullyEncoded);
}

QString queryItem(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString withQueryItem(const QString& url, const QString& item)
{
    // A content URL with a query of its own keeps its '?', so further items join that same query
    // with '&'.
    return url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + item;
}

QString withMediaItemId(const QString& url, const QString& mediaItemId)
{
    return mediaItemId.isEmpty() ? url : withQueryItem(url, queryItem(MediaItemIdKey, mediaItemId));
}

QString providerPrefix(const QString& providerName)
{
    return QStringLiteral("image://") + providerName + QLatin1Char('/');
}

} // namespace

QString TvwImageUrl::forImage(const QString& pathOrUrl, const QString& mediaItemId)
{
    return withMediaItemId(providerPrefix(ImageProviderName) + encodedContentUrl(pathOrUrl),
                           mediaItemId);
}

QString TvwImageUrl::forPdfPage(const QString& pathOrUrl, int page, const QString& mediaItemId)
{
    const QString url =
        withQueryItem(providerPrefix(PdfImageProviderName) + encodedContentUrl(pathOrUrl),
                      queryItem(QStringLiteral("p"), QString::number(page)));
    return withMediaItemId(url, mediaItemId);
}

QUrl TvwImageUrl::contentUrl(const QString& pathOrUrl)
{
    if (pathOrUrl.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(pathOrUrl);
    // Tolerant parsing accepts raw spaces or a stray '%' and escapes them instead of rejecting the
    // string.
    return QUrl(pathOrUrl, QUrl::TolerantMode);
}

QUrl TvwImageUrl::fromImageId(const QString& id)
{
    // The engine hands the id over pretty-decoded: spaces and letters come back as they
    // are, while the escapes of '#', '?' and '%' stay. Tolerant parsing re-escapes the
    // former, so the local path decodes whole.
    return QUrl(id, QUrl::TolerantMode);
}

} // namespace Tvwa
