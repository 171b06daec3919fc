/*
 * Builds one QML view per transition from text templates, creates it through the QML engine and
 * turns what the view reports into this object's signals. The setters only store values.
 * createItem registers this object under managerName() in the engine's context, joins qmlText()
 * with the subclass's qmlBody(), creates the component and parents the view under the stored
 * parent item. start, pause, stop and loadEffect call QML functions of the same names. The view's
 * Connections call back onTransitionStarted and onTransitionStopped by context name.
 * onTransitionStopped reads the view's paused and finished flags to choose which signal to emit.
 */
#include "TvwAbstractTransitionItem.h"

#include "TvwCommon.h"
#include "TvwConfig.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>

namespace Tvwa {

namespace {

// %1 the transition id, %2 the side, %3 the host, %4 the master item name as a string literal,
// %5 the animator's id, %6 this item's context name. All are filled in one pass (QString::arg
// with several values), so a value holding "%1" is inserted as it stands.
const QString ViewText = QStringLiteral(R"(import QtQuick

Item {
    id: %1
    objectName: "%1"
    x: 0
    y: 0
    z: 10
    width: parent ? parent.width : 640
    height: parent ? parent.height : 480

    property string transitionId: "%1"
    property int transitionSide: %2
    property var targetVisualItem: %3.getItemFromRootContentByName(%4)
    property alias running: %5.running
    property alias completed: %5.completed
    property bool paused: false
    property bool finished: false

    function transitionStarted() { %3.onTransitionStarted(transitionId, transitionSide) }
    function transitionStopped() { %3.onTransitionStopped(transitionId, transitionSide) }
    function start() { if (paused) unpause(); else %5.start() }
    function pause() { paused = true; %5.stop() }
    function stop() { paused = false; %5.stop(); %5.complete() }
    function loadEffect() { targetVisualItem = %3.getItemFromRootContentByName(%4) }

    Connections {
        target: %5
        function onStarted() { %6.onTransitionStarted() }
        function onStopped() {
            %1.finished = %5.completed
            %6.onTransitionStopped()
        }
    }
}
)");

// Filled like ViewText: %1 the animator type, %2 its id, %3 the animated property, %4 and %5
// the start and end value, %6 the duration, %7 the fraction of it left after a pause.
const QString AnimatorText = QStringLiteral(R"(
    %1 {
        id: %2
        readonly property bool completed: target !== null && target.%3 === to
        target: targetVisualItem
        from: %4
        to: %5
        duration: %6
        onStarted: {
            target.visible = true
            transitionStarted()
        }
        onStopped: transitionStopped()
    }

    function unpause() {
        paused = false
        %2.duration = %6 * (%7)
        %2.from = targetVisualItem.%3
        %2.start()
    }
)");

// A JavaScript string literal of any text.
QString quotedForQml(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029))
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + u'"';
}

} // namespace

TvwAbstractTransitionItem::TvwAbstractTransitionItem(QObject* parent)
    : QObject(parent)
{
    // During construction this call reaches this class's own initialize, not an override.
    initialize();
}

TvwAbstractTransitionItem::~TvwAbstractTransitionItem()
{
    // The view is owned here (see the CppOwnership in createItem). If it is already gone, the
    // QPointer yields null and the delete does nothing.
    delete m_item.data();
}

void TvwAbstractTransitionItem::initialize()
{
    // A configuration set before keeps its place; otherwise the global one is used.
    if (!m_configuration)
        m_configuration = TvwConfig::global();
    // A finished view leaves the scene as well, which releases its layers (textures of the
    // view's size); the view itself stays to report its completion, and start puts it back.
    connect(this, &TvwAbstractTransitionItem::finished, this, [this] {
        // The cast gives null when there is no view or it is not a QQuickItem, and then nothing is
        // done.
        if (auto* view = qobject_cast<QQuickItem*>(m_item)) {
            view->setVisible(false);
            view->setParentItem(nullptr);
        }
    });
}

void TvwAbstractTransitionItem::setEngine(QQmlEngine* engine)
{
    m_engine = engine;
}

void TvwAbstractTransitionItem::setScreenNumber(int number)
{
    m_screenNumber = number;
}

void TvwAbstractTransitionItem::setScreenManager(QObject* screenManager)
{
    m_screenManager = screenManager;
}

void TvwAbstractTransitionItem::setSide(int side)
{
    m_side = side;
}

void TvwAbstractTransitionItem::setParentItem(QQuickItem* item)
{
    // The parent is kept so that a view created later, and every start, is placed under it.
    m_parentItem = item;
    if (auto* view = qobject_cast<QQuickItem*>(m_item))
        view->setParentItem(item);
}

void TvwAbstractTransitionItem::setMasterItem(QQuickItem* item)
{
    m_masterItem = item;
}

void TvwAbstractTransitionItem::setSlaveItem(QQuickItem* item)
{
    m_slaveItem = item;
}

void TvwAbstractTransitionItem::setMasterItemName(const QString& name)
{
    m_masterItemName = name;
}

void TvwAbstractTransitionItem::setTransition(const TvwTransition& transition)
{
    // Random is resolved once, at this call, and keeps the duration it was given.
    if (transition.typeNumber() == TvwDefs::TT_Random)
        m_transition = TvwTransition::random(transition.duration());
    else
        m_transition = transition;
}

void TvwAbstractTransitionItem::setItem(QObject* item)
{
    // Setting the same item again emits no itemChanged.
    if (m_item == item)
        return;
    m_item = item;
    auto* view = qobject_cast<QQuickItem*>(item);
    if (view)
        view->setParentItem(m_parentItem);
    // itemChanged carries null when the new item is not a QQuickItem.
    emit itemChanged(view);
}

QQmlEngine* TvwAbstractTransitionItem::engine() const
{
    return m_engine;
}

QQuickItem* TvwAbstractTransitionItem::masterItem() const
{
    return m_masterItem;
}

QQuickItem* TvwAbstractTransitionItem::slaveItem() const
{
    return m_slaveItem;
}

QObject* TvwAbstractTransitionItem::item() const
{
    return m_item;
}

bool TvwAbstractTransitionItem::isCompleted() const
{
    return m_item && m_item->property("completed").toBool();
}

QString TvwAbstractTransitionItem::transitionId() const
{
    // The address makes the id unique among live items. Example: screen 2 at address 0x1a2b gives
    // "scr2_trans_1a2b". The screen number is digits only, so the second arg still finds its %2.
    return QStringLiteral("scr%1_trans_%2")
        .arg(m_screenNumber)
        .arg(reinterpret_cast<quintptr>(this), 0, 16);
}

QString TvwAbstractTransitionItem::hostName() const
{
    return m_screenNumber < 1 ? QStringLiteral("configManager")
                              : TvwCommon::screenObjectName(m_screenNumber);
}

QString TvwAbstractTransitionItem::mainName() const
{
    return transitionId() + QStringLiteral("_main");
}

QString TvwAbstractTransitionItem::managerName() const
{
    return transitionId() + QStringLiteral("_manager");
}

int TvwAbstractTransitionItem::duration() const
{
    // The common duration is used only if a configuration exists; otherwise the transition's own
    // value is used.
    if (m_transition.usingCommonSettings() && m_configuration)
        return m_configuration->transDuration();
    return m_transition.duration();
}

int TvwAbstractTransitionItem::drawnDirection() const
{
    const TvwTransition::TypeInfo type = TvwTransition::typeInfo(m_transition.typeNumber());
    // Only the bits that the type accepts count.
    const int accepted = m_transition.directions() & type.directions;
    if (accepted == 0)
        return type.defaultDirection;
    // x & -x keeps the lowest set bit. Example: directions 0b110, all of which are accepted, gives
    // 0b010, which is 2.
    return accepted & -accepted;
}

bool TvwAbstractTransitionItem::loadEffect()
{
    return invokeOnItem("loadEffect");
}

void TvwAbstractTransitionItem::onTransitionStarted()
{
    emit started(this);
}

void TvwAbstractTransitionItem::onTransitionPaused()
{
    emit paused(this);
}

void TvwAbstractTransitionItem::onTransitionStopped()
{
    if (!m_item) {
        emit stopped(this);
        return;
    }
    // Paused is checked first because pausing also stops the animator, which runs the view's
    // onStopped. finished was set there from the animator's completed just before this call.
    if (m_item->property("paused").toBool())
        onTransitionPaused();
    else if (m_item->property("finished").toBool())
        emit finished(this);
    else
        emit stopped(this);
}

void TvwAbstractTransitionItem::onItemDestoryed(QObject* object)
{
    // A destroyed earlier view does not clear a newer one.
    if (object == m_item)
        m_item = nullptr;
}

QString TvwAbstractTransitionItem::qmlText() const
{
    // The master name goes in as a JavaScript string literal, because the QML passes it to
    // getItemFromRootContentByName. mainName() is the animator's id, and managerName() is this
    // object's context name.
    return ViewText.arg(transitionId(), QString::number(m_side), hostName(),
                        quotedForQml(m_masterItemName), mainName(), managerName());
}

QString TvwAbstractTransitionItem::animatorBody(const QString& animatorType,
                                                const QString& property, const QString& from,
                                                const QString& to,
                                                const QString& remainingFraction) const
{
    // mainName() becomes the animator's id, so the running and completed aliases in ViewText
    // resolve to it.
    return AnimatorText.arg(animatorType, mainName(), property, from, to,
                            QString::number(duration()), remainingFraction);
}

QObject* TvwAbstractTransitionItem::createItem()
{
    if (!m_engine)
        return nullptr;
    // Registration comes first so that the name the Connections call is known when the component
    // is created.
    registerContext();

    QString text = qmlText();
    // The body goes before the last closing brace, which is the root Item's, so the animator and
    // unpause become members of the root.
    text.insert(text.lastIndexOf(u'}'), qmlBody());
    QQmlComponent component(m_engine);
    component.setData(text.toUtf8(), QUrl());
    QObject* created = component.create();
    auto* view = qobject_cast<QQuickItem*>(created);
    // A created object that is not a QQuickItem is deleted and reported with the component's
    // errors.
    if (!view) {
        qWarning() << "Transition view not created:" << component.errorString();
        delete created;
        return nullptr;
    }
    // C++ ownership keeps the JavaScript collector from deleting the view; the destructor deletes
    // it.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    connect(view, &QObject::destroyed, this, &TvwAbstractTransitionItem::onItemDestoryed);
    // setItem parents the view under the stored parent item.
    setItem(view);
    return view;
}

void TvwAbstractTransitionItem::registerContext()
{
    // The context registration happens only for a QQmlApplicationEngine.
    if (qobject_cast<QQmlApplicationEngine*>(m_engine))
        TvwCommon::setContextProperty(m_engine, this, managerName());
}

bool TvwAbstractTransitionItem::start()
{
    auto* view = qobject_cast<QQuickItem*>(m_item);
    if (!view)
        return false;
    // The finished handler unparents and hides the view, so every start puts it back first.
    view->setParentItem(m_parentItem);
    view->setVisible(true);
    return invokeOnItem(view->property("paused").toBool() ? "unpause" : "start");
}

bool TvwAbstractTransitionItem::pause()
{
    return invokeOnItem("pause");
}

bool TvwAbstractTransitionItem::stop()
{
    return invokeOnItem("stop");
}

bool TvwAbstractTransitionItem::invokeOnItem(const char* function)
{
    // False when there is no view or when invokeMethod fails, for example because the view has no
    // function of that name.
    return m_item && QMetaObject::invokeMethod(m_item, function);
}

} // namespace Tvwa
