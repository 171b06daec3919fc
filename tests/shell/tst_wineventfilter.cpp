/*
 * Tests WinEventFilter on X through XCB. Its native event filter consumes every client message of
 * the _TESSAVIEW_WM_APP atom, emits moveToScreenAtCursor for one message and wParam pair, and lets
 * other atoms, other events and other event-type strings pass on. Helpers intern atoms and build
 * 32-bit client messages on Qt's own XCB connection. One test sends the message from a second
 * connection to a shown window, to check delivery to the installed filter. Other tests watch
 * displayChanged while XvfbServer adds and removes a monitor, and check workAreaOfWindow against a
 * two-monitor layout.
 */
#include "WinEventFilter.h"
#include "XvfbTestMain.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The atom is interned with only_if_exists false, so an unknown name is created on the server.
// XCB_ATOM_NONE comes back only when the reply is missing. XCB allocates the reply with malloc,
// hence std::free, which also accepts null.
xcb_atom_t atomNamed(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, name.size(), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_connection_t* applicationConnection()
{
    // Reuses the connection Qt already holds, so the helpers open no connection of their own.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_client_message_event_t clientMessage(xcb_atom_t type, quint8 format, quint32 message,
                                         quint32 wParam)
{
    // Value-initialisation zeroes the fields left unset here, including window and the other data
    // words, so the filter never sees leftover bytes.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = format;
    event.type = type;
    event.data.data32[0] = message;
    event.data.data32[1] = wParam;
    return event;
}

} // namespace

class TestWinEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void clientMessages_data();
    void clientMessages();
    void otherEventsPassThrough();
    void messageFromAnotherClientReachesInstalledFilter();
    void monitorChangesReportDisplayChange();
    void workAreaOfWindow_data();
    void workAreaOfWindow();
    void workAreaOfUnknownWindowLeavesOutputAlone();
};

void TestWinEventFilter::clientMessages_data()
{
    QTest::addColumn<QByteArray>("atom");
    QTest::addColumn<bool>("sentByClient");
    QTest::addColumn<quint32>("message");
    QTest::addColumn<quint32>("wParam");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("requests");

    const QByteArray mover("_TESSAVIEW_WM_APP");
    // Across the rows, only message 0x800B with wParam 0xA1 on this atom emits a move. Every other
    // message of the atom is still consumed, and a different atom is not.
    QTest::newRow("move code asks for the move") << mover << false << 0x800Bu << 0xA1u << true << 1;
    QTest::newRow("sent-event bit is ignored") << mover << true << 0x800Bu << 0xA1u << true << 1;
    QTest::newRow("wParam 0 is consumed and asks nothing")
        << mover << true << 0x800Bu << 0u << true << 0;
    QTest::newRow("another wParam is consumed and asks nothing")
        << mover << true << 0x800Bu << 0xA2u << true << 0;
    QTest::newRow("another message of the atom is consumed")
        << mover << true << 0x800Cu << 0xA1u << true << 0;
    QTest::newRow("another atom passes on")
        << QByteArray("_TESSAVIEW_OTHER") << true << 0x800Bu << 0xA1u << false << 0;
}

void TestWinEventFilter::clientMessages()
{
    QFETCH(QByteArray, atom);
    QFETCH(bool, sentByClient);
    QFETCH(quint32, message);
    QFETCH(quint32, wParam);
    QFETCH(bool, consumed);
    QFETCH(int, requests);
    WinEventFilter filter;
    QSignalSpy moveSpy(&filter, &WinEventFilter::moveToScreenAtCursor);
    xcb_client_message_event_t event =
        clientMessage(atomNamed(applicationConnection(), atom), 32, message, wParam);
    // Setting the high bit marks the event as one delivered through SendEvent. The row expects the
    // same result, so the filter has to mask that bit off before checking the type.
    if (sentByClient)
        event.response_type |= 0x80;

    // The first argument is the event-type string Qt passes for XCB events, and the message
    // pointer is the event structure itself.
    QCOMPARE(filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr), consumed);
    QCOMPARE(moveSpy.count(), requests);
}

void TestWinEventFilter::otherEventsPassThrough()
{
    WinEventFilter filter;
    QSignalSpy moveSpy(&filter, &WinEventFilter::moveToScreenAtCursor);
    xcb_client_message_event_t mover =
        clientMessage(atomNamed(applicationConnection(), "_TESSAVIEW_WM_APP"), 32, 0x800B, 0xA1);
    xcb_expose_event_t expose{};
    expose.response_type = XCB_EXPOSE;

    QVERIFY(!filter.nativeEventFilter("xcb_generic_event_t", &expose, nullptr));
    // The same bytes under the Windows event-type string are not consumed, so the filter checks
    // the type string and not just the event contents.
    QVERIFY(!filter.nativeEventFilter("windows_generic_MSG", &mover, nullptr));
    QCOMPARE(moveSpy.count(), 0);
}

void TestWinEventFilter::messageFromAnotherClientReachesInstalledFilter()
{
    WinEventFilter filter;
    // Once installed on the application, the filter receives events that arrive on Qt's connection
    // through the event loop.
    qApp->installNativeEventFilter(&filter);
    QSignalSpy moveSpy(&filter, &WinEventFilter::moveToScreenAtCursor);
    QWindow window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A separate connection stands for another client; nullptr selects the display named by
    // DISPLAY.
    xcb_connection_t* sender = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(sender));
    xcb_client_message_event_t event =
        clientMessage(atomNamed(sender, "_TESSAVIEW_WM_APP"), 32, 0x800B, 0xA1);
    // The target is the shown window's X id. With an empty event mask, the server delivers the
    // event to the client that created that window.
    event.window = xcb_window_t(window.winId());
    xcb_send_event(sender, false, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // A round trip makes sure the server has taken the event before the connection goes.
    std::free(xcb_get_input_focus_reply(sender, xcb_get_input_focus(sender), nullptr));
    xcb_disconnect(sender);

    // wait() runs the event loop until the signal arrives or its default timeout passes.
    QVERIFY(moveSpy.wait());
    QCOMPARE(moveSpy.count(), 1);
    // Removing the filter before it goes out of scope keeps the application from calling into a
    // destroyed object.
    qApp->removeNativeEventFilter(&filter);
}

void TestWinEventFilter::monitorChangesReportDisplayChange()
{
    WinEventFilter filter;
    QSignalSpy displaySpy(&filter, &WinEventFilter::displayChanged);

    QVERIFY(XvfbServer::setMonitor(QStringLiteral("EXTRA"), QRect(0, 0, 800, 600)));
    QVERIFY(displaySpy.wait());
    // clear() drops the emission caused by adding the monitor; the next wait needs a fresh one
    // caused by the deletion.
    displaySpy.clear();
    QVERIFY(XvfbServer::deleteMonitor(QStringLiteral("EXTRA")));
    QVERIFY(displaySpy.wait());
}

void TestWinEventFilter::workAreaOfWindow_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QList<int>>("workArea");

    // The expected values are left, top, right and bottom, not x, y, width and height: the right
    // monitor spans 1920 to 3840.
    QTest::newRow("window on the left monitor")
        << QRect(100, 100, 300, 200) << QList<int>{0, 0, 1920, 1080};
    QTest::newRow("window on the right monitor")
        << QRect(2000, 100, 300, 200) << QList<int>{1920, 0, 3840, 1080};
    // A window from x 1800 to 2200 has 120 pixels on the left monitor and 280 on the right, and
    // gets the right monitor's work area.
    QTest::newRow("window across both, mostly right")
        << QRect(1800, 100, 400, 200) << QList<int>{1920, 0, 3840, 1080};
}

void TestWinEventFilter::workAreaOfWindow()
{
    QFETCH(QRect, geometry);
    QFETCH(QList<int>, workArea);
    QWindow window;
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // workAreaOfWindow fills the four values in left, top, right, bottom order.
    std::array<int, 4> rect{};
    QVERIFY(WinEventFilter::workAreaOfWindow(window.winId(), rect));
    QCOMPARE(QList<int>(rect.begin(), rect.end()), workArea);
}

void TestWinEventFilter::workAreaOfUnknownWindowLeavesOutputAlone()
{
    // The window is destroyed at the closing brace, so goneId names a window the server no longer
    // has.
    WId goneId = 0;
    {
        QWindow window;
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        goneId = window.winId();
    }
    std::array<int, 4> rect{1, 2, 3, 4};

    QVERIFY(!WinEventFilter::workAreaOfWindow(goneId, rect));
    QVERIFY(!WinEventFilter::workAreaOfWindow(0, rect));
    // Both failing calls leave the four values exactly as set, so a caller's earlier rectangle
    // survives.
    QCOMPARE(rect, (std::array<int, 4>{1, 2, 3, 4}));
}

TVW_XVFB_TEST_MAIN(TestWinEventFilter)
#include "tst_wineventfilter.moc"
