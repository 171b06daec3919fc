/*
 * Creates a dock window on the X server for the life of the object and reserves its strip from the
 * window manager. The constructor opens a private XCB connection, creates a window at rect under
 * the first screen's root, types it as a dock, sets a partial strut for the top or bottom edge,
 * and maps it. The destructor destroys the window and closes the connection. workArea reads
 * _NET_WORKAREA from the root over the same connection. When the connection fails, no window
 * exists and workArea returns a null rect.
 */
#include "DockPanel.h"

#include "XcbAtom.h"

#include <array>
#include <cstdlib>
#include <memory>

DockPanel::DockPanel(const QRect& rect, Edge edge)
    : m_connection(xcb_connect(nullptr, nullptr))
{
    // On a failed connection m_window stays 0, which the destructor checks before destroying
    // anything.
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t background = 0x404040;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, int16_t(rect.x()),
                      int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    const xcb_atom_t dock = xcbAtomNamed(m_connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
                        xcbAtomNamed(m_connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    // left, right, top, bottom, then the start and end of each along its edge
    std::array<uint32_t, 12> strut{};
    // QRect::right is inclusive, so a panel at x 0 with width 1920 reserves columns 0 to 1919.
    const uint32_t left = uint32_t(rect.left());
    const uint32_t right = uint32_t(rect.right());
    if (edge == Edge::Top) {
        // A top strut counts rows from the screen's top: a panel at y 0 with height 40 has bottom
        // 39 and reserves 40 rows.
        strut[2] = uint32_t(rect.bottom() + 1);
        strut[8] = left;
        strut[9] = right;
    } else {
        // A bottom strut counts from the screen's bottom edge: a panel with top 1040 on a 1080-row
        // screen reserves 40 rows.
        strut[3] = uint32_t(screen->height_in_pixels - rect.top());
        strut[10] = left;
        strut[11] = right;
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
                        xcbAtomNamed(m_connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        uint32_t(strut.size()), strut.data());
    xcb_map_window(m_connection, m_window);
    // The flush sends the queued requests so the server has the mapped dock before the constructor
    // returns.
    xcb_flush(m_connection);
}

DockPanel::~DockPanel()
{
    if (!xcb_connection_has_error(m_connection) && m_window != 0) {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    // libxcb returns a connection object even when connecting fails, so it is released in every
    // case.
    xcb_disconnect(m_connection);
}

QRect DockPanel::workArea() const
{
    if (xcb_connection_has_error(m_connection))
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // XCB allocates replies with malloc, so std::free releases the reply on every return path.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, false, root,
                                                xcbAtomNamed(m_connection, "_NET_WORKAREA"),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    // The request asks for four 32-bit values, which are x, y, width and height of the first
    // desktop; anything shorter or in another format is treated as no work area.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16)
        return {};
    const auto* area = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}
