/*
 * Builds a shader transition item for one preview run from the global configuration, hangs it
 * under the samples' parent and deletes it when the run ends. startPreviewTransition picks the
 * incoming sample by z order and puts it over the outgoing one. It connects the item's started,
 * finished and stopped signals so the preview button is disabled while the run lasts and enabled
 * afterwards. The items and the button are held in QPointers, so one destroyed between runs reads
 * as null instead of dangling.
 */
#include "TvwTransitionPreview.h"

#include "TvwConfig.h"
#include "TvwFragShaderTransition.h"

#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace Tvwa {

namespace {

QString qmlIdOf(QQuickItem* item)
{
    // Empty when the item has no QML context or no id in it.
    QQmlContext* context = qmlContext(item);
    return context ? context->nameForObject(item) : QString();
}

// Only type, directions, duration, colour and angle come from the configuration; every other
// property keeps the default of a fresh TvwTransition.
TvwTransition configuredTransition(const TvwConfig& config)
{
    TvwTransition transition;
    transition.setTypeNumber(config.transTypeNumber());
    transition.setDirections(config.transDirections());
    transition.setDuration(config.transDuration());
    transition.setColor(config.transColor());
    transition.setAngle(config.transAngle());
    return transition;
}

} // namespace

TvwTransitionPreview::TvwTransitionPreview(QObject* parent)
    : QObject(parent)
{}

TvwTransitionPreview::~TvwTransitionPreview() = default;

void TvwTransitionPreview::startPreviewTransition(QQuickItem* itemA, QQuickItem* itemB)
{
    startPreviewTransition(itemA, itemB, nullptr);
}

void TvwTransitionPreview::startPreviewTransition(QQuickItem* itemA, QQuickItem* itemB,
                                                  QQuickItem* previewButton)
{
    const TvwConfig* config = TvwConfig::global();
    QQuickItem* parentItem = itemA ? itemA->parentItem() : nullptr;
    // Nothing is recorded when a check fails, so the previous run's items and button stay in
    // place.
    if (!itemB || !config || !parentItem)
        return;

    m_previewButton = previewButton;
    // Equal z makes aComesIn false, so itemB comes in. The items and button are recorded before
    // the type check, so getItemFromRootContentByName can search their parent even when nothing is
    // drawn.
    const bool aComesIn = itemA->z() < itemB->z();
    m_incomingItem = aComesIn ? itemA : itemB;
    m_outgoingItem = aComesIn ? itemB : itemA;

    const TvwTransition transition = configuredTransition(*config);
    if (!TvwTransition::isDrawn(transition.typeNumber()))
        return;

    // The unique_ptr owns the item until creation succeeds, so the early return below deletes it.
    auto item = std::make_unique<TvwFragShaderTransition>();
    item->setScreenNumber(0);
    item->setEngine(qmlEngine(parentItem));
    item->setTransition(transition);
    item->setParentItem(parentItem);
    item->setMasterItem(m_incomingItem);
    item->setMasterItemName(qmlIdOf(m_incomingItem));
    item->setSlaveItem(m_outgoingItem);
    if (!item->createItem()) {
        qWarning() << "Transition preview not started: the transition view was not created";
        return;
    }

    // The z values are changed only after creation succeeded, so a failed preview leaves the
    // samples' stacking as it was.
    m_outgoingItem->setZ(6);
    m_incomingItem->setZ(7);
    // From here the finished or stopped handler owns the item and disposes of it. When start fails
    // it is deleted at once, which also drops the three connections made to it.
    TvwAbstractTransitionItem* running = item.release();
    connect(running, &TvwAbstractTransitionItem::started, this,
            [this] { setButtonEnabled(false); });
    connect(running, &TvwAbstractTransitionItem::finished, this,
            &TvwTransitionPreview::onPreviewTransitionFinished);
    // Nothing starts a stopped preview again: it goes like a finished one.
    connect(running, &TvwAbstractTransitionItem::stopped, this,
            &TvwTransitionPreview::onPreviewTransitionFinished);
    if (!running->start()) {
        qWarning() << "Transition preview not started: the transition view did not start";
        delete running;
    }
}

QQuickItem* TvwTransitionPreview::getItemFromRootContentByName(const QString& name) const
{
    QQuickItem* parentItem = m_incomingItem ? m_incomingItem->parentItem() : nullptr;
    if (!parentItem)
        return nullptr;
    // The children are searched twice, so an objectName match anywhere wins over an earlier child
    // that matches only by QML id.
    const QList<QQuickItem*> children = parentItem->childItems();
    for (QQuickItem* child : children) {
        if (child->objectName() == name)
            return child;
    }
    for (QQuickItem* child : children) {
        if (qmlIdOf(child) == name)
            return child;
    }
    return nullptr;
}

void TvwTransitionPreview::onTransitionStarted(const QString&, int)
{
    setButtonEnabled(false);
}

void TvwTransitionPreview::onTransitionStopped(const QString&, int)
{
    setButtonEnabled(true);
}

void TvwTransitionPreview::onPreviewTransitionFinished(TvwAbstractTransitionItem* transition)
{
    setButtonEnabled(true);
    // deleteLater rather than delete, because this slot runs inside the item's own signal.
    if (transition)
        transition->deleteLater();
}

void TvwTransitionPreview::setButtonEnabled(bool enabled)
{
    // Does nothing when no button was given or it has been destroyed.
    if (m_previewButton)
        m_previewButton->setEnabled(enabled);
}

} // namespace Tvwa
