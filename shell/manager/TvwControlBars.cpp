/*
 * Turns the root window's mouse and key events into window moves, lower-corner resizes and the
 * showing or hiding of the control bars. filterWindowEvent sends each event on: a press picks a
 * Mode from the QML handle under the pointer and records where the drag began, motions and the
 * release go through followPointer to onMove, and a release or double click starts the hide
 * countdown. The mode, press offset, starting rectangle and task-bar snapshot are shared by every
 * step until the release resets the mode to NoPress. When the settings ask for it, showing and
 * hiding the bars also shows and hides the cursor through the shared hider.
 */
#include "TvwControlBars.h"

#include "TvwCommon.h"
#include "TvwConfig.h"
#include "TvwCursorHider.h"
#include "TvwWindowGeometry.h"
#include "WinMonitorLayout.h"
#include "WinSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace Tvwa {

namespace {

// The bars hide this long after the last release or double click.
constexpr int HideAfterReleaseMs = 5000;
// Interval of the periodic hiding, which runs only once startPeriodicHiding has armed it and the
// setting is on.
constexpr int PeriodicHideMs = 10000;
// Where the cursor sits below a window edge after a drag turned a maximised window back.
constexpr int GripDistance = 16;

} // namespace

// The engine, cursor hider and geometry are only kept here; none is owned. Both timers end in
// hideBars, the periodic one through a queued call from the event loop.
TvwControlBars::TvwControlBars(QQmlEngine* engine, TvwCursorHider* cursor,
                               TvwWindowGeometry* geometry, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_cursor(cursor)
    , m_geometry(geometry)
{
    // A coarse timer may fire up to 5 % early; the bars stay the full time after a release.
    m_hideTimer.setTimerType(Qt::PreciseTimer);
    m_hideTimer.setInterval(HideAfterReleaseMs);
    // The timer repeats; hideBars stops it first, so one release yields one hide.
    connect(&m_hideTimer, &QTimer::timeout, this, &TvwControlBars::hideBars);
    m_periodicHideTimer.setInterval(PeriodicHideMs);
    connect(&m_periodicHideTimer, &QTimer::timeout, this, &TvwControlBars::hideBars,
            Qt::QueuedConnection);
}

void TvwControlBars::setConfig(TvwConfig* config)
{
    // Drops every connection from the previous config to this object, so two configs never drive
    // the cursor or the periodic timer at once.
    if (m_config)
        disconnect(m_config, nullptr, this, nullptr);
    m_config = config;
    // With no config nothing is followed, and hidesCursor answers false.
    if (!config)
        return;
    // Switching the setting off must not leave the cursor hidden until the bars next show.
    connect(config, &TvwConfig::hideCursorChanged, this, [this](bool hidden) {
        if (!hidden)
            m_cursor->show();
    });
    // Has effect only after startPeriodicHiding has armed it.
    connect(config, &TvwConfig::hideControlBarAtRegularIntervalsChanged, this,
            &TvwControlBars::followPeriodicHiding);
}

void TvwControlBars::startPeriodicHiding()
{
    // Once armed, each later change of the setting starts or stops the timer. Without a config
    // here the timer stays stopped until a config is set and the setting changes.
    m_periodicHidingArmed = true;
    if (m_config)
        followPeriodicHiding(m_config->hideControlBarAtRegularIntervals());
}

void TvwControlBars::followPeriodicHiding(bool enabled)
{
    // Setting changes that arrive before arming are ignored.
    if (!m_periodicHidingArmed)
        return;
    if (enabled)
        m_periodicHideTimer.start();
    else
        m_periodicHideTimer.stop();
}

// Called from the manager's destructor and from quitApp, so neither timer fires hideBars
// afterwards.
void TvwControlBars::stopTimers()
{
    m_hideTimer.stop();
    m_periodicHideTimer.stop();
}

// Returns true only for a press on a moving or resizing handle, so that press does not reach the
// scene; every other event passes on.
bool TvwControlBars::filterWindowEvent(QWindow* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return onPress(window, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        onRelease(window, static_cast<QMouseEvent*>(event));
        return false;
    // A double click ends any drag, so the countdown that follows can hide the bars.
    case QEvent::MouseButtonDblClick:
        m_mode = NoPress;
        m_hideTimer.start();
        return false;
    case QEvent::MouseMove:
        // Where the event was, not where the pointer is now: a motion handled late must not
        // carry the window to where the pointer went after the release.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton)
            followPointer(window, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    // The modifiers are remembered for showBars, which may require certain keys to be held.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_keyModifiers = static_cast<QKeyEvent*>(event)->modifiers();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        // Rectangle changes made while full screen are not passed to the geometry.
        if (window->windowState() != Qt::WindowFullScreen)
            m_geometry->onWindowRectChanged();
        return false;
    case QEvent::WindowStateChange:
        m_geometry->onWindowStateChangeEvent(
            static_cast<QWindowStateChangeEvent*>(event)->oldState());
        return false;
    default:
        return false;
    }
}

// The handles are tested in a fixed order, so where two overlap the top bar wins, then the bottom
// bar, then the right and left corners. Example: a press on the bottom-right handle gives
// ResizeBottomRight (0x140), stores the window rectangle and returns true.
bool TvwControlBars::onPress(QWindow* window, const QMouseEvent* event)
{
    const QPointF position = event->position();
    const QPoint cursor = event->globalPosition().toPoint();
    if (hits(QStringLiteral("topMovingHandle"), position))
        m_mode = MoveByTopBar;
    else if (hits(QStringLiteral("bottomMovingHandle"), position))
        m_mode = MoveByBottomBar;
    else if (hits(QStringLiteral("bottomRightResizingHandle"), position))
        m_mode = ResizeBottomRight;
    else if (hits(QStringLiteral("bottomLeftResizingHandle"), position))
        m_mode = ResizeBottomLeft;
    else
        m_mode = ShowBars;
    // A pinned window stays where it was pinned.
    if (m_config && m_config->windowPinning())
        m_mode = ShowBars;

    // The task-bar rectangles are read once per drag; isOverPanel tests each motion against this
    // snapshot.
    if (m_mode != ShowBars)
        m_panelRects = WinSystem::panelRects();
    if (m_mode == ShowBars) {
        // The press returns false and still reaches the scene; the bars are asked to show in a
        // later step.
        QTimer::singleShot(1, this, &TvwControlBars::showBars);
        return false;
    }
    m_pressCursorPos = cursor;
    // A move keeps the pointer's offset into the window; a resize keeps the whole starting
    // rectangle, from which each motion is measured anew.
    if (m_mode == MoveByTopBar || m_mode == MoveByBottomBar)
        m_pressOffset = cursor - window->position();
    else
        m_pressWindowRect = QRect(window->position(), window->size());
    return true;
}

void TvwControlBars::onRelease(QWindow* window, const QMouseEvent* event)
{
    // The last motion may be handled after the release or be merged into a later one: the
    // drag ends where the button came up. A press released where it began leaves a maximised
    // window as it is.
    const QPoint cursor = event->globalPosition().toPoint();
    // Only a left-button release that ends a real move or resize places the window once more.
    if (event->button() == Qt::LeftButton && m_mode != NoPress && m_mode != ShowBars &&
        cursor != m_pressCursorPos) {
        followPointer(window, cursor);
    }
    // Every release ends the press and restarts the five-second countdown.
    m_mode = NoPress;
    m_hideTimer.start();
}

void TvwControlBars::followPointer(QWindow* window, const QPoint& cursor)
{
    // Over a task bar the window stays put, so it is not dragged under the bar.
    if (!isOverPanel(cursor))
        onMove(window, cursor);
}

void TvwControlBars::onMove(QWindow* window, const QPoint& cursor)
{
    // The first motion of a maximised or full-screen window only restores it; the window is placed
    // under the pointer afterwards, in correctWindowPosAfterNormalized.
    if (m_mode == MoveByTopBar || m_mode == MoveByBottomBar) {
        if (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            window->setWindowState(Qt::WindowNoState);
            QTimer::singleShot(1, this, &TvwControlBars::correctWindowPosAfterNormalized);
        } else {
            window->setPosition(cursor - m_pressOffset);
        }
        return;
    }
    // Edges move by the pointer's travel since the press, measured from the starting rectangle, so
    // errors do not add up. Example: a rect at 100,100 sized 800x600 (bottom 699), a press at y
    // 690 and the pointer at y 640 give bottom 649 and height 550; a minimum height of 600 sets
    // the height back to 600.
    QRect rect = m_pressWindowRect;
    const QSize minimum = window->minimumSize();
    if (m_mode & BottomEdge) {
        rect.setBottom(cursor.y() - m_pressCursorPos.y() + m_pressWindowRect.bottom());
        if (rect.height() < minimum.height())
            rect.setHeight(minimum.height());
    }
    if (m_mode & RightEdge) {
        rect.setRight(cursor.x() - m_pressCursorPos.x() + m_pressWindowRect.right());
        if (rect.width() < minimum.width())
            rect.setWidth(minimum.width());
    }
    // Here the left edge is clamped, not the right, so the right edge stays put. Example: right
    // 899 with minimum width 200 gives left 700.
    if (m_mode & LeftEdge) {
        rect.setLeft(cursor.x() - m_pressCursorPos.x() + m_pressWindowRect.left());
        if (rect.width() < minimum.width())
            rect.setLeft(rect.right() - minimum.width() + 1);
    }
    // An unchanged rectangle is not applied again.
    if (rect == m_pressWindowRect)
        return;
    window->setPosition(rect.topLeft());
    window->resize(rect.size());
    window->setWindowState(Qt::WindowNoState);
}

// Runs 1 ms after the window was restored. It centres the window horizontally on the pointer and
// puts the grabbed bar GripDistance from it, then renews the press offset so later motions move
// from there. Example: pointer 500,300, width 800, top bar: position 100,284.
void TvwControlBars::correctWindowPosAfterNormalized()
{
    QWindow* window = TvwWindowGeometry::rootWindow();
    // If the window is not yet in its normal state, nothing is done.
    if (!window || window->windowState() != Qt::WindowNoState)
        return;
    const QPoint cursor = QCursor::pos();
    QPoint position(cursor.x() - window->width() / 2, window->y());
    if (m_mode == MoveByTopBar)
        position.setY(cursor.y() - GripDistance);
    else if (m_mode == MoveByBottomBar)
        position.setY(cursor.y() - window->height() + GripDistance);
    m_pressOffset = cursor - position;
    window->setPosition(position);
}

// The cursor's logical point is turned into the panels' coordinates with
// WinMonitorLayout::toPhysical, from its screen's geometry and device pixel ratio. An empty
// snapshot, or no screen at the point, counts as not over a panel.
bool TvwControlBars::isOverPanel(const QPoint& cursor) const
{
    if (m_panelRects.isEmpty())
        return false;
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        return false;
    const QPoint physical =
        WinMonitorLayout::toPhysical(QRect(cursor, QSize(1, 1)), screen->geometry(),
                                     screen->devicePixelRatio())
            .topLeft();
    return std::any_of(m_panelRects.cbegin(), m_panelRects.cend(),
                       [&physical](const QRect& panel) { return panel.contains(physical); });
}

// The handle's bounding rectangle is mapped into scene coordinates and compared with the press
// position. Without an application engine, or with a missing or hidden handle, nothing is hit.
bool TvwControlBars::hits(const QString& handleName, const QPointF& position) const
{
    auto* engine = qobject_cast<QQmlApplicationEngine*>(m_engine);
    const QQuickItem* handle = engine ? TvwCommon::findQuickItem(engine, handleName) : nullptr;
    if (!handle || !handle->isVisible())
        return false;
    return handle->mapRectToScene(handle->boundingRect()).contains(position);
}

void TvwControlBars::showBars()
{
    // Every required modifier must be held; extra ones are allowed. Example: with Ctrl and Shift
    // required and only Ctrl held, the masked value is Ctrl, not the required pair, so the bars
    // stay hidden.
    if (m_config && m_config->keysRequiredToShowControlBar()) {
        const Qt::KeyboardModifiers required = m_config->keysForToShowControlBar();
        if ((m_keyModifiers & required) != required)
            return;
    }
    emit showHideTopBottomBar(true);
    if (hidesCursor())
        QTimer::singleShot(1, this, [this] { m_cursor->show(); });
}

void TvwControlBars::hideBars()
{
    // Stops the repeating countdown, whichever timer called.
    m_hideTimer.stop();
    // During a drag the bars stay.
    if (m_mode == NoPress)
        emit showHideTopBottomBar(false);
    // The cursor hides even while a drag keeps the bars.
    if (hidesCursor())
        QTimer::singleShot(1, this, [this] { m_cursor->hide(); });
}

bool TvwControlBars::hidesCursor() const
{
    return m_config && m_config->hideCursor();
}

} // namespace Tvwa
