#pragma once

#include "TvwTransition.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class QQuickItem;

namespace Tvwa {

class TvwConfig;

// The native side of one transition between two media views: it keeps the transition's
// settings and the two views, builds the QML view that plays the transition, drives it and
// turns the view's reports into signals.
class TvwAbstractTransitionItem : public QObject
{
    Q_OBJECT

public:
    explicit TvwAbstractTransitionItem(QObject* parent = nullptr);
    ~TvwAbstractTransitionItem() override;

    // The view, or null when it could not be built; the creator then deletes this item. By
    // default the view is built from qmlText() with qmlBody() inside.
    virtual QObject* createItem();

    void setEngine(QQmlEngine* engine);
    // Below 1 for the settings preview.
    void setScreenNumber(int number);
    // Receives the measured animation time. Any object with an invokable
    // setAnimationDurationResult(double, double) will do.
    void setScreenManager(QObject* screenManager);
    void setSide(int side);
    // A view that exists already moves under the new parent at once.
    void setParentItem(QQuickItem* item);
    void setMasterItem(QQuickItem* item);
    void setSlaveItem(QQuickItem* item);
    void setMasterItemName(const QString& name);
    // The type Random resolves to a concrete type with its own random direction here.
    void setTransition(const TvwTransition& transition);

    void setItem(QObject* item);
    [[nodiscard]] QObject* item() const;
    // The view's "completed"; false without a view.
    [[nodiscard]] bool isCompleted() const;

    [[nodiscard]] const TvwTransition& transition() const { return m_transition; }

    // "scr<screen>_trans_<address in hex>": the view's objectName and QML id.
    [[nodiscard]] QString transitionId() const;
    // The context name of the object that hosts the text-built views' callbacks.
    [[nodiscard]] QString hostName() const;
    [[nodiscard]] QString mainName() const;
    [[nodiscard]] QString managerName() const;

signals:
    void started(Tvwa::TvwAbstractTransitionItem* transition);
    void paused(Tvwa::TvwAbstractTransitionItem* transition);
    void stopped(Tvwa::TvwAbstractTransitionItem* transition);
    void finished(Tvwa::TvwAbstractTransitionItem* transition);
    void itemChanged(QQuickItem* item);
    void startTransition();
    void pauseTransition();
    void stopTransition();

public slots:
    virtual bool loadEffect();
    // Each false when there is no view or the call failed. start resumes a paused view.
    virtual bool start();
    virtual bool pause();
    virtual bool stop();
    virtual void onTransitionStarted();
    virtual void onTransitionPaused();
    virtual void onTransitionStopped();

protected slots:
    void onItemDestoryed(QObject* object);

protected:
    virtual void initialize();
    virtual QString qmlText() const;
    virtual QString qmlBody() const = 0;

    [[nodiscard]] QQmlEngine* engine() const;
    [[nodiscard]] QQuickItem* masterItem() const;
    [[nodiscard]] QQuickItem* slaveItem() const;
    [[nodiscard]] int side() const { return m_side; }
    [[nodiscard]] QObject* screenManager() const { return m_screenManager; }
    [[nodiscard]] bool hasConfiguration() const { return !m_configuration.isNull(); }
    // The window's common duration while the transition uses the common settings.
    [[nodiscard]] int duration() const;

    // The one direction the transition draws: its directions value when that is exactly one
    // bit its type accepts, else the lowest accepted bit it holds, else the type's default.
    // The stored directions value is left as it is.
    [[nodiscard]] int drawnDirection() const;

    bool invokeOnItem(const char* function);

    // The body of the text-built kinds: one animator of the incoming view's property from
    // `from` to `to` over duration(). After a pause it goes on from where it stood, over the
    // part of the duration that remainingFraction (a QML expression) says is left.
    [[nodiscard]] QString animatorBody(const QString& animatorType, const QString& property,
                                       const QString& from, const QString& to,
                                       const QString& remainingFraction) const;

private:
    void registerContext();

    TvwTransition m_transition;
    QPointer<QQmlEngine> m_engine;
    QPointer<TvwConfig> m_configuration;
    int m_screenNumber = 1;
    QString m_masterItemName;
    QPointer<QQuickItem> m_slaveItem;
    QPointer<QQuickItem> m_masterItem;
    QPointer<QObject> m_item;
    QPointer<QQuickItem> m_parentItem;
    int m_side = TvwDefs::TS_Head;
    QPointer<QObject> m_screenManager;
};

} // namespace Tvwa
