/*
 * Watches for a client message on an interned X atom and for screen changes, and reports both as
 * Qt signals. The constructor interns the atom once and connects every existing and later screen
 * to reportDisplayChange and dpiChanged. nativeEventFilter compares each X event with that atom
 * and emits moveToScreenAtCursor on a matching request. workAreaOfWindow needs no instance: it
 * finds the window by id, picks the screen covering most of it and converts that screen's work
 * area to physical pixels.
 */
#include "WinEventFilter.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr char moverAtomName[] = "_TESSAVIEW_WM_APP";

// Returns 0 when the application is not on X11 or the server gives no reply, and a zero atom makes
// nativeEventFilter ignore every event. The second argument is false, so the atom is created if no
// client has made it yet.
quint32 internMoverAtom()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return 0;
    xcb_connection_t* connection = x11->connection();
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, sizeof(moverAtomName) - 1, moverAtomName);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const quint32 atom = reply->atom;
    // xcb replies are allocated with malloc and belong to the caller.
    std::free(reply);
    return atom;
}

QWindow* windowOfId(WId id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        // handle() first: winId() would create a native window for one that has none.
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

// Returns null when no screen overlaps the area. When two overlaps are equal, the earlier screen
// in the list is kept.
const QScreen* screenHoldingMostOf(const QRect& area)
{
    const QScreen* best = nullptr;
    qint64 bestOverlap = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect overlap = screen->geometry().intersected(area);
        // Computed in 64 bits, since width times height of a large overlap can exceed int.
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = screen;
        }
    }
    return best;
}

} // namespace

WinEventFilter::WinEventFilter(QObject* parent)
    : QObject(parent)
    , m_moverAtom(internMoverAtom())
{
    // The new screen is followed first, so its own later changes are reported too.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](const QScreen* screen) {
        followScreen(screen);
        reportDisplayChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &WinEventFilter::reportDisplayChange);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this,
            &WinEventFilter::reportDisplayChange);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        followScreen(screen);
}

bool WinEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_moverAtom == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events that came through SendEvent, as the mover's do.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != m_moverAtom)
        return false;
    if (client->format == 32 && client->data.data32[0] == WM_MOVE_TO_SCREEN_AT_CURSOR &&
        client->data.data32[1] == MOVE_TO_SCREEN_AT_CURSOR_CODE)
        emit moveToScreenAtCursor();
    // Any message on the atom is consumed, even one carrying other data.
    return true;
}

bool WinEventFilter::workAreaOfWindow(WId window, std::array<int, 4>& rect)
{
    const QWindow* qwindow = windowOfId(window);
    if (!qwindow)
        return false;
    const QScreen* screen = screenHoldingMostOf(qwindow->frameGeometry());
    if (!screen)
        return false;
    // Logical offsets and sizes grow by the pixel ratio; the screen's origin is native.
    const QRect monitor = screen->geometry();
    const QRect work = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    // For a screen at x 1920 with ratio 1.5 and a work area starting 40 logical pixels in, left is
    // 1920 + 60 = 1980.
    const int left = monitor.x() + qRound((work.x() - monitor.x()) * ratio);
    const int top = monitor.y() + qRound((work.y() - monitor.y()) * ratio);
    rect = {left, top, left + qRound(work.width() * ratio), top + qRound(work.height() * ratio)};
    return true;
}

// Connections end when the QScreen is destroyed, so a removed screen needs no disconnect.
void WinEventFilter::followScreen(const QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &WinEventFilter::reportDisplayChange);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] {
        qDebug() << "DPI Change";
        emit dpiChanged();
    });
}

void WinEventFilter::reportDisplayChange()
{
    qDebug() << "Display Change";
    emit displayChanged();
}
