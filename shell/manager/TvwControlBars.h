#pragma once

#include "TvwConfig.h"
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QEvent;
class QMouseEvent;
class QQmlEngine;
class QWindow;

namespace Tvwa {

class TvwCursorHider;
class TvwWindowGeometry;

// The frameless window's pointer input: dragging a bar moves the window, dragging a lower
// corner resizes it, any other press shows the control bars, which hide again after the
// last release; the cursor follows the bars when the settings hide it.
class TvwControlBars : public QObject
{
    Q_OBJECT

public:
    // What the current left-button press does to the window.
    enum Mode {
        NoPress = 0,
        ShowBars = 1,
        MoveByTopBar = 2,
        MoveByBottomBar = 4,
        BottomEdge = 0x40,
        LeftEdge = 0x80,
        RightEdge = 0x100,
        ResizeBottomRight = BottomEdge | RightEdge,
        ResizeBottomLeft = BottomEdge | LeftEdge,
    };

    TvwControlBars(QQmlEngine* engine, TvwCursorHider* cursor, TvwWindowGeometry* geometry,
                   QObject* parent = nullptr);

    void setConfig(TvwConfig* config);
    // Arms the periodic hiding as the settings ask; from now on it follows them.
    void startPeriodicHiding();
    void stopTimers();

    // An event of the root window; true when it is consumed.
    bool filterWindowEvent(QWindow* window, QEvent* event);

    void showBars();
    void hideBars();
    [[nodiscard]] int mode() const { return m_mode; }

signals:
    void showHideTopBottomBar(bool visiblity);

private:
    bool onPress(QWindow* window, const QMouseEvent* event);
    void onRelease(QWindow* window, const QMouseEvent* event);
    // Moves or resizes the window as the current press asks, the pointer at cursor (logical).
    void followPointer(QWindow* window, const QPoint& cursor);
    void onMove(QWindow* window, const QPoint& cursor);
    void followPeriodicHiding(bool enabled);
    void correctWindowPosAfterNormalized();
    [[nodiscard]] bool hits(const QString& handleName, const QPointF& position) const;
    // Whether the cursor (logical) lies on a task bar found when the drag began.
    [[nodiscard]] bool isOverPanel(const QPoint& cursor) const;
    [[nodiscard]] bool hidesCursor() const;

    QQmlEngine* const m_engine;
    TvwCursorHider* const m_cursor;
    TvwWindowGeometry* const m_geometry;
    QPointer<TvwConfig> m_config;
    int m_mode = NoPress;
    QPoint m_pressOffset;
    QPoint m_pressCursorPos;
    QRect m_pressWindowRect;
    QList<QRect> m_panelRects;
    Qt::KeyboardModifiers m_keyModifiers;
    QTimer m_hideTimer;
    QTimer m_periodicHideTimer;
    bool m_periodicHidingArmed = false;
};

} // namespace Tvwa
