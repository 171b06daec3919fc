/*
 * Runs the mover program TVW_DISPLAYSHIFT against player processes on the X server started in
 * initTestCase, and checks the result from both sides. PlayerProcess launches a player and reads
 * back the lines it prints. sendClientMessage and pingAndWait talk to the player's window directly
 * over X. The player answers a ping through its event queue, so once the reply appears every
 * message sent before it has been handled, and the counts of move-request and passed-on lines are
 * final.
 */
#include "XvfbServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>

#include <memory>

namespace {

// The message number and wParam the player is expected to turn into a move. The rows of
// playerConsumesEveryMoverMessage show that any other pair gives no move-request.
constexpr long moverMessage = 0x800B;
constexpr long moveCode = 0xA1;

// One stand-in player process and the lines it has written so far.
class PlayerProcess
{
public:
    explicit PlayerProcess(const QString& program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Forces the xcb platform so the player talks to the X server named by DISPLAY.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {});
    }
    // Kills and reaps the player so that no window outlives its test and shows up in the mover's
    // search in a later one.
    ~PlayerProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    [[nodiscard]] int count(const QString& line) { return int(lines().count(line)); }
    [[nodiscard]] bool has(const QString& line) { return count(line) > 0; }
    // The window id from "ready <id>"; 0 until the window is shown.
    [[nodiscard]] unsigned long window()
    {
        // The player prints the id in decimal, so toULong parses it with its default base.
        const QStringList all = lines();
        for (const QString& line : all) {
            if (line.startsWith(QLatin1String("ready ")))
                return line.mid(6).toULong();
        }
        return 0;
    }

private:
    QStringList lines()
    {
        // Output accumulates across calls because readAllStandardOutput returns only bytes not
        // read before.
        m_output += m_process.readAllStandardOutput();
        return QString::fromLocal8Bit(m_output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QProcess m_process;
    QByteArray m_output;
};

// Sends a client message of the given type from a connection of its own, as the mover
// does; closing the connection waits until the server has taken it.
bool sendClientMessage(unsigned long window, const char* type, long message, long wParam)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = message;
    event.xclient.data.l[1] = wParam;
    // With an empty event mask, XSendEvent delivers the event to the client that created the
    // window, which is the player.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display);
    return sent;
}

// Everything sent to the player before the ping has been handled once the ping shows.
bool pingAndWait(PlayerProcess& player)
{
    if (!sendClientMessage(player.window(), "_TVW_TEST_PING", 0, 0))
        return false;
    return QTest::qWaitFor([&player] { return player.has(QStringLiteral("ping")); }, 10000);
}

} // namespace

class TestDisplayShift : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reachesEveryPlayerOnceAndMovesItToTheCursor();
    void playerConsumesEveryMoverMessage_data();
    void playerConsumesEveryMoverMessage();
    void withoutDisplayFails_data();
    void withoutDisplayFails();

private:
    std::unique_ptr<XvfbServer> m_server;
};

void TestDisplayShift::initTestCase()
{
    m_server = std::make_unique<XvfbServer>();
    QVERIFY(m_server->isRunning());
}

void TestDisplayShift::reachesEveryPlayerOnceAndMovesItToTheCursor()
{
    QTemporaryDir folder;
    // A copy whose name has one letter more than the players' names. The mover must match whole
    // names, so this process must be left alone while the two started from TVW_TEST_PLAYER are
    // moved.
    const QString lookAlike = folder.filePath(QStringLiteral("TessaviewX"));
    QVERIFY(QFile::copy(QStringLiteral(TVW_TEST_PLAYER), lookAlike));
    PlayerProcess first(QStringLiteral(TVW_TEST_PLAYER));
    PlayerProcess second(QStringLiteral(TVW_TEST_PLAYER));
    PlayerProcess other(lookAlike);
    for (PlayerProcess* player : {&first, &second, &other})
        QTRY_VERIFY_WITH_TIMEOUT(player->window() != 0, 20000);
    // Puts the pointer at (2880, 540), a point the test later expects to lie on the screen named
    // RIGHT.
    QVERIFY(XvfbServer::run(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("2880"), QStringLiteral("540")}));

    QProcess mover;
    mover.start(QStringLiteral(TVW_DISPLAYSHIFT), {});
    QVERIFY(mover.waitForFinished());
    QCOMPARE(mover.exitStatus(), QProcess::NormalExit);
    QCOMPARE(mover.exitCode(), 0);
    const QString trace = QString::fromLocal8Bit(mover.readAllStandardOutput());
    // The trace must name each real player's pid but never the copy's, and report exactly two
    // posted messages, one per player.
    QVERIFY(trace.startsWith(QLatin1String("Start moving Tessaview to a current monitor...\n")));
    for (PlayerProcess* player : {&first, &second})
        QVERIFY(trace.contains(QStringLiteral("Tessaview is found. id: %1\n").arg(player->pid())));
    QVERIFY(!trace.contains(QStringLiteral("id: %1\n").arg(other.pid())));
    QCOMPARE(trace.count(QLatin1String("Post Window Message; Result: 1")), 2);

    // Pings all three, the copy included, so any message that reached a player has been handled
    // before the counts are read.
    for (PlayerProcess* player : {&first, &second, &other})
        QVERIFY(pingAndWait(*player));
    for (PlayerProcess* player : {&first, &second}) {
        QCOMPARE(player->count(QStringLiteral("move-request")), 1);
        // The screen change follows the geometry change asynchronously, so it is polled for up to
        // 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(player->has(QStringLiteral("screen RIGHT")), 10000);
    }
    QCOMPARE(other.count(QStringLiteral("move-request")), 0);
    QVERIFY(!other.has(QStringLiteral("screen RIGHT")));
}

void TestDisplayShift::playerConsumesEveryMoverMessage_data()
{
    QTest::addColumn<long>("message");
    QTest::addColumn<long>("wParam");
    QTest::addColumn<int>("requests");

    // Only this first pair may produce a request. Each later row changes one of the two values.
    QTest::newRow("move code") << moverMessage << moveCode << 1;
    QTest::newRow("wParam 0") << moverMessage << 0L << 0;
    QTest::newRow("another wParam") << moverMessage << 0xA2L << 0;
    QTest::newRow("another message number") << 0x800CL << moveCode << 0;
}

void TestDisplayShift::playerConsumesEveryMoverMessage()
{
    QFETCH(long, message);
    QFETCH(long, wParam);
    QFETCH(int, requests);
    PlayerProcess player(QStringLiteral(TVW_TEST_PLAYER));
    QTRY_VERIFY_WITH_TIMEOUT(player.window() != 0, 20000);

    QVERIFY(sendClientMessage(player.window(), "_TESSAVIEW_WM_APP", message, wParam));
    QVERIFY(pingAndWait(player));

    QCOMPARE(player.count(QStringLiteral("move-request")), requests);
    // No row may print passed-on: the player's filter must swallow every message of this type,
    // whatever its numbers are.
    QVERIFY(!player.has(QStringLiteral("passed-on")));
}

void TestDisplayShift::withoutDisplayFails_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("DISPLAY unset") << QString() << QByteArray("DISPLAY is not set");
    QTest::newRow("no server at DISPLAY")
        << QStringLiteral(":999") << QByteArray("Cannot open the X display \":999\"");
}

void TestDisplayShift::withoutDisplayFails()
{
    QFETCH(QString, display);
    QFETCH(QByteArray, reason);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DISPLAY is removed first and set only when the row names one, so the unset case really runs
    // without it.
    environment.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess mover;
    mover.setProcessEnvironment(environment);

    mover.start(QStringLiteral(TVW_DISPLAYSHIFT), {});

    QVERIFY(mover.waitForFinished());
    QCOMPARE(mover.exitStatus(), QProcess::NormalExit);
    QCOMPARE(mover.exitCode(), 1);
    // Even when the display cannot be opened, the start line is printed and nothing else may
    // follow it on standard output.
    QCOMPARE(mover.readAllStandardOutput(),
             QByteArray("Start moving Tessaview to a current monitor...\n"));
    const QByteArray error = mover.readAllStandardError();
    QVERIFY2(error.startsWith(reason), error.constData());
}

QTEST_GUILESS_MAIN(TestDisplayShift)
#include "tst_displayshift.moc"
