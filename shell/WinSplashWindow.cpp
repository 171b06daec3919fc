/*
 * Ends the splash program started beside the player. close looks among the top-level windows for
 * one whose WM_CLASS class is SplashWindowClass and whose _NET_WM_PID is the splash process id,
 * and sends it WM_DELETE_WINDOW. With no such window, it sends SIGTERM, guarded by the executable
 * name. closeAndWaitUntilGone then polls for that window every 5 ms until it is gone or unmapped,
 * or the deadline passes. X requests are blocking round trips on Qt's connection.
 */
#include "WinSplashWindow.h"

#include "TvwProcessProbe.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tvwa::WinSplashWindow {

namespace {

constexpr char SplashWindowClass[] = "FLTK";
constexpr char SplashProgramName[] = "splash";

struct FreeDeleter
{
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is false, so a missing name is interned; XCB_ATOM_NONE means the request
    // failed.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                    xcb_atom_t type)
{
    // Reads at most 1024 32-bit units, 4096 bytes; a property of another type, or none at all, has
    // no value and gives an empty array.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, name, type, 0, 1024), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<xcb_window_t> windowList(const QByteArray& bytes)
{
    // Whole window ids only: trailing bytes short of one id are dropped.
    QList<xcb_window_t> windows(bytes.size() / qsizetype(sizeof(xcb_window_t)));
    std::memcpy(windows.data(), bytes.constData(), windows.size() * sizeof(xcb_window_t));
    return windows;
}

// The managed top-level windows, or the root's children without a window manager.
QList<xcb_window_t> topLevelWindows(xcb_connection_t* connection, xcb_window_t root)
{
    // _NET_CLIENT_LIST names the client windows themselves, which carry WM_CLASS and _NET_WM_PID,
    // rather than the frames around them.
    const QByteArray clients =
        property(connection, root, atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (!clients.isEmpty())
        return windowList(clients);
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

bool isSplashOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom,
                qint64 processId)
{
    // WM_CLASS holds the instance name and the class name, each ending in a zero.
    const QList<QByteArray> names =
        property(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
    // Example: "instance\0class\0" splits into instance, class and an empty last part, so at(1) is
    // the class name.
    if (names.size() < 2 || names.at(1) != SplashWindowClass)
        return false;
    const QByteArray pid = property(connection, window, pidAtom, XCB_ATOM_CARDINAL);
    quint32 value = 0;
    // _NET_WM_PID is one 32-bit CARDINAL, so exactly 4 bytes are required.
    if (pid.size() != sizeof value)
        return false;
    std::memcpy(&value, pid.constData(), sizeof value);
    return qint64(value) == processId;
}

bool sendDelete(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return false;
    // A client message typed WM_PROTOCOLS with WM_DELETE_WINDOW as first datum asks the window's
    // owner to close it; with no event mask the server delivers it to the client that created the
    // window.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // Flushed because the event gets no reply that would push it out of XCB's buffer.
    xcb_flush(connection);
    return true;
}

xcb_connection_t* x11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The splash program's top-level window, XCB_WINDOW_NONE while it has none.
xcb_window_t splashWindow(xcb_connection_t* connection, qint64 processId)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return XCB_WINDOW_NONE;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const QList<xcb_window_t> windows = topLevelWindows(connection, screen->root);
    for (const xcb_window_t window : windows) {
        if (isSplashOf(connection, window, pidAtom, processId))
            return window;
    }
    return XCB_WINDOW_NONE;
}

bool isShown(xcb_connection_t* connection, xcb_window_t window)
{
    if (window == XCB_WINDOW_NONE)
        return false;
    // A window destroyed meanwhile answers with an error, taken here rather than left for
    // the event queue.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &error));
    std::free(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool closeWindow(qint64 processId)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const xcb_window_t window = splashWindow(connection, processId);
    // True once a delete request was sent, not when the window has closed.
    return window != XCB_WINDOW_NONE && sendDelete(connection, window);
}

void close(qint64 splashProcessId)
{
    if (closeWindow(splashProcessId))
        return;
    // Not mapped yet, or no X server: the process itself is still ours to end.
    if (TvwProcessProbe::executableName(splashProcessId) == QLatin1StringView(SplashProgramName))
        ::kill(pid_t(splashProcessId), SIGTERM);
}

} // namespace

bool closeAndWaitUntilGone(qint64 splashProcessId, int timeoutMs)
{
    constexpr int PollMs = 5;
    // 0, as when no splash was started, or a negative id means nothing to wait for.
    if (splashProcessId <= 0)
        return true;
    close(splashProcessId);
    xcb_connection_t* connection = x11Connection();
    const QDeadlineTimer deadline(timeoutMs);
    // The window is searched again on each poll, so one mapped after the SIGTERM also counts;
    // without an X connection nothing is polled and the result is true. Example: timeoutMs 300
    // allows about 60 polls.
    while (connection && isShown(connection, splashWindow(connection, splashProcessId))) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

} // namespace Tvwa::WinSplashWindow
