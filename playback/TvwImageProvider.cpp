#include "TvwImageProvider.h"

#include "TvwConstants.h"
#include "TvwImageUrl.h"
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

} // namespace

TvwImageProvider::TvwImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
    , m_screenSizes(std::make_unique<TvwScreenSizes>())
{}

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
        reader.setAutoTransform(m_correctingImageOrientationWithExif);
        image = reader.read();
    } else {
        qDebug().noquote() << "ImageProvider can not this path: " + path;
    }
    if (size)
        *size = image.isNull() ? QSize() : image.size();
    return image;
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
