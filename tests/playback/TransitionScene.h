#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

namespace Tvwa {
class TvwAbstractTransitionItem;
}

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// The test scene of the transition tests: a 160x120 window whose content area "rootContent"
// creates shader transition views, and stand-ins for media views in two colours.
class TransitionScene
{
public:
    TransitionScene();
    ~TransitionScene();

    [[nodiscard]] bool isReady() const;
    [[nodiscard]] QQmlApplicationEngine* engine() const { return m_engine.get(); }
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] QQuickItem* rootContent() const;

    // A view under rootContent; its first half (left, or top when vertical) in first, the
    // other in second. Deleted with the scene or by the caller.
    QQuickItem* addView(const QString& name, const QColor& first, const QColor& second,
                        bool vertical = false);

    // Sets a transition item up as the screen manager does, from the outgoing to the incoming
    // view, with a setting of the type and directions.
    void prepareTransition(Tvwa::TvwAbstractTransitionItem& transition, QQuickItem* outgoing,
                           QQuickItem* incoming, int type, int directions) const;

    [[nodiscard]] QImage grab() const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
