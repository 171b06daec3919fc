#pragma once

#include <QRect>

#include <xcb/xcb.h>

// A dock window that reserves its strip along one edge of the screen, as a desktop's task bar
// does, for as long as the object lives.
class DockPanel
{
public:
    enum class Edge { Top, Bottom };

    DockPanel(const QRect& rect, Edge edge);
    ~DockPanel();
    DockPanel(const DockPanel&) = delete;
    DockPanel& operator=(const DockPanel&) = delete;

    // The desktop's work area as the window manager announces it; null while it announces none.
    [[nodiscard]] QRect workArea() const;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
};
