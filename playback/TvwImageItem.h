#pragma once

#include "TvwAbstractMediaItem.h"

namespace Tvwa {

// A still image, shown by the image view through the motion-effect image; its picture comes
// from the image provider, which reports it with the item's id once it is made.
class TvwImageItem : public TvwAbstractMediaItem
{
    Q_OBJECT

public:
    explicit TvwImageItem(QObject* parent = nullptr);
    ~TvwImageItem() override;

    QQuickItem* createVisualItem() override;
    // The image-provider URL of a content path or URL.
    [[nodiscard]] virtual QString sourceUrl(const QString& pathOrUrl, int page) const;

public slots:
    void start() override;
    void pause() override;
    void stop() override;
    void onContentStatusChanged(int status);
    // The view has its picture; a view still hidden gets it uploaded for drawing before it shows.
    void onPictureLoaded();
    void onLoadErrorOccurred();

protected slots:
    void applyValuesToVisualItem(QQuickItem* item = nullptr);

private:
    void setSource(QQuickItem* item);
};

} // namespace Tvwa
