/*
 * Answers QML image requests for PDF pages. The id becomes a URL whose query carries the page, a
 * background colour and the item id. The page is rendered to fit the target size, drawn over that
 * colour and, if QML asked for a size, stretched to it. Each request whose document loads records
 * the page count, file size and modification time in TvPdfCache, and every request ends with
 * imageRequested. The target is the size from TvwScreenSizes when it is valid, otherwise the base
 * size.
 */
#include "TvPdfImageProvider.h"

#include "TvPdfCache.h"
#include "TvPdfLibrary.h"
#include "TvwCommon.h"
#include "TvwConstants.h"
#include "TvwImageUrl.h"
#include "TvwScreenSizes.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <QPdfDocument>
#include <QRecursiveMutex>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>

namespace Tvwc {

namespace {

// The page rendered to fit target, or null when it cannot be. pageCount stays -1 when the
// document does not load.
QImage renderPage(const QString& path, int* page, const QSize& target, int* pageCount)
{
    // Every use of the document, from loading to rendering, happens under the PDF library mutex.
    const QMutexLocker locker(&pdfiumMutex());
    QPdfDocument document(nullptr);
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    *pageCount = document.pageCount();
    *page = std::max(std::min(*page, *pageCount - 1), 0);
    const QSizeF points = document.pagePointSize(*page);
    if (points.isEmpty())
        return {};
    // The smaller factor keeps the whole page inside the target. For a 1920x1080 target and a
    // 612x792-point page, the factors are about 3.14 and 1.36, giving 834x1080.
    const qreal factor =
        std::min(target.width() / points.width(), target.height() / points.height());
    const QSize renderSize(int(points.width() * factor), int(points.height() * factor));
    // An invalid or zero target gives an empty size and no picture.
    if (renderSize.isEmpty())
        return {};
    return document.render(*page, renderSize);
}

QImage flattened(const QImage& page, const QColor& colour)
{
    // The copy is filled before the page is drawn, so the page's transparent parts show the
    // colour.
    QImage image(page.size(), page.format());
    image.fill(colour);
    QPainter painter(&image);
    painter.drawImage(0, 0, page);
    painter.end();
    return image;
}

} // namespace

TvPdfImageProvider::TvPdfImageProvider(ImageType type, Flags flags)
    : QQuickImageProvider(type, flags)
    , m_screenSizes(std::make_unique<Tvwa::TvwScreenSizes>())
{
    // Calls the library's instance() while the provider is built, before any request arrives.
    TvPdfLibrary::instance();
}

TvPdfImageProvider::~TvPdfImageProvider() = default;

TvPdfImageProvider::ImageId TvPdfImageProvider::parseImageId(const QUrl& url)
{
    ImageId parsed;
    // The query is split while still encoded, so an '&' or '=' inside a value does not split it.
    // Each piece is decoded afterwards.
    const QStringList items =
        url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        // An item such as "p=" gives one piece and is skipped. In "a=b=c" only "b" is taken as the
        // value.
        const QStringList pieces = item.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            continue;
        const QString key = QUrl::fromPercentEncoding(pieces.at(0).toLatin1());
        const QString value = QUrl::fromPercentEncoding(pieces.at(1).toLatin1());
        if (key.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int page = value.toInt(&ok);
            // A page that is not an integer keeps the default of 0.
            if (ok)
                parsed.page = page;
        } else if (key.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
            // A colour that does not parse keeps the page opaque on the default.
            const QColor colour = QColor::fromString(value);
            if (colour.isValid())
                parsed.colour = colour;
        } else if (key.compare(Tvwa::MediaItemIdKey, Qt::CaseInsensitive) == 0) {
            parsed.mediaItemId = value;
        }
    }
    return parsed;
}

QImage TvPdfImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QUrl url = Tvwa::TvwImageUrl::fromImageId(id);
    ImageId parsed = parseImageId(url);
    // The item waits for this report, also when no picture comes of the request.
    const auto report = qScopeGuard([&] { emit imageRequested(parsed.mediaItemId); });

    const QString path = url.toLocalFile();
    // Taken before reading: a file rewritten meanwhile then looks changed to the next
    // count instead of matching the count of its older version.
    const QFileInfo info(path);
    // The page count of 0 is a placeholder, replaced just below. The entry is stored only when the
    // document loads.
    TvPdfCache::Entry entry{0, info.size(), info.lastModified()};
    int pageCount = -1;
    const QImage page = renderPage(path, &parsed.page, renderTargetSize(), &pageCount);
    if (pageCount >= 0) {
        entry.pageCount = pageCount;
        TvPdfCache::setEntry(path, entry);
    }
    if (page.isNull())
        return {};

    QImage image = flattened(page, parsed.colour);
    // The requested size wins over the page's aspect ratio.
    if (requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

int TvPdfImageProvider::pageCount(const QString& pathOrUrl)
{
    return Tvwa::TvwCommon::pdfPageCount(Tvwa::TvwImageUrl::contentUrl(pathOrUrl).toLocalFile());
}

void TvPdfImageProvider::setBaseSize(const QSize& size)
{
    setBaseSize(size, true);
}

void TvPdfImageProvider::setBaseSize(const QSize& size, bool changeIfLarger)
{
    const QMutexLocker locker(&m_baseSizeMutex);
    // Grows each dimension separately: a base of 1920x1080 given 1280x1440 becomes 1920x1440. With
    // changeIfLarger false, the size replaces the base outright.
    m_baseSize = changeIfLarger ? m_baseSize.expandedTo(size) : size;
}

QSize TvPdfImageProvider::renderTargetSize() const
{
    // The window's size takes precedence, and the base size is used only while that size is
    // invalid.
    const QSize windowTarget = m_screenSizes->rootWindowDesktopSize();
    if (windowTarget.isValid())
        return windowTarget;
    const QMutexLocker locker(&m_baseSizeMutex);
    return m_baseSize;
}

} // namespace Tvwc
