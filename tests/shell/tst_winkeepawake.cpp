/*
 * Tests WinKeepAwake, reached through instance() and driven by hold and release, against both the
 * X screen saver and a freedesktop ScreenSaver D-Bus service. initTestCase starts a private
 * dbus-daemon, points DBUS_SESSION_BUS_ADDRESS at it, registers FakeScreenSaver there and sets the
 * X saver timeout to 2 seconds. cleanupTestCase releases any hold and tears all of this down.
 * Saver state and idle time are read through the XScreenSaver extension on a separate Xlib
 * display.
 */
#include "WinKeepAwake.h"

#include "XvfbTestMain.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

using namespace Tvwa;

// Stands in for a desktop's screen-saver service on a private session bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Each D-Bus call appends one line here, in call order, so tests can compare the exact
    // sequence of calls.
    QStringList calls;

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        Q_UNUSED(reason);
        calls.append(QStringLiteral("Inhibit ") + application);
        // A fixed cookie lets the test check that UnInhibit is given the value Inhibit returned.
        return 4711;
    }
    void UnInhibit(uint cookie) { calls.append(QStringLiteral("UnInhibit %1").arg(cookie)); }
};

class TestWinKeepAwake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screenSaverStaysOffWhileHeld();
    void serviceIsInhibitedWithItsCookie();

private:
    int screenSaverState() const;
    unsigned long idleMs() const;

    QProcess m_bus;
    Display* m_display = nullptr;
    FakeScreenSaver m_fake;
};

void TestWinKeepAwake::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    QVERIFY(m_bus.waitForStarted());
    QVERIFY(m_bus.waitForReadyRead(10000));
    // With --print-address=1 the daemon writes its bus address as the first line on standard
    // output.
    const QByteArray address = m_bus.readLine().trimmed();
    // Set before anything asks for the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDBusConnection fake =
        QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("fake"));
    // The fake uses its own named connection, so it can own the service name apart from the
    // default session connection.
    QVERIFY(fake.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    QVERIFY(fake.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_fake,
                                QDBusConnection::ExportAllSlots));

    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    // xset "s 2" sets the saver timeout to 2 seconds, which screenSaverStaysOffWhileHeld waits
    // well past.
    QCOMPARE(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("2")}),
             0);
}

void TestWinKeepAwake::cleanupTestCase()
{
    // Releases any hold a failed test left, before the bus it may use is killed.
    WinKeepAwake::instance().release();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
    if (m_display)
        XCloseDisplay(m_display);
    m_bus.kill();
    m_bus.waitForFinished();
}

int TestWinKeepAwake::screenSaverState() const
{
    XScreenSaverInfo info = {};
    XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info);
    return info.state;
}

unsigned long TestWinKeepAwake::idleMs() const
{
    XScreenSaverInfo info = {};
    XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info);
    return info.idle;
}

void TestWinKeepAwake::screenSaverStaysOffWhileHeld()
{
    // Resetting the saver and syncing restarts the idle count, so the idle time measured below
    // starts at the hold.
    XResetScreenSaver(m_display);
    XSync(m_display, False);
    WinKeepAwake::instance().hold();
    WinKeepAwake::instance().hold();

    // Well past the 2 s timeout without any input, the saver is still off.
    QTRY_VERIFY_WITH_TIMEOUT(idleMs() >= 3500, 10000);
    QCOMPARE(screenSaverState(), ScreenSaverOff);

    // Held twice, released once: released.
    WinKeepAwake::instance().release();
    // A single release ends the hold even after two holds, so holds do not nest. The saver then
    // turns on once the 2-second timeout passes.
    QTRY_COMPARE_WITH_TIMEOUT(screenSaverState(), ScreenSaverOn, 10000);
}

void TestWinKeepAwake::serviceIsInhibitedWithItsCookie()
{
    m_fake.calls.clear();
    WinKeepAwake::instance().hold();
    QTRY_COMPARE(m_fake.calls,
                 QStringList{QStringLiteral("Inhibit ") + QCoreApplication::applicationName()});
    WinKeepAwake::instance().release();
    // UnInhibit may arrive after release returns, so the check retries until two calls are
    // recorded.
    QTRY_COMPARE(m_fake.calls.size(), 2);
    QCOMPARE(m_fake.calls.last(), QStringLiteral("UnInhibit 4711"));
}

TVW_XVFB_TEST_MAIN(TestWinKeepAwake)

#include "tst_winkeepawake.moc"
