/*
 * Command-line helper that asks running player windows to move to the monitor under the cursor.
 * Player processes are found by executable name through ProcessList. The helper lists top-level X
 * windows from the window manager's client list, or else from the root's children, and keeps those
 * whose _NET_WM_PID equals the process id. For each process, the first such window with a WM_CLASS
 * class is sent a client message of the player's own atom. An error handler installed before any
 * request keeps a window that vanished from ending the run.
 */
#include "WindowMover.h"

#include "ProcessList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <iostream>
#include <string>
#include <vector>

namespace DisplayShift {

namespace {

// Passed on unchanged as data.l[0] and data.l[1] of the client message.
constexpr long moveToScreenAtCursorMessage = 0x800B;
constexpr long moveToScreenAtCursorCode = 0xA1;
// Compared with executable base names with ASCII case ignored.
constexpr char playerName[] = "Tessaview";

struct Atoms
{
    Atom clientList;
    Atom windowPid;
    Atom mover;
};

// The 32-bit items of a window property of the given type; empty when it is absent.
std::vector<unsigned long> propertyItems(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1 << 20 32-bit items in one read without deleting the property. Any items
    // beyond that are dropped.
    const int status = XGetWindowProperty(display, window, property, 0, 1L << 20, False, type,
                                          &actualType, &actualFormat, &count, &remaining, &data);
    std::vector<unsigned long> items;
    // A property of another type or format gives no items rather than misread data.
    if (status == Success && actualType == type && actualFormat == 32 && data) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

// The window manager's client list, else the root's children in stacking order.
std::vector<Window> topLevelWindows(Display* display, const Atoms& atoms)
{
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> clients =
        propertyItems(display, root, atoms.clientList, XA_WINDOW);
    if (!clients.empty())
        return {clients.begin(), clients.end()};

    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    // XQueryTree returns nonzero on success; the children array is freed either way.
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children)
        windows.assign(children, children + count);
    if (children)
        XFree(children);
    return windows;
}

std::vector<Window> topLevelWindowsOfProcess(Display* display, const Atoms& atoms, pid_t pid)
{
    std::vector<Window> windows;
    for (const Window window : topLevelWindows(display, atoms)) {
        const std::vector<unsigned long> owner =
            propertyItems(display, window, atoms.windowPid, XA_CARDINAL);
        // Windows without _NET_WM_PID are skipped, and only the property's first item is compared.
        if (!owner.empty() && owner.front() == static_cast<unsigned long>(pid))
            windows.push_back(window);
    }
    return windows;
}

// The class part of WM_CLASS; empty when the window has none.
std::string windowClassName(Display* display, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return {};
    // res_class may be null even when the call succeeds. Both strings are freed separately with
    // XFree.
    std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return name;
}

bool postMoveRequest(Display* display, const Atoms& atoms, Window window)
{
    // Zero-initialising the event leaves the unused data items 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atoms.mover;
    event.xclient.format = 32;
    event.xclient.data.l[0] = moveToScreenAtCursorMessage;
    event.xclient.data.l[1] = moveToScreenAtCursorCode;
    // An empty mask delivers the event to the client that created the window.
    return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}

// A window that went away between listing and asking must not end the run.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Installing this handler replaces Xlib's default handler, which prints the error and exits
    // the process.
    return 0;
}

} // namespace

int moveWindowsToCursorMonitor(int, char**)
{
    std::cout << "Start moving Tessaview to a current monitor..." << std::endl;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        // XDisplayName(nullptr) returns the DISPLAY value, or an empty string when it is unset.
        const std::string name = XDisplayName(nullptr);
        std::cerr << (name.empty() ? std::string("DISPLAY is not set")
                                   : "Cannot open the X display \"" + name + '"')
                  << ": no window can be moved." << std::endl;
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    // Passing False creates any atom the server does not know yet, so each lookup has an atom to
    // compare against.
    const Atoms atoms{XInternAtom(display, "_NET_CLIENT_LIST", False),
                      XInternAtom(display, "_NET_WM_PID", False),
                      XInternAtom(display, "_TESSAVIEW_WM_APP", False)};

    // Processes are handled in ascending pid order.
    for (const pid_t pid : findProcessIdsByModuleName(playerName)) {
        std::cout << "Tessaview is found. id: " << pid << std::endl;
        for (const Window window : topLevelWindowsOfProcess(display, atoms, pid)) {
            std::cout << "   hwnd: 0x" << std::hex << window << std::dec << std::endl;
            const std::string className = windowClassName(display, window);
            // A window with no class is passed over. Any non-empty class counts, and after one
            // request the loop moves on to the next process.
            if (className.empty())
                continue;
            std::cout << "   Class Name: " << className << " --- Class Matched!" << std::endl;
            const bool posted = postMoveRequest(display, atoms, window);
            // Prints 1 when the event was queued, 0 otherwise.
            std::cout << "   Post Window Message; Result: " << (posted ? 1 : 0) << std::endl;
            break;
        }
    }
    // Closing waits until the server has taken every request.
    XCloseDisplay(display);
    return 0;
}

} // namespace DisplayShift
