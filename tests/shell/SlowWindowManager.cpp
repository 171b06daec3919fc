/*
 * A small X window manager for tests that can hold back the moves it makes. It selects
 * substructure redirect on the root, so client map and configure requests come to it, and it
 * handles _NET_WM_STATE client messages for full screen and maximised states. Each placement goes
 * through move(), which applies it at once or, after hold(), queues it in m_held until releaseAll,
 * releaseFirst or releasePositions applies it. Events are read when the socket notifier fires and
 * again through a queued onEvents after every flush. If the root's event mask cannot be changed,
 * the constructor stops early, m_running stays false and no notifier is made.
 */
#include "SlowWindowManager.h"

#include "XcbAtom.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// These group the configure bits so a move can carry its position, its size or both.
constexpr quint16 Position = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
constexpr quint16 Size = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;

// These are the action codes in data32[0] of a _NET_WM_STATE client message.
enum StateAction : quint32 { Remove = 0, Add = 1, Toggle = 2 };

} // namespace

SlowWindowManager::SlowWindowManager(const QList<QRect>& monitors)
    : m_monitors(monitors)
    , m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Only one client can select substructure redirect on a root, so an error here means another
    // window manager already runs.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        return;
    }
    m_netWmState = xcbAtomNamed(m_connection, "_NET_WM_STATE");
    m_fullScreen = xcbAtomNamed(m_connection, "_NET_WM_STATE_FULLSCREEN");
    m_maximisedVert = xcbAtomNamed(m_connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    m_maximisedHorz = xcbAtomNamed(m_connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    publishSupport();
    // The notifier fires onEvents whenever the X connection's descriptor has data to read.
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SlowWindowManager::onEvents);
    m_running = true;
    flushEvents();
}

SlowWindowManager::~SlowWindowManager()
{
    // The notifier is destroyed before the connection, so it never watches a closed descriptor.
    m_notifier.reset();
    xcb_disconnect(m_connection);
}

void SlowWindowManager::hold()
{
    m_holding = true;
}

void SlowWindowManager::releaseAll()
{
    m_holding = false;
    // Holding is switched off and m_held is emptied before anything is applied, so the moves go
    // out in the order they arrived.
    const QList<Move> moves = std::exchange(m_held, {});
    for (const Move& move : moves)
        apply(move);
    flushEvents();
}

void SlowWindowManager::releaseFirst(quint32 window)
{
    // Only the earliest held move of that window is applied; its later moves stay queued.
    const auto first = std::find_if(m_held.begin(), m_held.end(),
                                    [window](const Move& move) { return move.window == window; });
    if (first == m_held.end())
        return;
    apply(*first);
    m_held.erase(first);
    flushEvents();
}

void SlowWindowManager::releasePositions(quint32 window)
{
    for (Move& move : m_held) {
        if (move.window != window || !(move.mask & Position))
            continue;
        // Only the X and Y part is applied. A held X|Y|W|H move stays queued as W|H, and moves
        // left with no bits are dropped afterwards.
        apply({move.window, quint16(move.mask & Position), move.rect});
        move.mask &= ~Position;
    }
    m_held.removeIf([](const Move& move) { return move.mask == 0; });
    flushEvents();
}

bool SlowWindowManager::holdsSize(quint32 window, const QSize& size) const
{
    return std::any_of(m_held.begin(), m_held.end(), [window, size](const Move& move) {
        // Both the width and the height bit must be held, together with the matching size.
        return move.window == window && (move.mask & Size) == Size && move.rect.size() == size;
    });
}

void SlowWindowManager::onEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent with SendEvent, as client messages are, so it is masked
        // off before the type is compared.
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            onMapRequest(reinterpret_cast<xcb_map_request_event_t*>(event));
            break;
        case XCB_CONFIGURE_REQUEST:
            onConfigureRequest(reinterpret_cast<xcb_configure_request_event_t*>(event));
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == m_netWmState)
                onStateMessage(message);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // Forgetting destroyed windows makes later state messages for them fall into
            // onStateMessage's unmanaged case.
            m_managed.remove(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        std::free(event);
    }
}

// Replies read on the way leave events in the connection's queue, which the notifier does not
// see.
void SlowWindowManager::flushEvents()
{
    xcb_flush(m_connection);
    QMetaObject::invokeMethod(this, &SlowWindowManager::onEvents, Qt::QueuedConnection);
}

void SlowWindowManager::onMapRequest(const xcb_map_request_event_t* event)
{
    // operator[] creates the entry for a window seen for the first time.
    Managed& managed = m_managed[event->window];
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, false, event->window, m_netWmState, XCB_ATOM_ATOM, 0, 32),
        nullptr);
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by the atom size gives the number of states.
        managed.states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) /
                                                              int(sizeof(xcb_atom_t)));
        std::free(reply);
    }
    xcb_map_window(m_connection, event->window);
    // After mapping, the window keeps the size it requested, and its normal place is that size at
    // PlacementOffset.
    const QRect rect = geometry(event->window);
    managed.normal = QRect(PlacementOffset, rect.size());
    // A window that asks for full screen or vertical maximising is placed over the monitor
    // containing its centre; any other window only has its position changed.
    if (managed.states.contains(m_fullScreen) || managed.states.contains(m_maximisedVert))
        move({event->window, Position | Size, monitorAt(rect.center())});
    else
        move({event->window, Position, managed.normal});
    flushEvents();
}

void SlowWindowManager::onConfigureRequest(const xcb_configure_request_event_t* event)
{
    const QRect rect(event->x, event->y, event->width, event->height);
    // Only the position and size bits of the request are forwarded; border width and stacking are
    // not.
    move({event->window, quint16(event->value_mask & (Position | Size)), rect});
    flushEvents();
}

void SlowWindowManager::onStateMessage(const xcb_client_message_event_t* event)
{
    // Windows that never went through onMapRequest, or that have been destroyed, are ignored.
    if (!m_managed.contains(event->window))
        return;
    Managed& managed = m_managed[event->window];
    const auto action = StateAction(event->data.data32[0]);
    const bool wasNormal =
        !managed.states.contains(m_fullScreen) && !managed.states.contains(m_maximisedVert);
    // data32[1] and data32[2] name up to two states; empty slots are XCB_ATOM_NONE. Toggle adds a
    // missing state and removes a present one.
    for (int i = 1; i <= 2; ++i) {
        const xcb_atom_t atom = event->data.data32[i];
        if (atom == XCB_ATOM_NONE)
            continue;
        const bool has = managed.states.contains(atom);
        if (!has && (action == Add || action == Toggle))
            managed.states.append(atom);
        else if (has && (action == Remove || action == Toggle))
            managed.states.removeAll(atom);
    }
    const bool normal =
        !managed.states.contains(m_fullScreen) && !managed.states.contains(m_maximisedVert);
    // The normal rect is saved only when the window leaves the normal state. A window at 100,100
    // sized 800x600 that goes full screen gets that rect back when full screen is removed.
    // Horizontal maximising alone does not count as leaving the normal state.
    if (wasNormal && !normal)
        managed.normal = geometry(event->window);
    // As a real window manager may: the state is announced before the window is moved.
    writeStates(event->window, managed.states);
    // The target monitor is chosen by the centre of the saved normal rect.
    const QRect rect = normal ? managed.normal : monitorAt(managed.normal.center());
    move({event->window, Position | Size, rect});
    flushEvents();
}

void SlowWindowManager::publishSupport()
{
    const QList<xcb_atom_t> supported{m_netWmState, m_fullScreen, m_maximisedVert, m_maximisedHorz};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root,
                        xcbAtomNamed(m_connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        quint32(supported.size()), supported.constData());
}

void SlowWindowManager::writeStates(xcb_window_t window, const QList<xcb_atom_t>& states)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_netWmState, XCB_ATOM_ATOM,
                        32, quint32(states.size()), states.constData());
}

QRect SlowWindowManager::geometry(xcb_window_t window) const
{
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!reply)
        return {};
    const QRect rect(reply->x, reply->y, reply->width, reply->height);
    std::free(reply);
    return rect;
}

QRect SlowWindowManager::monitorAt(const QPoint& point) const
{
    for (const QRect& monitor : m_monitors) {
        if (monitor.contains(point))
            return monitor;
    }
    // A point outside every monitor falls back to the first monitor; an empty list gives a null
    // QRect.
    return m_monitors.value(0);
}

void SlowWindowManager::move(const Move& move)
{
    if (m_holding)
        m_held.append(move);
    else
        apply(move);
}

void SlowWindowManager::apply(const Move& move)
{
    // Values are appended in ascending bit order, X, Y, width, height, which is the order
    // xcb_configure_window reads them against the mask.
    QList<quint32> values;
    if (move.mask & XCB_CONFIG_WINDOW_X)
        values.append(quint32(move.rect.x()));
    if (move.mask & XCB_CONFIG_WINDOW_Y)
        values.append(quint32(move.rect.y()));
    if (move.mask & XCB_CONFIG_WINDOW_WIDTH)
        values.append(quint32(move.rect.width()));
    if (move.mask & XCB_CONFIG_WINDOW_HEIGHT)
        values.append(quint32(move.rect.height()));
    xcb_configure_window(m_connection, move.window, move.mask, values.constData());
}
