// GET_RUNNING round trips from this process to a server process: median and 99th
// percentile latency with one client, and requests per second with 1 and with 8 clients.
// Then the same client's latency while peers attack the server's limits: idle peers beyond the
// connection cap, unfinished 64 KiB frames filling the byte budget, whole 64 KiB requests sent
// back to back, and playing-status askers during a stalled GUI thread; each attacking peer
// opens a new connection when it is dropped or answered.
//   bench_tvwipc [round trips per client] [seconds per attack]
#include "TvwIpcAddress.h"
#include "TvwIpcCommand.h"
#include "TvwIpcFrame.h"
#include "TvwIpcServer.h"
#include "TvwIpcServerAsync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Tvwa;

namespace {

const QString WindowId = QStringLiteral("WID000000777");
constexpr qint64 Failed = std::numeric_limits<qint64>::max();

// stallMs > 0: the GUI thread is blocked for that long, again and again, as by a slow scene.
int serve(QCoreApplication& app, int stallMs)
{
    TvwIpcServerAsync server(TvwIpcAddress::serverName(WindowId), WindowId);
    QObject::connect(&server, &TvwIpcServerAsync::reqGetPlayingStatus,
                     [](int* status) { *status = 4; });
    QTimer stall;
    QObject::connect(&stall, &QTimer::timeout, [stallMs] { QThread::msleep(stallMs); });
    QObject::connect(&server, &TvwIpcServerAsync::serverStarted, [&stall, stallMs] {
        std::puts("listening");
        std::fflush(stdout);
        if (stallMs > 0)
            stall.start(10);
    });
    QObject::connect(&server, &TvwIpcServerAsync::serverStartingFailed, &app,
                     [] { QCoreApplication::exit(1); });
    server.startServer();
    return app.exec();
}

QByteArray requestFrame(const QString& word)
{
    return TvwIpcFrame::encode(
        TvwIpcCommand::makeMessage({QStringLiteral("WID000000001"), word, QString()}));
}

// One blocking round trip; the latency in nanoseconds, or Failed.
qint64 roundTrip(const QString& path, const QByteArray& request, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return Failed;
    socket.write(request);
    TvwIpcFrame reply;
    while (reply.state() == TvwIpcFrame::State::Incomplete && socket.waitForReadyRead(timeoutMs))
        reply.append(socket.readAll());
    if (reply.state() != TvwIpcFrame::State::Complete)
        return Failed;
    return timer.nsecsElapsed();
}

// Latencies of all round trips of clientCount threads, and the wall time they took.
std::vector<qint64> run(const QString& path, int clientCount, int perClient, qint64* wallNs)
{
    const QByteArray request = requestFrame(QStringLiteral("GET_RUNNING"));
    std::vector<std::vector<qint64>> latencies(clientCount);
    std::vector<std::unique_ptr<QThread>> threads;
    QElapsedTimer wall;
    wall.start();
    for (int c = 0; c < clientCount; ++c) {
        threads.emplace_back(QThread::create([&, c] {
            latencies[c].reserve(perClient);
            for (int n = 0; n < perClient; ++n)
                latencies[c].push_back(roundTrip(path, request));
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
    *wallNs = wall.nsecsElapsed();
    std::vector<qint64> all;
    for (const auto& one : latencies)
        all.insert(all.end(), one.begin(), one.end());
    return all;
}

// A failed round trip counts as slower than any that succeeded.
void report(const char* label, std::vector<qint64> latencies, qint64 wallNs)
{
    const auto failures = std::count(latencies.begin(), latencies.end(), Failed);
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        const qint64 ns =
            latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))];
        return ns == Failed ? std::numeric_limits<double>::infinity() : ns / 1e6;
    };
    std::printf("%s: %zu round trips, %lld failed, median %.3f ms, p99 %.3f ms, %.0f requests/s\n",
                label, latencies.size(), static_cast<long long>(failures), at(0.5), at(0.99),
                latencies.size() / (wallNs / 1e9));
    std::fflush(stdout);
}

// Peers on a thread of their own that each connect, write their bytes and wait; a peer the
// server drops, or answers, connects again at once.
class Attack
{
public:
    // One peer for each entry of bytes.
    Attack(const QString& path, const QList<QByteArray>& bytes)
        : m_bytes(bytes)
        , m_peers(bytes.size(), -1)
        , m_answered(bytes.size(), false)
    {
        const QByteArray native = QFile::encodeName(path);
        m_address.sun_family = AF_UNIX;
        std::memcpy(m_address.sun_path, native.constData(), size_t(native.size()) + 1);
        m_thread.reset(QThread::create([this] { loop(); }));
        m_thread->start();
    }

    ~Attack()
    {
        m_stop = true;
        m_thread->wait();
        for (const int peer : m_peers) {
            if (peer >= 0)
                ::close(peer);
        }
    }

    [[nodiscard]] long reconnects() const { return m_reconnects; }
    // Connections that got a reply.
    [[nodiscard]] long answers() const { return m_answers; }

private:
    void connectPeer(size_t n)
    {
        int& peer = m_peers[n];
        const QByteArray& bytes = m_bytes.at(qsizetype(n));
        peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::connect(peer, reinterpret_cast<const sockaddr*>(&m_address), sizeof(m_address)) !=
            0) {
            // The server's queue is full; tried again on the next round.
            ::close(peer);
            peer = -1;
            return;
        }
        ++m_reconnects;
        m_answered[n] = false;
        if (!bytes.isEmpty())
            (void)::send(peer, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

    void loop()
    {
        std::vector<pollfd> polled(m_peers.size());
        char sink[4096];
        while (!m_stop) {
            for (size_t n = 0; n < m_peers.size(); ++n) {
                if (m_peers[n] < 0)
                    connectPeer(n);
                polled[n] = {m_peers[n], POLLIN, 0};
            }
            if (::poll(polled.data(), polled.size(), 10) <= 0)
                continue;
            for (size_t n = 0; n < m_peers.size(); ++n) {
                if (polled[n].revents == 0)
                    continue;
                // A reply or the server's close: either way this peer starts over.
                const ssize_t received = ::recv(m_peers[n], sink, sizeof sink, 0);
                if (received > 0 && !m_answered[n]) {
                    m_answered[n] = true;
                    ++m_answers;
                }
                if (received <= 0 || polled[n].revents & (POLLHUP | POLLERR)) {
                    ::close(m_peers[n]);
                    m_peers[n] = -1;
                }
            }
        }
    }

    QList<QByteArray> m_bytes;
    std::vector<int> m_peers;
    std::vector<bool> m_answered;
    sockaddr_un m_address = {};
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<long> m_reconnects = 0;
    std::atomic<long> m_answers = 0;
};

struct AttackCase
{
    const char* label;
    int stallMs;
    // What each peer sends.
    QList<QByteArray> bytes;
};

// The server process; stopped when the object goes.
class ServerProcess
{
public:
    explicit ServerProcess(int stallMs)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--serve"), QString::number(stallMs)});
    }
    ~ServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool waitUntilListening() { return m_process.waitForReadyRead(10000); }

private:
    QProcess m_process;
};

bool runAttack(const QString& path, const AttackCase& attackCase, int seconds)
{
    ServerProcess server(attackCase.stallMs);
    if (!server.waitUntilListening())
        return false;
    Attack attack(path, attackCase.bytes);
    // Until the attackers hold what they can.
    QThread::sleep(1);
    const QByteArray request = requestFrame(QStringLiteral("GET_RUNNING"));
    std::vector<qint64> latencies;
    QElapsedTimer wall;
    wall.start();
    const QDeadlineTimer end(seconds * 1000);
    while (!end.hasExpired())
        latencies.push_back(roundTrip(path, request));
    report(attackCase.label, std::move(latencies), wall.nsecsElapsed());
    std::printf("    (attacking peers connected %ld times and were answered %ld times)\n",
                attack.reconnects(), attack.answers());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == u"--serve")
        return serve(app, app.arguments().value(2).toInt());
    const int perClient = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int attackSeconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    const QString path = TvwIpcAddress::socketPath(TvwIpcAddress::serverName(WindowId));

    {
        ServerProcess server(0);
        if (!server.waitUntilListening()) {
            std::fprintf(stderr, "the server process did not start listening\n");
            return 1;
        }
        qint64 wallNs = 0;
        run(path, 1, perClient / 10, &wallNs); // warm-up
        auto one = run(path, 1, perClient, &wallNs);
        report("1 client ", std::move(one), wallNs);
        auto eight = run(path, 8, perClient, &wallNs);
        report("8 clients", std::move(eight), wallNs);
    }

    // 63 unfinished 64 KiB frames, and a last one that leaves 20 bytes of the 4 MiB the server
    // holds for unfinished requests.
    const QByteArray unfinished =
        TvwIpcFrame::encode(QStringLiteral("(X)[SET_NAME]").leftJustified(64 * 1024, u'n'))
            .chopped(1);
    QList<QByteArray> budgetFillers(63, unfinished);
    budgetFillers.append(
        unfinished.left(TvwIpcServer::MaxBufferedBytes - 63 * unfinished.size() - 20));
    // Whole requests of the largest size the protocol allows, answered at once by the server.
    const QByteArray whole =
        TvwIpcFrame::encode(QStringLiteral("(X)[SET_NAME]").leftJustified(64 * 1024, u'n'));
    const AttackCase attacks[] = {
        {"GET_RUNNING while 200 idle peers reconnect", 0, QList<QByteArray>(200)},
        {"GET_RUNNING while 64 peers fill the budget of unfinished frames", 0, budgetFillers},
        {"GET_RUNNING while 16 peers send whole 64 KiB requests back to back", 0,
         QList<QByteArray>(16, whole)},
        {"GET_RUNNING while 140 peers ask the playing status of a stalled GUI", 20000,
         QList<QByteArray>(140, requestFrame(QStringLiteral("GET_PLAYINGSTATUS")))},
    };
    for (const AttackCase& attackCase : attacks) {
        if (!runAttack(path, attackCase, attackSeconds)) {
            std::fprintf(stderr, "the server process did not start listening\n");
            return 1;
        }
    }
    return 0;
}
