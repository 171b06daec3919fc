#pragma once

#include <QQuickImageProvider>

#include <atomic>
#include <memory>

namespace Tvwa {

class TvwScreenSizes;

// Pictures of still-image items: raster files read whole and turned upright by their
// EXIF orientation, SVG files rendered at the requested size. A raster too large to decode
// whole is decoded at the size that covers the screens. Every request is reported
// through imageRequested with the item id of its URL, whatever its outcome.
class TvwImageProvider : public QQuickImageProvider
{
    Q_OBJECT

public:
    struct ImageId
    {
        QString path;
        bool isResource = false;
        // No content at all: the blank item, which gets a transparent picture.
        bool isBlank = false;
        QString mediaItemId;
    };

    // Create on the GUI thread: the screen sizes are followed there.
    TvwImageProvider();
    ~TvwImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // path: a resource path (":/images/a.svg"), else the local path of a file URL, else
    // empty (a URL of any other kind).
    [[nodiscard]] static ImageId parseImageId(const QString& id);

public slots:
    void setCorrectingImageOrientationWithExif(bool newCorrectingImageOrientationWithExif);

signals:
    void imageRequested(const QString& id);

private:
    [[nodiscard]] QImage rasterImage(const QString& path, QSize* size) const;
    // Where large pictures are decoded to: the screens' area.
    [[nodiscard]] QSize largePictureTarget() const;
    [[nodiscard]] QImage svgImage(const QString& path, QSize* size,
                                  const QSize& requestedSize) const;

    std::unique_ptr<TvwScreenSizes> m_screenSizes;
    // Written on the GUI thread, read on the loading threads.
    std::atomic<bool> m_correctingImageOrientationWithExif = true;
};

} // namespace Tvwa
