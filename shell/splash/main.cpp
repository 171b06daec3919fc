// The start-up splash of the main player window: a small window of its own that shows
// the product name until the player closes it. Xlib and the standard library only, so
// that it is on screen long before the player's libraries have loaded.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned Width = 480;
constexpr unsigned Height = 270;
constexpr unsigned long Background = 0x202020;
constexpr unsigned long Foreground = 0xF0F0F0;
constexpr char Title[] = "Tessaview";
// A player that died before closing the splash must not leave it on screen for good.
constexpr std::time_t LongestShowSeconds = 60;

constexpr int PlayerGone = -1;
// Negative descriptors are skipped by poll: only the time limit is left.
constexpr int PlayerNotWatched = -2;

// A descriptor that becomes readable when the player whose id is the first argument ends.
// The player starts us detached, so we are not its child and cannot ask for a parent-death
// signal.
int watchPlayer(int argc, char** argv)
{
    if (argc < 2)
        return PlayerNotWatched;
    char* end = nullptr;
    const long pid = std::strtol(argv[1], &end, 10);
    if (pid <= 0 || *end != '\0')
        return PlayerNotWatched;
    const int fd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd >= 0)
        return fd;
    return errno == ESRCH ? PlayerGone : PlayerNotWatched;
}

void setClass(Display* display, Window window)
{
    XClassHint hint;
    char name[] = "splash";
    char className[] = "FLTK";
    hint.res_name = name;
    hint.res_class = className;
    XSetClassHint(display, window, &hint);
}

void setAtomProperty(Display* display, Window window, const char* property, const char* value)
{
    const Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&atom), 1);
}

void setProcessId(Display* display, Window window)
{
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

void draw(Display* display, Window window, GC gc)
{
    XClearWindow(display, window);
    const int length = int(std::strlen(Title));
    XFontStruct* font = XQueryFont(display, XGContextFromGC(gc));
    const int textWidth = font ? XTextWidth(font, Title, length) : 0;
    if (font)
        XFreeFontInfo(nullptr, font, 1);
    XDrawString(display, window, gc, (int(Width) - textWidth) / 2, int(Height) / 2, Title, length);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    const int player = watchPlayer(argc, argv);
    if (player == PlayerGone)
        return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screen = DefaultScreen(display);
    const int x = (DisplayWidth(display, screen) - int(Width)) / 2;
    const int y = (DisplayHeight(display, screen) - int(Height)) / 2;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, Width,
                                              Height, 0, Foreground, Background);
    XStoreName(display, window, Title);
    setClass(display, window);
    setProcessId(display, window);
    setAtomProperty(display, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH");
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSizeHints hints{};
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    hints.min_width = hints.max_width = int(Width);
    hints.min_height = hints.max_height = int(Height);
    XSetWMNormalHints(display, window, &hints);
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);

    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, Foreground);
    XMapRaised(display, window);
    XFlush(display);

    const std::time_t end = std::time(nullptr) + LongestShowSeconds;
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {player, POLLIN, 0}};
    for (bool running = true; running && std::time(nullptr) < end;) {
        if (XPending(display) == 0) {
            if (poll(watched, 2, 1000) > 0 && watched[1].revents != 0)
                running = false;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            draw(display, window, gc);
        else if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow)
            running = false;
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
