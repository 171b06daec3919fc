// A player stand-in for the window mover's tests: one window with the real native event
// filter; it reports on standard output what the test needs to see.
#include "WinEventFilter.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Flushes after each line because standard output to a pipe is block-buffered, and the test polls
// for lines as they appear.
void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Interns the name on Qt's own X connection and blocks for the reply. It returns XCB_ATOM_NONE
// when no reply came, and frees the reply that xcb allocated.
xcb_atom_t atomNamed(const QByteArray& name)
{
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, name.size(), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Installed before the player's filter, so it sees only what that filter passes on.
// "ping" is queued behind anything the filter's messages have queued before it.
class PassedOnProbe : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_client_message_event_t*>(message);
        // Masking 0x80 drops the bit the server sets on events sent with SendEvent, so messages
        // posted by other clients still count as client messages.
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        if (event->type == m_moverAtom)
            say(QStringLiteral("passed-on"));
        else if (event->type == m_pingAtom)
            QMetaObject::invokeMethod(
                qApp, [] { say(QStringLiteral("ping")); }, Qt::QueuedConnection);
        // Never consumes an event, so the probe only observes and the order of the other filters
        // is unaffected.
        return false;
    }

private:
    const xcb_atom_t m_moverAtom = atomNamed("_TESSAVIEW_WM_APP");
    const xcb_atom_t m_pingAtom = atomNamed("_TVW_TEST_PING");
};

class PlayerWindow : public QWindow
{
protected:
    void exposeEvent(QExposeEvent*) override
    {
        // Announces the native window id once, on the first expose. The test waits for that line
        // before it sends anything to the window.
        if (isExposed() && !m_announced) {
            m_announced = true;
            say(QStringLiteral("ready %1").arg(winId()));
        }
    }

private:
    bool m_announced = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    PlayerWindow window;
    QObject::connect(&window, &QWindow::screenChanged, [](const QScreen* screen) {
        say(QStringLiteral("screen %1").arg(screen ? screen->name() : QString()));
    });
    window.setGeometry(100, 100, 400, 300);
    window.show();

    PassedOnProbe probe;
    app.installNativeEventFilter(&probe);
    WinEventFilter filter;
    app.installNativeEventFilter(&filter);
    // Queued, so the move runs from the event loop after the native event has been handled.
    // move-request is printed before the cursor is looked at, so a request counts even when no
    // screen lies under the cursor. Otherwise the window keeps its size and is centred in that
    // screen's available area.
    QObject::connect(
        &filter, &WinEventFilter::moveToScreenAtCursor, &window,
        [&window] {
            say(QStringLiteral("move-request"));
            const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
            if (!screen)
                return;
            QRect target(QPoint(), window.size());
            target.moveCenter(screen->availableGeometry().center());
            window.setGeometry(target);
        },
        Qt::QueuedConnection);
    return app.exec();
}
