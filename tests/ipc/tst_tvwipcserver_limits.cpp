// What peers can make a serving process hold, tried against a real server process.
#include "IpcPeerProcess.h"
#include "IpcTestPeer.h"
#include "TvwIpcAskerFlood.h"
#include "TvwIpcServer.h"
#include "TvwWindowIds.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <linux/sockios.h>

using namespace Tvwa;

namespace {

using Peers = std::vector<std::unique_ptr<QLocalSocket>>;

// Resident sizes under a sanitizer include its shadow memory, and its pace stretches the stall.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif

// comeBack: a peer the server closes connects again, as often as it is closed.
Peers connectPeers(const QString& path, int count, const QByteArray& bytes = {},
                   bool comeBack = false)
{
    Peers peers;
    for (int n = 0; n < count; ++n) {
        auto* peer = peers.emplace_back(std::make_unique<QLocalSocket>()).get();
        // A peer the server's queue cannot take yet connects later; it writes once it is in.
        if (!bytes.isEmpty())
            QObject::connect(peer, &QLocalSocket::connected, peer,
                             [peer, bytes] { peer->write(bytes); });
        if (comeBack)
            QObject::connect(peer, &QLocalSocket::disconnected, peer, [peer, path] {
                QTimer::singleShot(0, peer, [peer, path] { peer->connectToServer(path); });
            });
        peer->connectToServer(path);
    }
    return peers;
}

// True once the server has read everything the peer wrote.
bool allTaken(QLocalSocket& peer)
{
    int unread = -1;
    return peer.state() == QLocalSocket::ConnectedState && peer.bytesToWrite() == 0 &&
           ::ioctl(int(peer.socketDescriptor()), SIOCOUTQ, &unread) == 0 && unread == 0;
}

const QByteArray SlowToAnswer("slow to answer the playing status");
const QByteArray FloodStarted("askers wait for the playing status, the most that may");
const QByteArray FloodEnded("askers of the playing status were answered without it");
// The flood is over once nobody was turned away for a while.
constexpr int FloodEndsWithinMs = TvwIpcAskerFlood::QuietMs + 60000;

// The count of the flood's end line; -1 without one.
qint64 turnedAwayInFlood(const QByteArray& log)
{
    static const QRegularExpression ended(QStringLiteral("(\\d+) ") +
                                          QString::fromUtf8(FloodEnded));
    const auto match = ended.match(QString::fromUtf8(log));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Peers the server has neither read to the end nor closed yet.
qsizetype undecidedCount(const Peers& peers)
{
    return std::count_if(peers.begin(), peers.end(), [](const auto& peer) {
        return peer->state() != QLocalSocket::UnconnectedState && !allTaken(*peer);
    });
}

qsizetype connectedCount(const Peers& peers)
{
    return std::count_if(peers.begin(), peers.end(), [](const auto& peer) {
        return peer->state() == QLocalSocket::ConnectedState;
    });
}

// Whether the server has closed the peer; the kernel knows before this process's event loop
// has noticed.
bool closedByServer(const QLocalSocket& peer)
{
    pollfd polled = {int(peer.socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&polled, 1, 0) == 1 && (polled.revents & (POLLHUP | POLLRDHUP)) != 0;
}

// Peers the server holds now, however many of its closes this process has yet to see.
qsizetype heldCount(const Peers& peers)
{
    return std::count_if(peers.begin(), peers.end(), [](const auto& peer) {
        return peer->state() == QLocalSocket::ConnectedState && !closedByServer(*peer);
    });
}

} // namespace

class TestTvwIpcServerLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void runningOutOfDescriptorsKeepsTheServer_data();
    void runningOutOfDescriptorsKeepsTheServer();
    void stalledGuiThreadIsNotSentRequestTexts();
    void stalledGuiThreadIsSentABoundedQueue();
    void unfinishedRequestsOfManyPeersAreBounded();
    void playingStatusDoesNotHoldOtherPeers_data();
    void playingStatusDoesNotHoldOtherPeers();
    void fullServerTakesANewcomer_data();
    void fullServerTakesANewcomer();
    void shortRequestFitsBesideLargeUnfinishedOnes();
    void statusAskersLeaveRoomForGetRunning();
    void floodOfStatusAskersIsLoggedAsOneFlood();
    void stalledGuiThreadIsLoggedOncePerStall();
    void saturatedServerAnswersANewcomerSoon_data();
    void saturatedServerAnswersANewcomerSoon();

private:
    QString request(const QString& text) const
    {
        IpcTestPeer peer(m_path);
        return peer.request(text);
    }
    QString reply(const char* text) const { return QString::fromUtf8(text).arg(m_id); }
    QStringList askAtOnce(int count, const QString& text) const;

    QString m_id;
    QString m_path;
};

// Connects the askers and lets every one of them be taken in before any of them asks.
QStringList TestTvwIpcServerLimits::askAtOnce(int count, const QString& text) const
{
    std::vector<std::unique_ptr<IpcTestPeer>> askers;
    for (int n = 0; n < count; ++n) {
        askers.push_back(std::make_unique<IpcTestPeer>(m_path));
        if (!askers.back()->waitForConnected())
            return {};
    }
    // The server takes its peers in the order they connected: this one comes last.
    if (request(QStringLiteral("(X)[GET_RUNNING]")).isEmpty())
        return {};
    const QByteArray frame = IpcTestPeer::frame(text);
    for (const auto& asker : askers)
        asker->write(frame);
    QStringList replies;
    for (const auto& asker : askers)
        replies << asker->reply();
    return replies;
}

void TestTvwIpcServerLimits::initTestCase()
{
    // This process holds more than a thousand peers at once.
    rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max < 4096)
        QSKIP("The descriptor limit is too low for this many peers");
    limit.rlim_cur = limit.rlim_max;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
}

void TestTvwIpcServerLimits::init()
{
    static int counter = 200;
    m_id = TvwWindowIds::windowIdFromNumber(++counter);
    m_path = IpcPeerProcess::socketPath(m_id);
}

void TestTvwIpcServerLimits::runningOutOfDescriptorsKeepsTheServer_data()
{
    QTest::addColumn<int>("descriptors");
    QTest::addColumn<int>("peerCount");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("more peers than are served at once")
        << 1024 << 1100 << QByteArray("IPC server: 128 peers at once");
    QTest::newRow("fewer descriptors than peers served at once")
        << 64 << 200 << QByteArray("IPC server: 4 peers at once");
}

void TestTvwIpcServerLimits::runningOutOfDescriptorsKeepsTheServer()
{
    QFETCH(int, descriptors);
    QFETCH(int, peerCount);
    QFETCH(QByteArray, logged);
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing({QStringLiteral("prlimit"),
                                             QStringLiteral("--nofile=%1:%1").arg(descriptors),
                                             QStringLiteral("--")}));

    Peers peers = connectPeers(m_path, peerCount);
    QVERIFY(QTest::qWaitFor([&] { return server.log().contains(logged) || !QFile::exists(m_path); },
                            30000));
    QVERIFY2(QFile::exists(m_path), server.log().constData());
    QVERIFY2(server.log().contains(logged), server.log().constData());
    peers.clear();

    // The name still leads to this window: it answers and can be told to quit.
    QVERIFY2(QTest::qWaitFor([this] { return IpcPeerProcess::answersRunning(m_id); }, 10000),
             server.log().constData());
    QCOMPARE(request(QStringLiteral("(X)[QUIT]")), reply("(%1)[RES_QUIT]ACT"));
    QVERIFY(server.waitForExit());
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(!QFile::exists(m_path));
}

void TestTvwIpcServerLimits::stalledGuiThreadIsNotSentRequestTexts()
{
    if (!MemoryIsMeasurable)
        QSKIP("Memory is not measurable under a sanitizer");
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    const qint64 peakBefore = server.memoryKiB("VmHWM");
    server.command("hold");
    QVERIFY(server.waitForLine("stalling"));

    // 600 requests of the largest size the protocol allows: 75 MiB as the UTF-16 texts a
    // queue to the GUI thread would hold.
    const QString name = QStringLiteral("(X)[SET_NAME]").leftJustified(65536, u'n');
    for (int n = 0; n < 600; ++n)
        QCOMPARE(request(name), reply("(%1)[RES_NAME]REJ"));
    const qint64 grownKiB = server.memoryKiB("VmHWM") - peakBefore;
    QVERIFY2(grownKiB < 24 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grownKiB)));
}

void TestTvwIpcServerLimits::stalledGuiThreadIsSentABoundedQueue()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    server.command("hold");
    QVERIFY(server.waitForLine("stalling"));

    QStringList replies;
    for (int n = 0; n < 100; ++n)
        replies << request(QStringLiteral("(X)[SET_RECT]1,2,30,40"));
    QCOMPARE(replies.count(reply("(%1)[RES_RECT]ACT")), 64);
    QCOMPARE(replies.count(reply("(%1)[RES_RECT]REJ")), 36);
    QCOMPARE(replies.indexOf(reply("(%1)[RES_RECT]REJ")), 64);
    QVERIFY(server.waitForLog("64 requests wait for the application"));

    // Every accepted request is carried out once the GUI thread is back, and there is room
    // again.
    server.command("release");
    QVERIFY(server.waitForLine("resumed"));
    QTRY_COMPARE_WITH_TIMEOUT(server.output().count("rect\n"), 64, 30000);
    QCOMPARE(request(QStringLiteral("(X)[SET_RECT]1,2,30,40")), reply("(%1)[RES_RECT]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(server.output().count("rect\n"), 65, 30000);
}

void TestTvwIpcServerLimits::unfinishedRequestsOfManyPeersAreBounded()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    const qint64 peakBefore = server.memoryKiB("VmHWM");

    // Each peer sends all but the last byte of a 64 KiB request and then waits.
    const QByteArray unfinished =
        IpcTestPeer::frame(QStringLiteral("(X)[SET_NAME]").leftJustified(65536, u'n')).chopped(1);
    Peers peers = connectPeers(m_path, 1000, unfinished);
    // The server keeps the peers whose 65,547 bytes fit into its 4 MiB for all of them and
    // drops the others, however long it takes to see them all.
    QVERIFY2(QTest::qWaitFor([&] { return undecidedCount(peers) == 0; }, 120000),
             qPrintable(QStringLiteral("the server neither read nor dropped %1 of the peers")
                            .arg(undecidedCount(peers))));
    QVERIFY2(heldCount(peers) == 63,
             qPrintable(QStringLiteral("%1 peers held; the server logged:\n%2")
                            .arg(heldCount(peers))
                            .arg(QString::fromUtf8(server.log()))));
    const qint64 grownKiB = server.memoryKiB("VmHWM") - peakBefore;
    if (MemoryIsMeasurable)
        QVERIFY2(grownKiB < 24 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grownKiB)));

    peers.clear();
    QTRY_VERIFY_WITH_TIMEOUT(IpcPeerProcess::answersRunning(m_id), 30000);
}

void TestTvwIpcServerLimits::playingStatusDoesNotHoldOtherPeers_data()
{
    QTest::addColumn<bool>("answersInTime");
    QTest::addColumn<QString>("statusReply");
    QTest::newRow("GUI thread answers within the limit")
        << true << QStringLiteral("(%1)[RET_PLAYINGSTATUS]7");
    QTest::newRow("GUI thread answers after the limit")
        << false << QStringLiteral("(%1)[UNDEFINED]REJ");
}

void TestTvwIpcServerLimits::playingStatusDoesNotHoldOtherPeers()
{
    QFETCH(bool, answersInTime);
    QFETCH(QString, statusReply);
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    QVERIFY(server.answerPlayingStatus(7));
    server.command("hold");
    QVERIFY(server.waitForLine("stalling"));

    std::vector<std::unique_ptr<IpcTestPeer>> askers;
    for (int n = 0; n < 6; ++n) {
        askers.push_back(std::make_unique<IpcTestPeer>(m_path));
        askers.back()->write(IpcTestPeer::frame(QStringLiteral("(X)[GET_PLAYINGSTATUS]")));
    }
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), reply("(%1)[RET_RUNNING]true"));
    for (const auto& asker : askers)
        QCOMPARE(asker->socket().bytesAvailable(), 0);

    if (answersInTime)
        server.command("release");
    for (const auto& asker : askers)
        QCOMPARE(asker->reply(), statusReply.arg(m_id));
    // A late answer is not taken for the next question's.
    if (!answersInTime)
        server.command("release");
    QVERIFY(server.waitForLine("resumed"));
    QVERIFY(server.answerPlayingStatus(9));
    QTRY_COMPARE(request(QStringLiteral("(X)[GET_PLAYINGSTATUS]")),
                 reply("(%1)[RET_PLAYINGSTATUS]9"));
}

void TestTvwIpcServerLimits::fullServerTakesANewcomer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("comeBack");
    const QByteArray ask = IpcTestPeer::frame(QStringLiteral("(X)[GET_RUNNING]"));
    QTest::newRow("idle peers") << QByteArray() << false;
    QTest::newRow("idle peers that connect again when closed") << QByteArray() << true;
    QTest::newRow("peers that sent half a request") << ask.left(ask.size() / 2) << false;
}

void TestTvwIpcServerLimits::fullServerTakesANewcomer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, comeBack);
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    Peers peers = connectPeers(m_path, 200, bytes, comeBack);
    QVERIFY(server.waitForLog("IPC server: 128 peers at once"));
    for (int n = 0; n < 20; ++n)
        QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), reply("(%1)[RET_RUNNING]true"));
}

void TestTvwIpcServerLimits::shortRequestFitsBesideLargeUnfinishedOnes()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    const QByteArray large =
        IpcTestPeer::frame(QStringLiteral("(X)[SET_NAME]").leftJustified(65536, u'n')).chopped(1);
    // 63 of them and a last one leave 20 bytes of what unfinished requests may hold together.
    Peers peers = connectPeers(m_path, 63, large);
    const qint64 rest = TvwIpcServer::MaxBufferedBytes - 63 * large.size();
    Peers last = connectPeers(m_path, 1, large.left(rest - 20));
    peers.push_back(std::move(last.front()));
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(peers.begin(), peers.end(), [](const auto& peer) { return allTaken(*peer); }),
        20000);

    for (int n = 0; n < 5; ++n)
        QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), reply("(%1)[RET_RUNNING]true"));
    QCOMPARE(heldCount(peers), 64);
}

void TestTvwIpcServerLimits::statusAskersLeaveRoomForGetRunning()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    server.command("hold");
    QVERIFY(server.waitForLine("stalling"));

    Peers askers =
        connectPeers(m_path, 140, IpcTestPeer::frame(QStringLiteral("(X)[GET_PLAYINGSTATUS]")));
    // Every asker is in: answered, or waiting with its whole request read.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return std::all_of(askers.begin(), askers.end(), [](const auto& asker) {
                         return asker->state() == QLocalSocket::UnconnectedState ||
                                allTaken(*asker);
                     });
                 },
                 60000),
             "not every asker was answered or read");
    QCOMPARE(request(QStringLiteral("(X)[GET_RUNNING]")), reply("(%1)[RET_RUNNING]true"));

    // Every asker is answered without the status, or dropped for room, while the GUI thread is
    // held.
    QVERIFY2(QTest::qWaitFor([&] { return connectedCount(askers) == 0; }, 60000),
             "not every asker was answered");
    const QByteArray undefined = reply("(%1)[UNDEFINED]REJ").toUtf8();
    const auto unanswered = std::count_if(askers.begin(), askers.end(), [&](const auto& asker) {
        return asker->readAll().endsWith(undefined);
    });
    QVERIFY(unanswered > 0);
    server.command("release");
    QVERIFY(server.waitForLine("resumed"));

    // Each asker is counted once in the log: turned away as one too many, or answered without
    // the status once the GUI thread was overdue.
    QVERIFY(server.waitForLog("askers were answered without it"));
    static const QRegularExpression overdue(QStringLiteral("; (\\d+) askers were answered"));
    const qint64 overdueCount =
        overdue.match(QString::fromUtf8(server.log())).captured(1).toLongLong();
    qint64 tooManyCount = 0;
    if (overdueCount < qint64(unanswered)) {
        QVERIFY(server.waitForLog(FloodEnded, FloodEndsWithinMs));
        tooManyCount = turnedAwayInFlood(server.log());
    }
    QCOMPARE(overdueCount + tooManyCount, qint64(unanswered));
    QCOMPARE(server.log().count(SlowToAnswer), 1);
}

// Many clients ask at once while the GUI thread answers at once: those beyond the askers that
// may wait are turned away, which is logged as one flood with its count, not as a slow
// application. A later flood is logged as a flood of its own.
void TestTvwIpcServerLimits::floodOfStatusAskersIsLoggedAsOneFlood()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    QVERIFY(server.answerPlayingStatus(7));
    const QString answered = reply("(%1)[RET_PLAYINGSTATUS]7");
    const QString turnedAway = reply("(%1)[UNDEFINED]REJ");

    for (int flood = 1; flood <= 2; ++flood) {
        // Rounds of askers that all ask at once, until one round has more than may wait.
        qsizetype turnedAwayCount = 0;
        const QDeadlineTimer deadline(60000);
        while (turnedAwayCount == 0 && !deadline.hasExpired()) {
            const QStringList replies = askAtOnce(100, QStringLiteral("(X)[GET_PLAYINGSTATUS]"));
            QVERIFY2(!replies.isEmpty(), "the askers could not all connect");
            QCOMPARE(replies.count(answered) + replies.count(turnedAway), replies.size());
            turnedAwayCount = replies.count(turnedAway);
        }
        QVERIFY2(turnedAwayCount > 0, "no round of askers was ever more than may wait");

        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QByteArray log = server.log();
                         return log.count(FloodEnded) == flood || log.contains(SlowToAnswer);
                     },
                     FloodEndsWithinMs),
                 "the end of the flood was not logged");
        QCOMPARE(server.log().count(SlowToAnswer), 0);
        QCOMPARE(server.log().count(FloodStarted), flood);
        QCOMPARE(server.log().count(FloodEnded), flood);
        QCOMPARE(turnedAwayInFlood(server.log().mid(server.log().lastIndexOf(FloodStarted))),
                 qint64(turnedAwayCount));
    }
}

// However many askers wait, a GUI thread that does not answer in time is logged once per stall,
// and only once it is overdue.
void TestTvwIpcServerLimits::stalledGuiThreadIsLoggedOncePerStall()
{
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing());
    for (int stall = 1; stall <= 2; ++stall) {
        server.command("hold");
        QVERIFY(
            QTest::qWaitFor([&] { return server.output().count("stalling\n") == stall; }, 30000));
        Peers askers =
            connectPeers(m_path, 100, IpcTestPeer::frame(QStringLiteral("(X)[GET_PLAYINGSTATUS]")));
        QVERIFY2(QTest::qWaitFor([&] { return connectedCount(askers) == 0; }, 60000),
                 "not every asker was answered while the GUI thread was held");
        server.command("release");
        QVERIFY2(QTest::qWaitFor(
                     [&] { return server.log().count("askers were answered without it") == stall; },
                     30000),
                 "the end of the stall was not logged");
    }

    static const QRegularExpression slow(
        QStringLiteral("slow to answer the playing status \\((\\d+) ms so far\\)"));
    QList<qint64> overdueMs;
    for (auto match = slow.globalMatch(QString::fromUtf8(server.log())); match.hasNext();)
        overdueMs << match.next().captured(1).toLongLong();
    QCOMPARE(overdueMs.size(), 2);
    for (const qint64 ms : std::as_const(overdueMs))
        QVERIFY2(ms >= TvwIpcServer::StatusTimeoutMs,
                 qPrintable(QStringLiteral("logged after %1 ms").arg(ms)));
}

void TestTvwIpcServerLimits::saturatedServerAnswersANewcomerSoon_data()
{
    QTest::addColumn<int>("descriptors");
    // -1: the rest of the process takes nothing.
    QTest::addColumn<int>("leftByTheProcess");
    QTest::newRow("64 descriptors") << 64 << -1;
    QTest::newRow("all but three descriptors taken by the rest of the process") << 1024 << 3;
}

void TestTvwIpcServerLimits::saturatedServerAnswersANewcomerSoon()
{
    QFETCH(int, descriptors);
    QFETCH(int, leftByTheProcess);
    IpcPeerProcess server(m_id);
    QVERIFY(server.startAndWaitUntilServing({QStringLiteral("prlimit"),
                                             QStringLiteral("--nofile=%1:%1").arg(descriptors),
                                             QStringLiteral("--")}));
    if (leftByTheProcess >= 0) {
        server.command("hog " + QByteArray::number(leftByTheProcess));
        QVERIFY(server.waitForLine("hogging"));
    }
    Peers silent = connectPeers(m_path, 200);
    // Full, by the peers it may hold or by the descriptors it has.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return server.log().contains("peers at once") ||
                            server.log().contains("cannot take a new peer");
                 },
                 30000),
             server.log().constData());

    // Far sooner than the time a silent peer ahead of it in the queue is given.
    IpcTestPeer newcomer(m_path);
    QVERIFY(newcomer.waitForConnected());
    newcomer.write(IpcTestPeer::frame(QStringLiteral("(X)[GET_RUNNING]")));
    const QString answer = newcomer.reply(TvwIpcServer::RequestTimeoutMs / 3);
    QVERIFY2(answer == reply("(%1)[RET_RUNNING]true"),
             qPrintable(QStringLiteral("no silent peer made room for the newcomer in %1 ms; it "
                                       "got \"%2\"")
                            .arg(TvwIpcServer::RequestTimeoutMs / 3)
                            .arg(answer)));
}

QTEST_GUILESS_MAIN(TestTvwIpcServerLimits)
#include "tst_tvwipcserver_limits.moc"
