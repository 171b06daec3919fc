#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

// A window manager of the test's own on its own connection to the test's X server, for what
// a real one does too late only on a loaded machine: while holding, every move or resize it
// would make (a client's request, its placement of a new window, the geometry of a state
// change) waits in a queue until the test releases it. It places a new window at
// PlacementOffset, keeps its size, and carries out full screen and maximising on the monitor
// that holds the window's centre, without a frame.
class SlowWindowManager : public QObject
{
public:
    static constexpr QPoint PlacementOffset{60, 40};

    explicit SlowWindowManager(const QList<QRect>& monitors);
    ~SlowWindowManager() override;

    // False when the server could not be reached or another window manager runs.
    [[nodiscard]] bool isRunning() const { return m_running; }

    void hold();
    // Carries out every held move and stops holding.
    void releaseAll();
    // Carries out the oldest held move of the window; holding goes on.
    void releaseFirst(quint32 window);
    // Carries out where every held move of the window puts it, not the size it asks for: the
    // sizes stay held, and holding goes on.
    void releasePositions(quint32 window);
    [[nodiscard]] int heldCount() const { return int(m_held.size()); }
    // Whether a held move asks for the window to have size.
    [[nodiscard]] bool holdsSize(quint32 window, const QSize& size) const;

private:
    // The fields of rect named by mask (XCB_CONFIG_WINDOW_X .. _HEIGHT).
    struct Move
    {
        xcb_window_t window = 0;
        quint16 mask = 0;
        QRect rect;
    };
    struct Managed
    {
        QList<xcb_atom_t> states;
        QRect normal;
    };

    void onEvents();
    void onMapRequest(const xcb_map_request_event_t* event);
    void onConfigureRequest(const xcb_configure_request_event_t* event);
    void onStateMessage(const xcb_client_message_event_t* event);
    void publishSupport();
    void writeStates(xcb_window_t window, const QList<xcb_atom_t>& states);
    [[nodiscard]] QRect geometry(xcb_window_t window) const;
    [[nodiscard]] QRect monitorAt(const QPoint& point) const;
    void move(const Move& move);
    void apply(const Move& move);
    void flushEvents();

    const QList<QRect> m_monitors;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_running = false;
    bool m_holding = false;
    QList<Move> m_held;
    QMap<xcb_window_t, Managed> m_managed;
    xcb_atom_t m_netWmState = 0;
    xcb_atom_t m_fullScreen = 0;
    xcb_atom_t m_maximisedVert = 0;
    xcb_atom_t m_maximisedHorz = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
