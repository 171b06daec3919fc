#pragma once

#include "TvwConfig.h"
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWindow;

namespace Tvwa {

// Keeps the player window's rectangle and state in step with the configuration: restores
// them at start, saves them half a second after they settle, applies requests from the
// configuration and from other processes, moves the window between monitors and puts a
// pinned window back on its monitor.
class TvwWindowGeometry : public QObject
{
    Q_OBJECT

public:
    explicit TvwWindowGeometry(QObject* parent = nullptr);

    // The first of the application's windows named "rootWindow", or null.
    [[nodiscard]] static QWindow* rootWindow();

    void setConfig(TvwConfig* config);
    // Takes the configuration's rectangle and state as the last ones seen, and from now on
    // follows the window's moves and state changes.
    void rememberConfiguredGeometry();
    // Ends the following: what the window does while the process quits is not saved.
    void stopFollowing();

    [[nodiscard]] Qt::WindowState windowState() const;
    void setWindowState(Qt::WindowState state);
    [[nodiscard]] Qt::WindowStates windowStates() const;
    void setWindowStates(Qt::WindowStates states);
    // A peer's request: the window takes the states, and the configuration the state kept, saved
    // even before the window is followed.
    void requestWindowStates(Qt::WindowStates states);
    void toggleWindowState();
    [[nodiscard]] bool isWindowFullScreen() const;
    [[nodiscard]] bool isFitFullScreenWindowMonitor() const;
    [[nodiscard]] QRect windowRect() const;
    void setWindowRect(const QRect& rect);
    // Brings the rectangle onto the desktop, then moves and resizes only what differs. A
    // rectangle other than the configured one becomes the configured one and is saved.
    void applyWindowRect(const QRect& requested);
    [[nodiscard]] QRect workingArea() const;
    bool setTopmost(bool topmost);
    void setWindowPinning(bool pinning);
    void moveToScreen(const QPoint& point);
    void moveWindowTo(const QString& area);
    void restoreWindow();
    void correctMaximizedWindow();
    void changeWindowSizeAuto();
    [[nodiscard]] bool canResize(int screenState) const;

    // Stores the state and, in the normal state, the rectangle for the coming save at quit,
    // as far as the window has been followed and placed; leaves full screen afterwards so the
    // window closes at its normal size. Called before stopFollowing.
    void storeForQuit();

    // Events of the root window, as the application-wide filter sees them.
    void onWindowRectChanged();
    void onWindowStateChangeEvent(Qt::WindowStates previous);

private:
    void findRootWindowFirstTime();
    // True while the X server has not yet had a starting window at its stored size: until the
    // window manager has moved it, and then for a few seconds at most. The wait ends early when
    // the player places the window itself.
    bool isAwaitingStoredRect();
    void endPlacementWait();
    // True when the followed window stands at rect as the user left it: placed, past any
    // state it left, and at that size on the X server.
    bool isPlacedAt(const QRect& rect);
    // True while a window back in the normal state still has the rectangle of the state it
    // left; the wait ends once it has been seen elsewhere.
    bool isLeftStateRect(const QRect& rect);
    void saveWindowRect();
    void saveWindowState();
    void onWindowPinningChanged(bool pinning);
    void recordPinning(const QRect& rect, Qt::WindowStates states);
    void fitIntoArea(QWindow* window, const QRect& area, Qt::WindowFlags flags,
                     Qt::WindowStates states);
    void nudgeWidth(QWindow* window, int width) const;
    // Saves the rectangle once the window has stayed at it for the save delay.
    void followRect(const QRect& rect);
    void followState();

    QPointer<TvwConfig> m_config;
    QRect m_lastRect;
    QElapsedTimer m_lastRectTime;
    QTimer m_saveRectTimer;
    int m_lastState = Qt::WindowNoState;
    QElapsedTimer m_lastStateTime;
    QTimer m_saveStateTimer;
    QTimer m_windowSearchTimer;
    bool m_pinningInProgress = false;
    bool m_following = false;
    bool m_awaitingStoredRect = false;
    QSize m_storedSize;
    QTimer m_placementTimer;
    QRect m_leftStateRect;
};

} // namespace Tvwa
