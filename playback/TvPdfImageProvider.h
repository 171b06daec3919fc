#pragma once

#include <QColor>
#include <QMutex>
#include <QQuickImageProvider>

#include <memory>

class QUrl;

namespace Tvwa {
class TvwScreenSizes;
}

namespace Tvwc {

// Pictures of PDF pages: the page rendered to fit the screen under the player's window,
// flattened onto a background colour. Records each file's page count in TvPdfCache and
// reports every request through imageRequested with the item id of its URL.
class TvPdfImageProvider : public QQuickImageProvider
{
    Q_OBJECT

public:
    struct ImageId
    {
        int page = 0;
        QColor colour = Qt::white;
        QString mediaItemId;
    };

    // Create on the GUI thread: the screen sizes are followed there.
    explicit TvPdfImageProvider(ImageType type = QQmlImageProviderBase::Image, Flags flags = {});
    ~TvPdfImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    [[nodiscard]] static ImageId parseImageId(const QUrl& url);
    // Page count of a PDF file (a local path or a file URL), answered from the cache while
    // the file is unchanged; 0 when it cannot be read.
    [[nodiscard]] static int pageCount(const QString& pathOrUrl);

signals:
    void imageRequested(const QString& id);

public slots:
    void setBaseSize(const QSize& size);
    void setBaseSize(const QSize& size, bool changeIfLarger);

private:
    [[nodiscard]] QSize renderTargetSize() const;

    std::unique_ptr<Tvwa::TvwScreenSizes> m_screenSizes;
    mutable QMutex m_baseSizeMutex;
    // Render target while there is no player window.
    QSize m_baseSize{1920, 1080};
};

} // namespace Tvwc
