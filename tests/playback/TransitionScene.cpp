/*
 * Loads the transition test window, waits for it to be exposed, and adds two-coloured views under
 * its "rootContent" item, which take the place of media views. prepareTransition wires a
 * transition item between two of those views the way the screen manager does, and grab returns the
 * window's pixels in one fixed format for comparison.
 */
#include "TransitionScene.h"

#include "TvwAbstractTransitionItem.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

TransitionScene::TransitionScene()
    : m_engine(std::make_unique<QQmlApplicationEngine>())
{
    m_engine->load(QUrl(QStringLiteral("qrc:/tests/TransitionScene.qml")));
    // The result of the wait is ignored; isReady reports whether the window was actually exposed.
    if (QQuickWindow* shown = window())
        std::ignore = QTest::qWaitForWindowExposed(shown);
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::isReady() const
{
    // False when the QML failed to load, the window is not exposed, or "rootContent" cannot be
    // found.
    return window() && window()->isExposed() && rootContent();
}

QQuickWindow* TransitionScene::window() const
{
    const QList<QObject*> roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

QQuickItem* TransitionScene::rootContent() const
{
    QQuickWindow* shown = window();
    return shown ? shown->findChild<QQuickItem*>(QStringLiteral("rootContent")) : nullptr;
}

QQuickItem* TransitionScene::addView(const QString& name, const QColor& first, const QColor& second,
                                     bool vertical)
{
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/tests/TwoToneView.qml")));
    auto* view = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("objectName"), name},
                                               {QStringLiteral("color"), first},
                                               {QStringLiteral("secondColor"), second},
                                               {QStringLiteral("vertical"), vertical}}));
    // Returns null when the component cannot be created; its errors are not reported.
    if (!view)
        return nullptr;
    // Keeps the QML engine's garbage collector from deleting a view that C++ code holds.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    // The QObject parent deletes the view along with rootContent, while the parent item places it
    // in the scene; both are needed.
    view->setParent(rootContent());
    view->setParentItem(rootContent());
    return view;
}

void TransitionScene::prepareTransition(Tvwa::TvwAbstractTransitionItem& transition,
                                        QQuickItem* outgoing, QQuickItem* incoming, int type,
                                        int directions) const
{
    Tvwa::TvwTransition settings;
    settings.setTypeNumber(type);
    settings.setDirections(directions);
    transition.setEngine(m_engine.get());
    // Always screen 1 and the head side, whatever the type.
    transition.setScreenNumber(1);
    transition.setSide(Tvwa::TvwDefs::TS_Head);
    transition.setParentItem(rootContent());
    // The incoming view is the master and the outgoing the slave; the master is also found by the
    // name given to addView.
    transition.setMasterItem(incoming);
    transition.setSlaveItem(outgoing);
    transition.setMasterItemName(incoming->objectName());
    transition.setTransition(settings);
}

QImage TransitionScene::grab() const
{
    // Needs a loaded window. Converting to RGB32 gives every grab the same pixel format for
    // comparison.
    return window()->grabWindow().convertToFormat(QImage::Format_RGB32);
}
