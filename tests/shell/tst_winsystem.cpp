/*
 * Tests WinSystem on its own XvfbServer with two monitors, LEFT and RIGHT, where
 * QT_SCREEN_SCALE_FACTORS scales RIGHT by 2. Monitor listing, screenAreaAt and monitorRectAndDpiAt
 * give physical pixels. Key queries are driven by real xdotool presses. The window calls move and
 * raise a shown QWindow. The rescue calls are checked to do nothing while two processes with the
 * application's name run. main starts the server and sets the platform variables before
 * QGuiApplication exists.
 */
#include "WinSystem.h"

#include "TestChild.h"
#include "XvfbServer.h"
#include "WinProcess.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

using namespace Tvwa;

// Runs on an X server of its own: LEFT at 100 % and RIGHT at 200 %.
class TestWinSystem : public QObject
{
    Q_OBJECT

private slots:
    void monitorsAreListed();
    void screenAreaAt_data();
    void screenAreaAt();
    void monitorOffScreenLeavesDpiAlone();
    void heldKeys_data();
    void heldKeys();
    void keysOutsideTheTableAreNeverHeld();
    void windowMovesAndStaysPutWhenRaised();
    void rescueFindsNothingWhileAnotherPlayerRuns();
};

void TestWinSystem::monitorsAreListed()
{
    const QList<WinMonitorInfo> monitors = WinSystem::enumDisplayMonitors();
    QCOMPARE(monitors.size(), 2);
    QCOMPARE(monitors[0].rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(monitors[0].workRect, QRect(0, 0, 1920, 1080));
    QCOMPARE(monitors[0].dpi, 96);
    QCOMPARE(monitors[0].scale, 1.0f);
    QCOMPARE(monitors[1].rect, QRect(1920, 0, 1920, 1080));
    QCOMPARE(monitors[1].workRect, QRect(1920, 0, 1920, 1080));
    // RIGHT's dpi is 96 times its scale factor of 2.
    QCOMPARE(monitors[1].dpi, 192);
    QCOMPARE(monitors[1].scale, 2.0f);

    int dpi = 0;
    // The out-pointer receives the dpi of the monitor that holds the point.
    QCOMPARE(WinSystem::monitorRectAndDpiAt(QPoint(3000, 900), &dpi), QRect(1920, 0, 1920, 1080));
    QCOMPARE(dpi, 192);
}

void TestWinSystem::screenAreaAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("area");
    QTest::newRow("on LEFT") << QPoint(500, 500) << QRect(0, 0, 1920, 1080);
    // Inside RIGHT's logical 960x540, the result is that logical size from the monitor's corner.
    // At 3000,900 the point lies past it, so the physical rectangle comes back.
    QTest::newRow("on RIGHT inside its logical screen")
        << QPoint(2000, 100) << QRect(1920, 0, 960, 540);
    QTest::newRow("on RIGHT outside its logical screen")
        << QPoint(3000, 900) << QRect(1920, 0, 1920, 1080);
    // x 3840 is one past RIGHT's last column, so no monitor holds it and an empty QRect comes
    // back.
    QTest::newRow("right of both") << QPoint(3840, 10) << QRect();
    QTest::newRow("below both") << QPoint(10, 1200) << QRect();
}

void TestWinSystem::screenAreaAt()
{
    QFETCH(QPoint, point);
    QFETCH(QRect, area);
    QCOMPARE(WinSystem::screenAreaAt(point), area);
}

void TestWinSystem::monitorOffScreenLeavesDpiAlone()
{
    int dpi = -7;
    // For a point on no monitor, the rectangle is empty and dpi is not written, so -7 survives.
    QCOMPARE(WinSystem::monitorRectAndDpiAt(QPoint(-1, -1), &dpi), QRect());
    QCOMPARE(dpi, -7);
}

void TestWinSystem::heldKeys_data()
{
    QTest::addColumn<QString>("xdotoolKey");
    QTest::addColumn<int>("qtKey");
    QTest::newRow("Shift") << "shift" << int(Qt::Key_Shift);
    QTest::newRow("right Shift") << "Shift_R" << int(Qt::Key_Shift);
    QTest::newRow("F5") << "F5" << int(Qt::Key_F5);
    QTest::newRow("letter") << "a" << int(Qt::Key_A);
    QTest::newRow("space") << "space" << int(Qt::Key_Space);
}

void TestWinSystem::heldKeys()
{
    QFETCH(QString, xdotoolKey);
    QFETCH(int, qtKey);
    // Each row starts by requiring its key to be up, so a key left down by an earlier row would
    // fail here.
    QVERIFY(!WinSystem::isKeyPressed(qtKey));

    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keydown"), xdotoolKey}),
             0);
    QTRY_VERIFY(WinSystem::isKeyPressed(qtKey));
    // isShiftPressed is true only in the two Shift rows, so it reports left and right Shift alike.
    QCOMPARE(WinSystem::isShiftPressed(), qtKey == Qt::Key_Shift);

    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), xdotoolKey}),
             0);
    // The retry allows for the release reaching the server after xdotool exits.
    QTRY_VERIFY(!WinSystem::isKeyPressed(qtKey));
}

void TestWinSystem::keysOutsideTheTableAreNeverHeld()
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keydown"), QStringLiteral("plus")}),
             0);
    // Plus is held down yet reported up, because isKeyPressed only answers for keys in its own
    // table.
    QVERIFY(!WinSystem::isKeyPressed(Qt::Key_Plus));
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keyup"), QStringLiteral("plus")}),
             0);
}

void TestWinSystem::windowMovesAndStaysPutWhenRaised()
{
    // A null window gives a null rectangle rather than an error.
    QVERIFY(WinSystem::windowRect(nullptr).isNull());
    QWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(WinSystem::moveWindow(&window, QRect(200, 150, 640, 480), true));
    // The move is applied after moveWindow returns, so the rectangle is polled until it matches.
    QTRY_COMPARE(WinSystem::windowRect(&window), QRect(200, 150, 640, 480));

    QVERIFY(WinSystem::setTopmost(&window, true));
    QVERIFY(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    // setTopmost adds the stay-on-top flag without changing the position the move set.
    QCOMPARE(WinSystem::windowRect(&window), QRect(200, 150, 640, 480));
}

void TestWinSystem::rescueFindsNothingWhileAnotherPlayerRuns()
{
    // Another process of this program's name stands for a second player.
    QCoreApplication::setApplicationName(QStringLiteral("tvw_test_child"));
    TestChild first;
    TestChild second;
    QCOMPARE(first.start({QStringLiteral("wait")}), QByteArray("ready"));
    QCOMPARE(second.start({QStringLiteral("wait")}), QByteArray("ready"));
    QVERIFY(WinProcess::processIdsOfApplication().size() >= 2);

    // Both rescue calls return false while at least two processes with that name run.
    QVERIFY(!WinSystem::centreOtherWindows());
    QVERIFY(!WinSystem::centreWindowsAt(QPoint(500, 500)));
    QVERIFY(first.finish());
    QVERIFY(second.finish());
}

int main(int argc, char** argv)
{
    XvfbServer server;
    // If the server did not start, main exits with 1 before any Qt object exists.
    if (!server.isRunning())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The factors are set per screen name before QGuiApplication is built, because Qt reads them
    // at start-up.
    qputenv("QT_SCREEN_SCALE_FACTORS", "LEFT=1;RIGHT=2");
    QGuiApplication app(argc, argv);
    TestWinSystem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_winsystem.moc"
