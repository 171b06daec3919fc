#include "TvwImageItem.h"

#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwImageUrl.h"

#include <QDebug>
#include <QQuickWindow>

namespace Tvwa {

namespace {

constexpr int ImageReady = 1;
// Drawn at this opacity a view changes no pixel: it adds less than half a step of 8-bit colour.
// The scene graph leaves out subtrees below 0.001 altogether.
constexpr qreal UnseenOpacity = 1.0 / 512;

// A view hidden by opacity 0 is left out of drawing, so its picture's texture would be uploaded
// only in the frame that first shows it, which makes that frame late for a large picture. Drawn
// unseen in one frame, the texture is uploaded now and stays.
void drawUnseenOnce(QQuickItem* view)
{
    QQuickWindow* const window = view->window();
    if (!window || !view->isVisible() || view->opacity() != 0)
        return;
    view->setOpacity(UnseenOpacity);
    // Once a synchronisation has taken the view in, the frame rendered from it draws the view;
    // hidden again from the next one on, unless it was shown meanwhile.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, view,
        [view] {
            if (view->opacity() == UnseenOpacity)
                view->setOpacity(0);
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace

TvwImageItem::TvwImageItem(QObject* parent)
    : TvwAbstractMediaItem(parent)
{
    if (TvwConfig* const configuration = config()) {
        connect(configuration, &TvwConfig::contentStretchChanged, this,
                [this] { applyValuesToVisualItem(); });
        connect(configuration, &TvwConfig::backgroundColorChanged, this,
                [this] { applyValuesToVisualItem(); });
    }
}

TvwImageItem::~TvwImageItem()
{
    releaseVisualItem();
}

QQuickItem* TvwImageItem::createVisualItem()
{
    QQuickItem* const view = createViewThrough("createImageItem");
    if (view) {
        setSource(view);
        applyValuesToVisualItem(view);
    }
    setVisualItem(view);
    return view;
}

QString TvwImageItem::sourceUrl(const QString& pathOrUrl, int) const
{
    return TvwImageUrl::forImage(pathOrUrl, mediaInfo() ? id() : QString());
}

void TvwImageItem::setSource(QQuickItem* item)
{
    const QSharedPointer<TvwMediaInfo> node = mediaInfo();
    const QString path = node ? node->path() : QString();
    item->setProperty("source", sourceUrl(path, node ? node->pageNumber() : 0));
}

void TvwImageItem::applyValuesToVisualItem(QQuickItem* item)
{
    QQuickItem* const view = item ? item : visualItem();
    TvwConfig* const configuration = config();
    if (!applyStretchAndBackground(view))
        return;
    const TvwMotionEffect effect(configuration->motionEffect());
    view->setProperty("animationType", int(effect.animationType()));
    view->setProperty("direction", int(effect.direction()));
    view->setProperty("resize", int(effect.resizeType()));
    view->setProperty("effectScaling", effect.scalingFactor());

    double duration = configuration->duration() / 1000.0;
    const QSharedPointer<TvwMediaInfo> node = mediaInfo();
    if (node && configuration->extractingDurationEmbeddedInName()) {
        const int fromName = TvwCommon::durationFromFileName(node->path());
        if (fromName > 0)
            duration = fromName / 1000.0;
    }
    view->setProperty("durationSec", duration);
}

void TvwImageItem::start()
{
    markStarting();
    startHeadTransition();
    invokeOnView("start");
    markPlaying();
}

void TvwImageItem::pause()
{
    markPausing();
    pauseHeadTransition();
    invokeOnView("pause");
    markPaused();
}

void TvwImageItem::stop()
{
    markStopping();
    stopHeadTransition();
    markStopped();
}

void TvwImageItem::onContentStatusChanged(int status)
{
    setContentReady(status == ImageReady);
}

void TvwImageItem::onPictureLoaded()
{
    if (QQuickItem* const view = visualItem())
        drawUnseenOnce(view);
}

void TvwImageItem::onLoadErrorOccurred()
{
    qDebug() << "TvwImageItem onLoadErrorOccurred() !!!!!!!!";
}

} // namespace Tvwa
