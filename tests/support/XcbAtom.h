#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>

// The atom of the given name on the connection, created when the server has none yet;
// XCB_ATOM_NONE when the server did not answer.
inline xcb_atom_t xcbAtomNamed(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, name.size(), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A client message of the named type about the window, in 32-bit format; the caller fills
// its data.
inline xcb_client_message_event_t xcbClientMessage(xcb_connection_t* connection,
                                                   xcb_window_t window, const QByteArray& type)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = xcbAtomNamed(connection, type);
    return event;
}

// What a window manager sends when the user closes the window with its close button.
inline void xcbSendDeleteWindow(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t event = xcbClientMessage(connection, window, "WM_PROTOCOLS");
    event.data.data32[0] = xcbAtomNamed(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
