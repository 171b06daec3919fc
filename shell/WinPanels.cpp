/*
 * Lists the screen rectangles of mapped dock windows by asking the X server directly over Qt's XCB
 * connection. panelRects walks the root window's children and keeps the geometry of each viewable
 * one that isDock accepts; isDock checks the dock type on the window itself and on its own
 * children. Each request is a blocking round trip whose reply a ReplyPtr frees on every return
 * path. Without an X11 connection the result is empty, and a window whose request fails is
 * skipped.
 */
#include "WinSystem.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tvwa {

namespace {

// XCB hands back replies allocated with malloc, which the caller must release with free; ReplyPtr
// ties that release to scope.
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// only_if_exists is set, so no atom is created on the server; the result is XCB_ATOM_NONE when the
// name is unknown there or the request fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads at most 16 32-bit units of the type list, so only its first 16 atoms are searched. A
// missing property comes back with format 0 and gives false, as does a failed request.
bool hasType(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t typeAtom,
             xcb_atom_t wanted)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, typeAtom, XCB_ATOM_ATOM, 0, 16),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(types, types + count, wanted) != types + count;
}

// A dock is a top-level window itself or, once a window manager has framed it, the frame's
// child.
bool isDock(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t typeAtom,
            xcb_atom_t dockAtom)
{
    if (hasType(connection, window, typeAtom, dockAtom))
        return true;
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    return std::any_of(children, children + count, [&](xcb_window_t child) {
        return hasType(connection, child, typeAtom, dockAtom);
    });
}

} // namespace

QList<QRect> WinSystem::panelRects()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return {};
    const xcb_atom_t typeAtom = atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockAtom = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    QList<QRect> panels;
    const xcb_window_t* windows = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // Errors come back as empty replies: a window that vanished meanwhile is skipped.
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, windows[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            !isDock(connection, windows[i], typeAtom, dockAtom))
            continue;
        // The geometry of a root child is relative to the root, so x and y are root coordinates;
        // for a framed dock this is the frame's rectangle, not the client's.
        const ReplyPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windows[i]), nullptr));
        if (geometry)
            panels.append(QRect(geometry->x, geometry->y, geometry->width, geometry->height));
    }
    return panels;
}

} // namespace Tvwa
