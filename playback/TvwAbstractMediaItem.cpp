/*
 * Implements what every media item shares. The item takes an id from TvwMediaItemIdManager when
 * built and releases it when destroyed. It keeps the state bits that the mark steps and the
 * transition handlers set, and parents its head and tail transitions beside its view. The QML view
 * is created through rootContent or adopted from another item, driven with invokeOnView, and
 * hidden and unparented before QML deletes it later. onContentRequested marks the content ready
 * when a report carries this item's id.
 */
#include "TvwAbstractMediaItem.h"

#include "TvwAbstractTransitionItem.h"
#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwConstants.h"
#include "TvwMediaItemIdManager.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlEngine>

namespace Tvwa {

TvwAbstractMediaItem::TvwAbstractMediaItem(QObject* parent)
    : TvwReleasableItem(parent)
    , m_config(TvwConfig::global())
    , m_id(TvwMediaItemIdManager::createId(this))
{}

TvwAbstractMediaItem::~TvwAbstractMediaItem()
{
    // Emitted first, while the view, transitions and id are all still in place.
    emit aboutToDestroy(this);
    for (TvwAbstractTransitionItem* transition :
         {m_headTransition.data(), m_tailTransition.data()}) {
        if (!transition)
            continue;
        // A transition is unparented before it is deleted. The QPointer skips one that is already
        // gone.
        transition->setParentItem(nullptr);
        delete transition;
    }
    // When a concrete item's destructor has already released the view, this call finds none and
    // returns.
    releaseVisualItem();
    if (!m_id.isEmpty())
        TvwMediaItemIdManager::releaseId(m_id);
}

QString TvwAbstractMediaItem::itemName() const
{
    const QString indexPath = m_mediaInfo ? m_mediaInfo->indexPath() : QString();
    // The address in hex keeps the name unique. Screen 1 with index path "0/2" gives
    // "scr1_cnt0/2_" followed by the hex address.
    return QStringLiteral("scr%1_cnt%2_%3")
        .arg(m_screenIndex)
        .arg(indexPath)
        .arg(quintptr(this), 0, 16);
}

void TvwAbstractMediaItem::setContentReady(bool ready)
{
    // Emits only on an actual change, so repeated reports of readiness signal once.
    if (m_contentReady == ready)
        return;
    m_contentReady = ready;
    emit isContentReadyChanged(ready);
}

void TvwAbstractMediaItem::setVisualItem(QQuickItem* item)
{
    if (m_visualItem == item)
        return;
    // Drops every connection from the old view to this item, not just parentChanged.
    if (m_visualItem)
        disconnect(m_visualItem, nullptr, this, nullptr);
    m_visualItem = item;
    if (item)
        connect(item, &QQuickItem::parentChanged, this,
                &TvwAbstractMediaItem::onVisualItemParentChanged);
}

QQuickItem* TvwAbstractMediaItem::visualParentItem() const
{
    return m_visualItem ? m_visualItem->parentItem() : nullptr;
}

void TvwAbstractMediaItem::onVisualItemParentChanged(QQuickItem* parent)
{
    // Only the head transition follows the view to its new parent.
    if (m_headTransition)
        m_headTransition->setParentItem(parent);
}

void TvwAbstractMediaItem::setOpacity(double opacity)
{
    if (m_visualItem)
        m_visualItem->setOpacity(opacity);
}

void TvwAbstractMediaItem::setVisible(bool visible)
{
    if (m_visualItem)
        m_visualItem->setVisible(visible);
}

void TvwAbstractMediaItem::setZ(double z)
{
    if (m_visualItem)
        m_visualItem->setZ(z);
}

// Transitions

TvwAbstractTransitionItem* TvwAbstractMediaItem::headTransition() const
{
    return m_headTransition;
}

void TvwAbstractMediaItem::setHeadTransition(TvwAbstractTransitionItem* transition)
{
    m_headTransition = transition;
    attachTransition(transition);
}

void TvwAbstractMediaItem::setTailTransition(TvwAbstractTransitionItem* transition)
{
    m_tailTransition = transition;
    attachTransition(transition);
}

void TvwAbstractMediaItem::attachTransition(TvwAbstractTransitionItem* transition)
{
    if (!transition)
        return;
    // Parented next to the view. Without a view, the transition keeps its current parent.
    if (m_visualItem)
        transition->setParentItem(m_visualItem->parentItem());
    connect(transition, &TvwAbstractTransitionItem::started, this,
            &TvwAbstractMediaItem::onTransitionStarted);
    connect(transition, &TvwAbstractTransitionItem::stopped, this,
            &TvwAbstractMediaItem::onTransitionStopped);
    connect(transition, &TvwAbstractTransitionItem::finished, this,
            [this] { emit headTransitionFinished(this); });
}

void TvwAbstractMediaItem::onTransitionStarted(TvwAbstractTransitionItem* transition)
{
    if (!transition)
        return;
    // Starting one transition clears the other's running bit and sets TransitionRunning.
    if (transition == m_headTransition)
        m_state = (m_state & ~TailTransitionRunning) | HeadTransitionRunning | TransitionRunning;
    else if (transition == m_tailTransition)
        m_state = (m_state & ~HeadTransitionRunning) | TailTransitionRunning | TransitionRunning;
}

void TvwAbstractMediaItem::onTransitionStopped(TvwAbstractTransitionItem* transition)
{
    if (transition && transition == m_headTransition)
        m_state &= ~HeadTransitionRunning;
    else if (transition && transition == m_tailTransition)
        m_state &= ~TailTransitionRunning;
    // TransitionRunning is cleared only when neither transition is running.
    if (!(m_state & (HeadTransitionRunning | TailTransitionRunning)))
        m_state &= ~TransitionRunning;
    if (transition && transition == m_headTransition && transition->isCompleted())
        emit headTransitionFinished(this);
}

void TvwAbstractMediaItem::startHeadTransition()
{
    // A head transition that already ran to its end is not started again.
    if (m_headTransition && !m_headTransition->isCompleted())
        m_headTransition->start();
}

void TvwAbstractMediaItem::pauseHeadTransition()
{
    if (m_headTransition)
        m_headTransition->pause();
}

void TvwAbstractMediaItem::stopHeadTransition()
{
    if (m_headTransition)
        m_headTransition->stop();
}

// States

void TvwAbstractMediaItem::setup()
{
    // Replaces every bit, the transition bits included, with PS_Ready.
    m_state = TvwDefs::PS_Ready;
    emit setupCompleted(m_mediaInfo);
}

void TvwAbstractMediaItem::markStarting()
{
    // A paused item keeps PS_Playing while it starts again. Otherwise PS_Playing is cleared until
    // markPlaying.
    m_state |= TvwDefs::PS_Starting;
    if (!(m_state & TvwDefs::PS_Paused))
        m_state &= ~TvwDefs::PS_Playing;
}

void TvwAbstractMediaItem::markPlaying()
{
    m_state = (m_state & ~TvwDefs::PS_Starting) | TvwDefs::PS_Playing;
    emit started(m_mediaInfo);
}

void TvwAbstractMediaItem::markPausing()
{
    // Pausing replaces any earlier PS_Paused.
    m_state = (m_state & ~TvwDefs::PS_Paused) | TvwDefs::PS_Pausing;
}

void TvwAbstractMediaItem::markPaused()
{
    m_state = (m_state & ~TvwDefs::PS_Pausing) | TvwDefs::PS_Paused;
    emit paused(m_mediaInfo);
}

void TvwAbstractMediaItem::markStopping()
{
    // Stopping and stopped replace every bit, including the transition bits.
    m_state = TvwDefs::PS_Stopping;
}

void TvwAbstractMediaItem::markStopped()
{
    m_state = TvwDefs::PS_Stopped;
    emit stopped(m_mediaInfo);
}

// Errors and readiness

void TvwAbstractMediaItem::onErrorOccuredInItem(const QString& message)
{
    qDebug() << "Error Occured In Media Item:" << this << message;
    m_errorOccurred = true;
    emit errorOccured(this);
}

void TvwAbstractMediaItem::onErrorOccuredInItem()
{
    onErrorOccuredInItem(QString());
}

void TvwAbstractMediaItem::onContentRequested(const QString& id)
{
    // Reports arrive for other items too; only this item's id counts.
    if (id != m_id)
        return;
    qDebug() << "Content Loaded:" << id
             << "uri=" << (m_mediaInfo ? m_mediaInfo->path() : QString());
    setContentReady(true);
}

// The view

QQuickItem* TvwAbstractMediaItem::rootContent() const
{
    return TvwCommon::findQuickItem(qobject_cast<QQmlApplicationEngine*>(m_engine),
                                    RootContentName);
}

QQuickItem* TvwAbstractMediaItem::createViewThrough(const char* createFunction)
{
    QQuickItem* const root = rootContent();
    if (!root)
        return nullptr;
    QVariant result;
    // When the call fails or returns no item, result holds no QQuickItem, view is null and nothing
    // is adopted.
    QMetaObject::invokeMethod(root, createFunction, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, itemName()));
    auto* const view = qobject_cast<QQuickItem*>(result.value<QObject*>());
    if (view)
        adoptView(view);
    return view;
}

void TvwAbstractMediaItem::adoptView(QQuickItem* view)
{
    // Keeps QML's garbage collector from deleting this item once the view refers to it through
    // itemObject.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    view->setObjectName(itemName());
    view->setProperty("itemObject", QVariant::fromValue<QObject*>(this));
}

QQuickItem* TvwAbstractMediaItem::handOverVisualItem()
{
    QQuickItem* const view = m_visualItem;
    if (!view)
        return nullptr;
    setVisualItem(nullptr);
    // Clearing itemObject stops the view from pointing back at this item.
    view->setProperty("itemObject", QVariant());
    return view;
}

bool TvwAbstractMediaItem::applyStretchAndBackground(QQuickItem* view) const
{
    if (!view || !m_config)
        return false;
    view->setProperty("fillMode", m_config->contentStretch());
    view->setProperty("color", m_config->backgroundColor());
    return true;
}

bool TvwAbstractMediaItem::invokeOnView(const char* function)
{
    // False when there is no view or when the view has no such function.
    return m_visualItem && QMetaObject::invokeMethod(m_visualItem, function);
}

void TvwAbstractMediaItem::releaseVisualItem()
{
    QQuickItem* const view = handOverVisualItem();
    if (!view)
        return;
    // The view may be inside one of its own handlers that called into this item: it goes once
    // control is back in the event loop, out of sight until then.
    view->setVisible(false);
    // Unparenting takes the view out of the scene at once; it is deleted later.
    view->setParentItem(nullptr);
    view->deleteLater();
}

} // namespace Tvwa
