/*
 * Tests a local-socket IPC server from the client side, mostly through requests sent by
 * IpcTestPeer, which frames a text, sends it and reads back the reply text. For each test, init
 * builds a TvwIpcServerAsync under a fresh window id, connects its request signals to handlers on
 * the test's own thread, starts it and waits for serverStarted; cleanup destroys it and checks
 * that its socket file is gone. The handlers set m_offGuiThread if any of them runs on another
 * thread, and GET_PLAYINGSTATUS is answered from m_playingStatus, so tests set that field before
 * asking. Some tests start a second server under a fixed id beside the one init made.
 */
#include "IpcTestPeer.h"
#include "TvwIpcAddress.h"
#include "TvwIpcServer.h"
#include "TvwIpcServerAsync.h"
#include "TvwWindowIds.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tvwa;

// Each private slot is one test function; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestTvwIpcServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dispatchTable_data();
    void dispatchTable();
    void requestsReachTheGuiThread_data();
    void requestsReachTheGuiThread();
    void playingStatusIsAnsweredByTheGuiThread();
    void playingStatusGivesUpOnABusyGuiThread();
    void secondStartCreatesNothing();
    void badPeersDoNotHoldOthers();
    void unfinishedRequestIsDroppedAtItsLimit_data();
    void unfinishedRequestIsDroppedAtItsLimit();
    void frameCapIsExact_data();
    void frameCapIsExact();
    void brokenListeningSocketIsOpenedAgain();
    void randomFramesAreAllAnswered();
    void socketIsPrivateToTheUser();
    void halfClosedPeerGetsItsReply_data();
    void halfClosedPeerGetsItsReply();
    void nameLockedAtStartIsTakenOnceFree_data();
    void nameLockedAtStartIsTakenOnceFree();
    void removedSocketIsServedAgain_data();
    void removedSocketIsServedAgain();

private:
    // Sends one request on a connection of its own and returns the reply text.
    QString request(const QString& text);

    // Window id of this test's server; every reply it gives begins with "(" + m_id + ")".
    QString m_id;
    // Socket path derived from m_id; cleanup requires it to be gone once the server is destroyed.
    QString m_path;
    std::unique_ptr<TvwIpcServerAsync> m_server;
    // The value the GET_PLAYINGSTATUS handler hands back; init resets it to 0.
    int m_playingStatus = 0;
    // Sticky flag, only ever OR-ed to true by the handlers, so one stray call off the test thread
    // fails every later check until init clears it.
    bool m_offGuiThread = false;
};

void TestTvwIpcServer::init()
{
    // Starts at 100 and grows across all tests and data rows (101, 102, ...), so no two tests in a
    // run share an id or socket path.
    static int counter = 100;
    m_id = TvwWindowIds::windowIdFromNumber(++counter);
    const QString name = TvwIpcAddress::serverName(m_id);
    m_path = TvwIpcAddress::socketPath(name);
    m_server = std::make_unique<TvwIpcServerAsync>(name, m_id);
    m_playingStatus = 0;
    m_offGuiThread = false;
    // The handler writes the status through the pointer the signal carries, and records whether it
    // ran off this object's thread.
    connect(m_server.get(), &TvwIpcServerAsync::reqGetPlayingStatus, this, [this](int* status) {
        m_offGuiThread |= QThread::currentThread() != thread();
        *status = m_playingStatus;
    });
    // One lambda serves the five action signals; it only checks the thread, since their arguments
    // are checked with QSignalSpy.
    const auto checkThread = [this] { m_offGuiThread |= QThread::currentThread() != thread(); };
    connect(m_server.get(), &TvwIpcServerAsync::reqQuit, this, checkThread);
    connect(m_server.get(), &TvwIpcServerAsync::reqSetRect, this, checkThread);
    connect(m_server.get(), &TvwIpcServerAsync::reqSetWindowState, this, checkThread);
    connect(m_server.get(), &TvwIpcServerAsync::reqMoveToScreen, this, checkThread);
    connect(m_server.get(), &TvwIpcServerAsync::reqSetWindowPinning, this, checkThread);
    // The spy exists before startServer, so a serverStarted emitted at once is still caught.
    QSignalSpy started(m_server.get(), &TvwIpcServerAsync::serverStarted);
    m_server->startServer();
    QVERIFY(started.wait());
    QVERIFY(m_server->isServerRunning());
}

void TestTvwIpcServer::cleanup()
{
    // Destroying the server must remove its socket file, which the next line checks.
    m_server.reset();
    QVERIFY(!QFileInfo::exists(m_path));
}

QString TestTvwIpcServer::request(const QString& text)
{
    // The peer goes out of scope on return, so the connection is closed after every request.
    IpcTestPeer peer(m_path);
    return peer.request(text);
}

void TestTvwIpcServer::dispatchTable_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply");

    // The request's id is never copied: every reply carries the server's own id, "%1".
    const auto row = [](const char* tag, const char* request, const char* reply) {
        QTest::newRow(tag) << QString::fromUtf8(request) << QString::fromUtf8(reply);
    };
    // The request carries another id and a stray argument, yet the reply names the server's own
    // id.
    row("GET_RUNNING", "(WID999999999)[GET_RUNNING]true", "(%1)[RET_RUNNING]true");
    row("GET_PLAYINGSTATUS", "(X)[GET_PLAYINGSTATUS]", "(%1)[RET_PLAYINGSTATUS]0");
    // The point may be negative; a word instead of a point is rejected.
    row("MOVE_TO_SCREEN with a point", "(X)[MOVE_TO_SCREEN]-100,200",
        "(%1)[RES_MOVE_TO_SCREEN]ACT");
    row("MOVE_TO_SCREEN without a point", "(X)[MOVE_TO_SCREEN]left", "(%1)[RES_MOVE_TO_SCREEN]REJ");
    row("QUIT", "(X)[QUIT]", "(%1)[RES_QUIT]ACT");
    row("SET_RECT valid", "(X)[SET_RECT]10,20,300,400", "(%1)[RES_RECT]ACT");
    row("SET_RECT zero width", "(X)[SET_RECT]10,20,0,50", "(%1)[RES_RECT]REJ");
    // The right edge, 2 + 2147483647, lies past the int range, yet the rectangle is still
    // accepted.
    row("SET_RECT far edges past the int range", "(X)[SET_RECT]2,2,2147483647,2147483647",
        "(%1)[RES_RECT]ACT");
    // A width of -2147483648, the lowest int, is rejected like a zero width.
    row("SET_RECT lowest size", "(X)[SET_RECT]10,20,-2147483648,50", "(%1)[RES_RECT]REJ");
    row("SET_RECT unparsable", "(X)[SET_RECT]10,20", "(%1)[RES_RECT]REJ");
    // Values are Qt::WindowState bits: 2 is maximized and 0 no state; 16 lies above
    // Qt::WindowActive (8) and is rejected, as are -1 and text.
    row("SET_WINDOWSTATE maximized", "(X)[SET_WINDOWSTATE]2", "(%1)[RES_WINDOWSTATE]ACT");
    row("SET_WINDOWSTATE no state", "(X)[SET_WINDOWSTATE]0", "(%1)[RES_WINDOWSTATE]ACT");
    row("SET_WINDOWSTATE negative", "(X)[SET_WINDOWSTATE]-1", "(%1)[RES_WINDOWSTATE]REJ");
    row("SET_WINDOWSTATE text", "(X)[SET_WINDOWSTATE]x", "(%1)[RES_WINDOWSTATE]REJ");
    row("SET_WINDOWSTATE unknown bit", "(X)[SET_WINDOWSTATE]16", "(%1)[RES_WINDOWSTATE]REJ");
    row("SET_WINDOWPINNING", "(X)[SET_WINDOWPINNING]true", "(%1)[RES_WINDOWPINNING]ACT");
    // What this process does not carry out is rejected, not acknowledged.
    row("START", "(X)[START]", "(%1)[RES_START]REJ");
    row("STOP", "(X)[STOP]", "(%1)[RES_STOP]REJ");
    row("PAUSE", "(X)[PAUSE]", "(%1)[RES_PAUSE]REJ");
    row("RELOAD", "(X)[RELOAD]", "(%1)[RES_RELOAD]REJ");
    row("SET_AUTOSTART", "(X)[SET_AUTOSTART]true", "(%1)[RES_AUTOSTART]REJ");
    // In the source the backslashes are escaped twice, so the request text holds two backslashes.
    row("SET_DATADIR", "(X)[SET_DATADIR]C:\\\\data", "(%1)[RES_DATADIR]REJ");
    row("SET_NAME", "(X)[SET_NAME]Lobby", "(%1)[RES_NAME]REJ");
    row("SET_POS", "(X)[SET_POS]5,,7", "(%1)[RES_POS]REJ");
    row("SET_SIZE", "(X)[SET_SIZE]0,0", "(%1)[RES_SIZE]REJ");
    // GET words that have no handler get the UNDEFINED reply word rather than a matching RET word.
    row("GET_AUTOSTART", "(X)[GET_AUTOSTART]", "(%1)[UNDEFINED]REJ");
    row("GET_DATADIR", "(X)[GET_DATADIR]", "(%1)[UNDEFINED]REJ");
    row("GET_NAME", "(X)[GET_NAME]", "(%1)[UNDEFINED]REJ");
    row("GET_RECT", "(X)[GET_RECT]", "(%1)[UNDEFINED]REJ");
    // Words are matched case-sensitively.
    row("lower-case word", "(A)[get_running]", "(%1)[UNDEFINED]REJ");
    row("reserved GET_WINDOWSTATE", "(A)[GET_WINDOWSTATE]", "(%1)[UNDEFINED]REJ");
    row("reserved GET_WINDOWPINNING", "(A)[GET_WINDOWPINNING]", "(%1)[UNDEFINED]REJ");
    row("reply word as request", "(A)[RET_RUNNING]true", "(%1)[UNDEFINED]REJ");
    row("reserved Error", "(A)[Error]", "(%1)[UNDEFINED]REJ");
    // Without the "(id)[word]" envelope the text cannot be dispatched at all.
    row("text without delimiters", "GET_RUNNING", "(%1)[UNDEFINED]REJ");
    row("empty text", "", "(%1)[UNDEFINED]REJ");
}

void TestTvwIpcServer::dispatchTable()
{
    QFETCH(QString, request);
    QFETCH(QString, reply);
    // The reply column holds "%1", filled here with this test's id.
    QCOMPARE(this->request(request), reply.arg(m_id));
}

void TestTvwIpcServer::requestsReachTheGuiThread_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariant>("value");
    // SIGNAL() gives the signature string QSignalSpy takes; an invalid QVariant means the signal
    // carries no argument to check.
    QTest::newRow("QUIT") << "(X)[QUIT]" << QByteArray(SIGNAL(reqQuit())) << QVariant();
    QTest::newRow("SET_RECT") << "(X)[SET_RECT]-10,20,300,400"
                              << QByteArray(SIGNAL(reqSetRect(QRect)))
                              << QVariant(QRect(-10, 20, 300, 400));
    // 6 is Qt::WindowMaximized (2) OR Qt::WindowFullScreen (4), passed on as one int.
    QTest::newRow("SET_WINDOWSTATE")
        << "(X)[SET_WINDOWSTATE]6" << QByteArray(SIGNAL(reqSetWindowState(int)))
        << QVariant(int(Qt::WindowMaximized | Qt::WindowFullScreen));
    QTest::newRow("MOVE_TO_SCREEN")
        << "(X)[MOVE_TO_SCREEN]2000,-30" << QByteArray(SIGNAL(reqMoveToScreen(QPoint)))
        << QVariant(QPoint(2000, -30));
    // "TRUE" in upper case counts as true and "no" as false.
    QTest::newRow("SET_WINDOWPINNING true")
        << "(X)[SET_WINDOWPINNING]TRUE" << QByteArray(SIGNAL(reqSetWindowPinning(bool)))
        << QVariant(true);
    QTest::newRow("SET_WINDOWPINNING false")
        << "(X)[SET_WINDOWPINNING]no" << QByteArray(SIGNAL(reqSetWindowPinning(bool)))
        << QVariant(false);
}

void TestTvwIpcServer::requestsReachTheGuiThread()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, signal);
    QFETCH(QVariant, value);
    QSignalSpy spy(m_server.get(), signal.constData());
    // The ACT reply can arrive before the signal reaches this thread, hence the polling
    // QTRY_COMPARE that runs the event loop.
    QVERIFY(this->request(request).endsWith(QStringLiteral("ACT")));
    QTRY_COMPARE(spy.size(), 1);
    if (value.isValid())
        QCOMPARE(spy.at(0).at(0), value);
    // Every handler, the one behind the spied signal included, must have run on the test's thread.
    QVERIFY(!m_offGuiThread);
}

void TestTvwIpcServer::playingStatusIsAnsweredByTheGuiThread()
{
    // 0x10 appears in the reply as decimal 16.
    m_playingStatus = 0x10;
    QCOMPARE(request(QStringLiteral("(X)[GET_PLAYINGSTATUS]")),
             QStringLiteral("(%1)[RET_PLAYINGSTATUS]16").arg(m_id));
    QVERIFY(!m_offGuiThread);
}

void TestTvwIpcServer::playingStatusGivesUpOnABusyGuiThread()
{
    // This thread blocks without an event loop, so the question can only time out; the
    // late answer then lands in the shared query after the reply has gone.
    QLocalSocket socket;
    // A bare socket and blocking waits keep this thread's event loop from running, unlike
    // IpcTestPeer::request.
    socket.connectToServer(m_path);
    QVERIFY(socket.waitForConnected());
    socket.write(IpcTestPeer::frame(QStringLiteral("(X)[GET_PLAYINGSTATUS]")));
    QByteArray reply;
    // Collects bytes until nothing arrives for four status timeouts, so the whole reply is in
    // before it is compared.
    while (socket.waitForReadyRead(TvwIpcServer::StatusTimeoutMs * 4))
        reply += socket.readAll();
    // mid(12) skips the 12-byte frame header and leaves the reply text.
    QCOMPARE(reply.mid(12), QStringLiteral("(%1)[UNDEFINED]REJ").arg(m_id).toUtf8());
    // Processes pending events once, so the late answer is handled before the next request is
    // checked.
    QTest::qWait(0);
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(m_id));
}

// A second startServer on a running server must neither restart it nor report a failure.
void TestTvwIpcServer::secondStartCreatesNothing()
{
    QSignalSpy started(m_server.get(), &TvwIpcServerAsync::serverStarted);
    QSignalSpy failed(m_server.get(), &TvwIpcServerAsync::serverStartingFailed);
    m_server->startServer();
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(m_id));
    // Counted only after a full request round-trip has run the event loop.
    QCOMPARE(started.size(), 0);
    QCOMPARE(failed.size(), 0);
}

void TestTvwIpcServer::badPeersDoNotHoldOthers()
{
    const QString running = QStringLiteral("(%1)[RET_RUNNING]true").arg(m_id);
    const QByteArray ask = IpcTestPeer::frame(QStringLiteral("(X)[GET_RUNNING]"));

    // Three pending peers: one silent, one with half a frame, one with 5 bytes, fewer than the
    // 12-byte header.
    IpcTestPeer silent(m_path);
    QVERIFY(silent.waitForConnected());
    IpcTestPeer half(m_path);
    QVERIFY(half.waitForConnected());
    half.write(ask.left(ask.size() / 2));
    IpcTestPeer tooShort(m_path);
    QVERIFY(tooShort.waitForConnected());
    tooShort.write(ask.left(5));

    // The server answers a fourth peer while keeping all three pending ones open.
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), running);
    QVERIFY(silent.isConnected());
    QVERIFY(half.isConnected());
    QVERIFY(tooShort.isConnected());

    // The rest of the half frame completes it.
    half.write(ask.mid(ask.size() / 2));
    QCOMPARE(half.reply(), running);

    // Fixed seed, so the 100 MiB of garbage is the same on every run; filling size / 4 quint32
    // values covers every byte.
    QRandomGenerator random(20240501);
    QByteArray garbage(100 * 1024 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    IpcTestPeer flood(m_path);
    QVERIFY(flood.waitForConnected());
    flood.write(garbage);
    garbage.clear();
    // Answered while the flood is still being sent or read.
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), running);
    // Dropped, not merely left unanswered: the server closes it long before the time a silent
    // peer is given.
    QVERIFY(flood.waitUntilDropped(TvwIpcServer::RequestTimeoutMs / 3));
    // A timeout of 0: the flooding peer must have no reply waiting.
    QVERIFY(flood.reply(0).isEmpty());
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), running);
}

void TestTvwIpcServer::unfinishedRequestIsDroppedAtItsLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray ask = IpcTestPeer::frame(QStringLiteral("(X)[GET_RUNNING]"));
    // Rows cut a GET_RUNNING frame at three places: before any byte, right after the 12-byte
    // header, and one byte before the end.
    QTest::newRow("silent peer") << QByteArray();
    QTest::newRow("header only") << ask.left(12);
    QTest::newRow("all but the last byte") << ask.chopped(1);
}

void TestTvwIpcServer::unfinishedRequestIsDroppedAtItsLimit()
{
    QFETCH(QByteArray, bytes);
    // A fixed id separate from init's counter, so this server runs beside the one init started.
    const QString id = QStringLiteral("WID000000099");
    TvwIpcServerAsync server(TvwIpcAddress::serverName(id), id);
    // 300 ms instead of the default, so a dropped peer shows the limit set here was applied.
    server.setRequestTimeout(300);
    QSignalSpy started(&server, &TvwIpcServerAsync::serverStarted);
    server.startServer();
    QVERIFY(started.wait());
    const QString path = TvwIpcAddress::socketPath(TvwIpcAddress::serverName(id));

    IpcTestPeer peer(path);
    QVERIFY(peer.waitForConnected());
    peer.write(bytes);
    // Far less than the default 30 s: only the limit set above can have closed it.
    QVERIFY(peer.waitUntilDropped(5000));
    QVERIFY(peer.reply(0).isEmpty());
    // The server still serves a new peer after dropping the stalled one.
    IpcTestPeer prompt(path);
    QCOMPARE(prompt.request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(id));
}

void TestTvwIpcServer::frameCapIsExact_data()
{
    QTest::addColumn<int>("textBytes");
    QTest::addColumn<QString>("reply");
    // 65536 bytes of text is the largest frame served; SET_NAME is rejected but answered. At 65537
    // bytes there is no reply and the peer is closed.
    QTest::newRow("64 KiB of text is served") << 65536 << QStringLiteral("(%1)[RES_NAME]REJ");
    QTest::newRow("one byte more is dropped") << 65537 << QString();
}

void TestTvwIpcServer::frameCapIsExact()
{
    QFETCH(int, textBytes);
    QFETCH(QString, reply);
    // ASCII, so characters and bytes agree.
    const QString text = QStringLiteral("(X)[SET_NAME]").leftJustified(textBytes, u'n');
    QCOMPARE(text.toUtf8().size(), textBytes);
    IpcTestPeer peer(m_path);
    QVERIFY(peer.waitForConnected());
    peer.write(IpcTestPeer::frame(text));
    // An empty expected reply means no reply at all.
    QCOMPARE(peer.reply(), reply.isEmpty() ? QString() : reply.arg(m_id));
    // Closed after the reply as well as after an oversize frame.
    QVERIFY(peer.waitUntilDropped(5000));
}

void TestTvwIpcServer::brokenListeningSocketIsOpenedAgain()
{
    // A server on this thread, so that its listening socket can be broken from here: /dev/null
    // in its place makes accept fail as no peer can.
    const QString id = QStringLiteral("WID000000098");
    // TvwIpcServer runs on this thread: startServer returns its result directly and has emitted
    // serverStarted by the time it returns.
    TvwIpcServer server(TvwIpcAddress::serverName(id), id);
    QSignalSpy started(&server, &TvwIpcServer::serverStarted);
    QVERIFY(server.startServer());
    QCOMPARE(started.size(), 1);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(devNull >= 0);
    // dup2 puts /dev/null in place of the listening descriptor, leaving the descriptor number
    // unchanged.
    QVERIFY(::dup2(devNull, server.socketDescriptor()) >= 0);
    ::close(devNull);

    // The server notices the broken socket, opens it again and emits serverStarted a second time.
    QTRY_COMPARE(started.size(), 2);
    QVERIFY(server.isListening());
    IpcTestPeer peer(TvwIpcAddress::socketPath(TvwIpcAddress::serverName(id)));
    QCOMPARE(peer.request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(id));
}

void TestTvwIpcServer::randomFramesAreAllAnswered()
{
    // Request words, words the server does not take, reply words, an empty word and delimiter
    // characters, so the envelope's parsing is also tried.
    const QStringList words = {
        "GET_RUNNING",
        "GET_PLAYINGSTATUS",
        "MOVE_TO_SCREEN",
        "SET_RECT",
        "SET_WINDOWSTATE",
        "SET_POS",
        "SET_SIZE",
        "SET_NAME",
        "START",
        "GET_RECT",
        "RET_RUNNING",
        "UNDEFINED",
        "",
        "(",
        "]\\",
    };
    // Fixed seed, so a failing text recurs on the next run.
    QRandomGenerator random(7);
    const auto randomText = [&random](int maxLength) {
        QString text;
        // bounded is exclusive at the top, so lengths run from 0 to maxLength.
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += QChar(char16_t(random.bounded(0x20, 0x3100)));
        return text;
    };
    // Half the texts are raw noise, half are wrapped in the "(id)[word]text" envelope.
    for (int n = 0; n < 10000; ++n) {
        const QString text =
            random.bounded(2) == 0
                ? randomText(200)
                : QStringLiteral("(%1)[%2]%3")
                      .arg(randomText(12), words.at(random.bounded(int(words.size()))),
                           randomText(24));
        const QString reply = request(text);
        // Only the prefix with the server's id is required; the text that failed is printed.
        QVERIFY2(reply.startsWith(QStringLiteral("(%1)[").arg(m_id)), qPrintable(text));
    }
}

void TestTvwIpcServer::socketIsPrivateToTheUser()
{
    struct stat info = {};
    // The folder that holds the socket must be mode 0700.
    QCOMPARE(::stat(QFile::encodeName(QFileInfo(m_path).path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // No group or other permission bits on the socket itself.
    QCOMPARE(info.st_mode & 077, 0u);

    // Switching to another user needs root.
    if (::geteuid() != 0)
        QSKIP("Trying another user needs root");
    QProcess other;
    // Runs in the child before exec: it takes uid and gid 65534, or exits with 4 if either change
    // fails.
    other.setChildProcessModifier([] {
        // nobody/nogroup
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(4);
    });
    other.start(QStringLiteral(TVW_IPC_PEER), {QStringLiteral("connect"), m_path});
    QVERIFY(other.waitForFinished());
    // Exit code 3 is what the test expects from the helper when the other user cannot reach the
    // socket.
    QCOMPARE(other.exitCode(), 3);
    // The same program as this user does reach the server.
    other.setChildProcessModifier({});
    other.start(QStringLiteral(TVW_IPC_PEER), {QStringLiteral("connect"), m_path});
    QVERIFY(other.waitForFinished());
    QCOMPARE(other.exitCode(), 0);
}

void TestTvwIpcServer::halfClosedPeerGetsItsReply_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply");
    QTest::newRow("GET_RUNNING, answered on the server's thread") << "(X)[GET_RUNNING]"
                                                                  << "(%1)[RET_RUNNING]true";
    QTest::newRow("GET_PLAYINGSTATUS, answered by the GUI thread") << "(X)[GET_PLAYINGSTATUS]"
                                                                   << "(%1)[RET_PLAYINGSTATUS]4";
    QTest::newRow("QUIT, handed to the GUI thread") << "(X)[QUIT]"
                                                    << "(%1)[RES_QUIT]ACT";
}

void TestTvwIpcServer::halfClosedPeerGetsItsReply()
{
    QFETCH(QString, request);
    QFETCH(QString, reply);
    // 4 is the value the GET_PLAYINGSTATUS row expects.
    m_playingStatus = 4;
    IpcTestPeer peer(m_path);
    QVERIFY(peer.waitForConnected());
    peer.write(IpcTestPeer::frame(request));
    // Half-closes the connection: the server sees end of input but must still write its reply.
    QVERIFY(peer.shutdownWriting());
    // The GUI thread is busy for a moment, as it is while a scene loads: the end of the
    // request arrives long before the answer.
    QThread::msleep(300);
    QCOMPARE(peer.reply(), reply.arg(m_id));
}

void TestTvwIpcServer::nameLockedAtStartIsTakenOnceFree_data()
{
    QTest::addColumn<bool>("freedAfterFailure");
    QTest::newRow("freed while the first tries run") << false;
    QTest::newRow("freed after the server reported it cannot listen") << true;
}

void TestTvwIpcServer::nameLockedAtStartIsTakenOnceFree()
{
    QFETCH(bool, freedAfterFailure);
    const QString id = QStringLiteral("WID000000097");
    const QString name = TvwIpcAddress::serverName(id);
    // Held as a server going away holds it.
    const QByteArray lockPath = QFile::encodeName(TvwIpcAddress::socketPath(name) + ".lock");
    // The lock file beside the socket, created with mode 0600 if it does not exist.
    int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(lock >= 0);
    // Closes the descriptor at most once, so the timer or explicit call and the scope guard can
    // all run it.
    const auto release = [&lock] {
        if (lock >= 0)
            ::close(lock);
        lock = -1;
    };
    const auto releaseAtEnd = qScopeGuard(release);
    // An exclusive, non-blocking flock, taken before the server starts, must succeed.
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

    TvwIpcServerAsync server(name, id);
    QSignalSpy started(&server, &TvwIpcServerAsync::serverStarted);
    QSignalSpy failed(&server, &TvwIpcServerAsync::serverStartingFailed);
    server.startServer();
    // Either the server first reports failure within 10 s and the lock is freed afterwards, or the
    // lock is freed after 300 ms while it is still trying; it must start in both cases.
    if (freedAfterFailure) {
        QVERIFY(failed.wait(10000));
        QCOMPARE(started.size(), 0);
        release();
    } else {
        QTimer::singleShot(300, this, release);
    }
    QVERIFY(started.wait(10000));
    // serverStartingFailed is emitted once if the lock outlived the first tries, and never
    // otherwise.
    QCOMPARE(failed.size(), freedAfterFailure ? 1 : 0);
    IpcTestPeer peer(TvwIpcAddress::socketPath(name));
    QCOMPARE(peer.request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(id));
}

void TestTvwIpcServer::removedSocketIsServedAgain_data()
{
    // "%1" stands for the socket's path.
    QTest::addColumn<QStringList>("removed");
    // "%1" is filled with m_path; "folder" removes the socket's whole folder.
    QTest::newRow("socket file") << QStringList{QStringLiteral("%1")};
    QTest::newRow("socket file and lock")
        << QStringList{QStringLiteral("%1"), QStringLiteral("%1.lock")};
    QTest::newRow("the whole socket folder") << QStringList{QStringLiteral("folder")};
}

void TestTvwIpcServer::removedSocketIsServedAgain()
{
    QFETCH(QStringList, removed);
    for (const QString& path : std::as_const(removed)) {
        if (path == u"folder")
            QVERIFY(QDir(QFileInfo(m_path).path()).removeRecursively());
        else
            QVERIFY(QFile::remove(path.arg(m_path)));
    }
    // All three rows must leave no socket file behind before the wait starts.
    QVERIFY(!QFileInfo::exists(m_path));

    // The server recreates the socket without being told, within 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_path), 20000);
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")),
             QStringLiteral("(%1)[RET_RUNNING]true").arg(m_id));
}

// A main with QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTvwIpcServer)
#include "tst_tvwipcserver.moc"
