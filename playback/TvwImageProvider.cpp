#include "TvwImageProvider.h"

#include "TvwConstants.h"
#include "TvwImageUrl.h"
#include "TvwLog.h"
#include "TvwScreenSizes.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QUrl>
#include <QUrlQuery>

namespace Tvwa {

namespace {

constexpr QSize BlankImageSize(100, 100);

// Qt's decode limit counts four bytes a pixel and by default refuses pictures above 128 MiB.
constexpr qint64 BytesPerPixel = 4;
constexpr qint64 DefaultDecodeLimitBytes = qint64(128) << 20;
// 8K UHD, the largest screens in use.
constexpr QSize LargestScreen(7680, 4320);

// Decoding a picture for the largest screen can pass through up to twice that size on each
// side (JPEG shrinks by powers of two while decoding; BMP and GIF decode whole before they
// are scaled), so the process-wide limit is raised that far and no further: a picture that
// needs more stays an error.
void allowDecodingForLargestScreen()
{
    constexpr qint64 needed =
        BytesPerPixel * (2 * LargestScreen.width()) * (2 * LargestScreen.height());
    constexpr int neededMegabytes = int((needed + (1 << 20) - 1) >> 20);
    const int limit = QImageReader::allocationLimit();
    if (limit > 0 && limit < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
}

bool decodesWhole(const QSize& stored)
{
    return qint64(stored.width()) * stored.height() * BytesPerPixel <= DefaultDecodeLimitBytes;
}

// The size to decode a picture at so that, turned upright, it still covers the target in
// both directions; the stored size when it is not larger than that.
QSize coveringSize(const QSize& stored, bool turnedQuarter, const QSize& target)
{
    const QSize upright = turnedQuarter ? stored.transposed() : stored;
    const QSize covering = upright.scaled(target, Qt::KeepAspectRatioByExpanding);
    if (covering.width() >= upright.width())
        return stored;
    return turnedQuarter ? covering.transposed() : covering;
}

QString sizeText(const QSize& size)
{
    return size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                          : QStringLiteral("size unknown");
}

} // namespace

TvwImageProvider::TvwImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
    , m_screenSizes(std::make_unique<TvwScreenSizes>())
{
    allowDecodingForLargestScreen();
}

TvwImageProvider::~TvwImageProvider() = default;

TvwImageProvider::ImageId TvwImageProvider::parseImageId(const QString& id)
{
    ImageId parsed;
    QUrl url = TvwImageUrl::fromImageId(id);
    if (url.hasQuery()) {
        parsed.mediaItemId = QUrlQuery(url).queryItemValue(MediaItemIdKey, QUrl::FullyDecoded);
        url.setQuery(QString());
    }
    parsed.isBlank = url.isEmpty();
    if (url.scheme() == QLatin1String("qrc")) {
        parsed.isResource = true;
        parsed.path = QLatin1Char(':') + url.path(QUrl::FullyDecoded);
    } else {
        parsed.path = url.toLocalFile();
    }
    return parsed;
}

QImage TvwImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const ImageId parsed = parseImageId(id);
    // The item waits for this report, also when no picture comes of the request.
    const auto report = qScopeGuard([&] { emit imageRequested(parsed.mediaItemId); });

    if (parsed.isBlank) {
        QImage blank(BlankImageSize, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (QFileInfo(parsed.path).suffix().toLower() == QLatin1String("svg"))
        return svgImage(parsed.path, size, requestedSize);
    return rasterImage(parsed.path, size);
}

QPixmap TvwImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return QPixmap::fromImage(requestImage(id, size, requestedSize));
}

void TvwImageProvider::setCorrectingImageOrientationWithExif(
    bool newCorrectingImageOrientationWithExif)
{
    m_correctingImageOrientationWithExif = newCorrectingImageOrientationWithExif;
}

QImage TvwImageProvider::rasterImage(const QString& path, QSize* size) const
{
    QImage image;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // One read serves both the decoder and the orientation tag.
        QByteArray bytes = file.readAll();
        file.close();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const bool correcting = m_correctingImageOrientationWithExif;
        reader.setAutoTransform(correcting);
        const QSize stored = reader.size();
        if (stored.isValid() && !decodesWhole(stored)) {
            // The scaled size is of the picture as stored, before it is turned upright.
            const bool turnedQuarter = correcting && reader.transformation().testFlag(
                                                         QImageIOHandler::TransformationRotate90);
            reader.setScaledSize(coveringSize(stored, turnedQuarter, largePictureTarget()));
        }
        image = reader.read();
        if (image.isNull()) {
            TvwLog::warning(QStringLiteral("ImageProvider cannot decode %1 (%2): %3")
                                .arg(path, sizeText(stored), reader.errorString()));
        }
    } else {
        qDebug().noquote() << "ImageProvider can not this path: " + path;
    }
    if (size)
        *size = image.isNull() ? QSize() : image.size();
    return image;
}

QSize TvwImageProvider::largePictureTarget() const
{
    const QSize area = m_screenSizes->availableArea();
    return area.isEmpty() ? LargestScreen : area;
}

QImage TvwImageProvider::svgImage(const QString& path, QSize* size,
                                  const QSize& requestedSize) const
{
    const QSize target = requestedSize.isValid() ? requestedSize : m_screenSizes->availableArea();
    QImage image(target, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    if (!image.isNull()) {
        QSvgRenderer renderer(path);
        if (renderer.isValid() && renderer.defaultSize().isValid()) {
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
            painter.end();
            if (size)
                *size = image.size();
            return image;
        }
    }
    if (size)
        *size = QSize();
    return {};
}

} // namespace Tvwa
