#pragma once

#include "TvwDefs.h"
#include "TvwMediaInfo.h"
#include "TvwReleasableItem.h"

#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QString>

class QQmlEngine;
class QQmlApplicationEngine;

namespace Tvwa {

class TvwAbstractTransitionItem;
class TvwConfig;

// The GUI-thread object that shows one content node: it builds the node's QML view under
// "rootContent", reports when the view's content can be shown, drives the view through start,
// pause and stop, and owns the transition that brings it in. The screen manager holds items
// in shared pointers; dropping the last one destroys the item, its view and its transitions.
class TvwAbstractMediaItem : public TvwReleasableItem
{
    Q_OBJECT

public:
    // The transition bits that extend TvwDefs::PlayingStates in state().
    enum TransitionState {
        HeadTransitionRunning = 0x80,
        TailTransitionRunning = 0x100,
        TransitionRunning = 0x200,
    };

    explicit TvwAbstractMediaItem(QObject* parent = nullptr);
    ~TvwAbstractMediaItem() override;

    [[nodiscard]] virtual QQuickItem* createVisualItem() = 0;
    // Unique while the item lives: "scr<screen>_cnt<index path>_<address>".
    [[nodiscard]] virtual QString itemName() const;

    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    [[nodiscard]] QQmlEngine* engine() const { return m_engine; }
    // The window configuration, TvwConfig::global().
    [[nodiscard]] TvwConfig* config() const { return m_config; }
    void setMediaInfo(const QSharedPointer<TvwMediaInfo>& mediaInfo) { m_mediaInfo = mediaInfo; }
    [[nodiscard]] QSharedPointer<TvwMediaInfo> mediaInfo() const override { return m_mediaInfo; }
    void setScreenIndex(int index) { m_screenIndex = index; }
    [[nodiscard]] int screenIndex() const { return m_screenIndex; }
    [[nodiscard]] int state() const override { return m_state; }
    [[nodiscard]] QString id() const { return m_id; }
    [[nodiscard]] bool hasError() const { return m_errorOccurred; }

    [[nodiscard]] bool isContentReady() const { return m_contentReady; }
    void setContentReady(bool ready);

    [[nodiscard]] QQuickItem* visualItem() const { return m_visualItem; }
    void setVisualItem(QQuickItem* item);
    [[nodiscard]] QQuickItem* visualParentItem() const;

    [[nodiscard]] TvwAbstractTransitionItem* headTransition() const;
    // The item owns the transitions it is given.
    void setHeadTransition(TvwAbstractTransitionItem* transition);
    void setTailTransition(TvwAbstractTransitionItem* transition);

    void setOpacity(double opacity);
    void setVisible(bool visible);
    void setZ(double z);

signals:
    void setupCompleted(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void started(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void paused(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void reachedToEnd(const QSharedPointer<Tvwa::TvwMediaInfo>& mediaInfo);
    void errorOccured(Tvwa::TvwAbstractMediaItem* item);
    void headTransitionFinished(Tvwa::TvwAbstractMediaItem* item);
    void aboutToDestroy(Tvwa::TvwAbstractMediaItem* item);
    void isContentReadyChanged(bool isReady);

public slots:
    virtual void setup();
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    void onTransitionStarted(Tvwa::TvwAbstractTransitionItem* transition);
    void onTransitionStopped(Tvwa::TvwAbstractTransitionItem* transition);
    void onErrorOccuredInItem(const QString& message);
    void onErrorOccuredInItem();
    void onContentRequested(const QString& id);

protected:
    // The steps every item takes through the playing states.
    void markStarting();
    void markPlaying();
    void markPausing();
    void markPaused();
    void markStopping();
    void markStopped();
    void setStateBits(int state) { m_state = state; }

    // The content area the views are created in; null without an application engine.
    [[nodiscard]] QQuickItem* rootContent() const;
    // Calls rootContent's create function with the item's name and binds the view to the item.
    [[nodiscard]] QQuickItem* createViewThrough(const char* createFunction);
    // Binds a view made earlier, for another item of the same kind, to this item.
    void adoptView(QQuickItem* view);
    // Lets go of the view without destroying it, for another item to adopt; returns it.
    QQuickItem* handOverVisualItem();
    // The head transition, started unless it already ran to its end.
    void startHeadTransition();
    void pauseHeadTransition();
    void stopHeadTransition();
    // The window's stretch and background colour on a view; false without a view or settings.
    bool applyStretchAndBackground(QQuickItem* view) const;
    // Invokes a function of the view; false without a view.
    bool invokeOnView(const char* function);
    // Removes the view from the scene and lets QML destroy it; concrete items call it from their
    // destructors, after they let go of what the view shows.
    void releaseVisualItem();

private:
    void onVisualItemParentChanged(QQuickItem* parent);
    void attachTransition(TvwAbstractTransitionItem* transition);

    QQmlEngine* m_engine = nullptr;
    QSharedPointer<TvwMediaInfo> m_mediaInfo;
    TvwConfig* m_config = nullptr;
    int m_state = 0;
    int m_screenIndex = 1;
    QPointer<QQuickItem> m_visualItem;
    QPointer<TvwAbstractTransitionItem> m_headTransition;
    QPointer<TvwAbstractTransitionItem> m_tailTransition;
    bool m_errorOccurred = false;
    bool m_contentReady = false;
    const QString m_id;
};

} // namespace Tvwa
