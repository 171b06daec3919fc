// GET_RUNNING round trips from this process to a server process: median and 99th
// percentile latency with one client, and requests per second with 1 and with 8 clients.
//   bench_tvwipc [round trips per client]
#include "TvwIpcAddress.h"
#include "TvwIpcCommand.h"
#include "TvwIpcFrame.h"
#include "TvwIpcServerAsync.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Tvwa;

namespace {

const QString WindowId = QStringLiteral("WID000000777");

int serve(QCoreApplication& app)
{
    TvwIpcServerAsync server(TvwIpcAddress::serverName(WindowId), WindowId);
    QObject::connect(&server, &TvwIpcServerAsync::serverStarted, [] {
        std::puts("listening");
        std::fflush(stdout);
    });
    QObject::connect(&server, &TvwIpcServerAsync::serverStartingFailed, &app,
                     [] { QCoreApplication::exit(1); });
    server.startServer();
    return app.exec();
}

// One blocking round trip; the latency in nanoseconds, or -1 on failure.
qint64 roundTrip(const QString& path, const QByteArray& request)
{
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(5000))
        return -1;
    socket.write(request);
    TvwIpcFrame reply;
    while (reply.state() == TvwIpcFrame::State::Incomplete && socket.waitForReadyRead(5000))
        reply.append(socket.readAll());
    if (reply.state() != TvwIpcFrame::State::Complete)
        return -1;
    return timer.nsecsElapsed();
}

// Latencies of all round trips of clientCount threads, and the wall time they took.
std::vector<qint64> run(const QString& path, int clientCount, int perClient, qint64* wallNs)
{
    const QByteArray request = TvwIpcFrame::encode(TvwIpcCommand::makeMessage(
        {QStringLiteral("WID000000001"), QStringLiteral("GET_RUNNING"), QStringLiteral("true")}));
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

void report(const char* label, std::vector<qint64> latencies, qint64 wallNs)
{
    const auto failures = std::count(latencies.begin(), latencies.end(), -1);
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        return latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))] / 1e6;
    };
    std::printf("%s: %zu round trips, %lld failed, median %.3f ms, p99 %.3f ms, %.0f requests/s\n",
                label, latencies.size(), static_cast<long long>(failures), at(0.5), at(0.99),
                latencies.size() / (wallNs / 1e9));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == u"--serve")
        return serve(app);
    const int perClient = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the server process did not start listening\n");
        return 1;
    }
    const QString path = TvwIpcAddress::socketPath(TvwIpcAddress::serverName(WindowId));
    qint64 wallNs = 0;
    run(path, 1, perClient / 10, &wallNs); // warm-up
    auto one = run(path, 1, perClient, &wallNs);
    report("1 client ", std::move(one), wallNs);
    auto eight = run(path, 8, perClient, &wallNs);
    report("8 clients", std::move(eight), wallNs);
    server.kill();
    server.waitForFinished();
    return 0;
}
