#pragma once

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QSharedPointer>
#include <QSize>
#include <QString>

namespace Tvwc {

// The cached images of one page of a file, one per requested size. Not locked: the
// content cache guards every page it holds.
class TvContentPage
{
public:
    struct ImageInfo
    {
        QSharedPointer<QImage> image;
        QDateTime usedTime;
    };

    struct Oldest
    {
        QDateTime usedTime;
        QString sizeKey;
        bool found = false;
    };

    // Refreshes the image's used time; null when there is none for the size.
    [[nodiscard]] QSharedPointer<QImage> image(const QSize& size);
    [[nodiscard]] bool hasImage(const QSize& size) const;
    // Returns the bytes of the image it replaced, 0 when there was none.
    qsizetype setImage(const QSharedPointer<QImage>& image, const QSize& size);
    QSharedPointer<QImage> takeImage(const QSize& size);
    [[nodiscard]] Oldest oldest() const;
    [[nodiscard]] int imageCount() const { return int(m_images.size()); }
    [[nodiscard]] qsizetype totalBytes() const;

private:
    QMap<QString, ImageInfo> m_images;
};

} // namespace Tvwc
