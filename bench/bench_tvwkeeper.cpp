// TvwKeeper watching 20 stand-in players on an X server of its own: its CPU use (percent of
// one core) and resident memory over a run, then the time from SIGKILL of a player to the
// new process being launched and answering GET_RUNNING, over 20 kills.
//   tests/isolated-run bench_tvwkeeper [seconds of the watching run, default 300] [kills, default
//   20]
#include "BenchProcess.h"
#include "KeeperSandbox.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WindowCount = 20;

// Ids count from 11 and are zero-padded to nine digits: i = 0 gives WID000000011 and i = 19 gives
// WID000000030, so none of them matches WID000000001.
QString windowId(int i)
{
    return QStringLiteral("WID%1").arg(11 + i, 9, 10, QLatin1Char('0'));
}

// QTest::qWaitFor keeps processing events while it polls the condition, and returns false if the
// condition still fails after timeoutMs.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Takes the vector by value and sorts that copy. For an even count it picks the upper middle, so
// with 20 values it returns index 10.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 300;
    const int kills = argc > 2 ? std::atoi(argv[2]) : 20;

    XvfbServer server;
    KeeperSandbox sandbox;
    if (!server.isRunning() || !sandbox.isValid())
        return 1;
    // The first record, WID000000001 with 0 and no name, is written to the database but left out
    // of the watched list. The 20 records after it use 1 and a name, and all of them are watched.
    QList<KeeperSandbox::Window> windows{{QStringLiteral("WID000000001"), 0, QString()}};
    QStringList watched;
    for (int i = 0; i < WindowCount; ++i) {
        windows.append({windowId(i), 1, QStringLiteral("Window %1").arg(i)});
        watched.append(windowId(i));
    }
    if (!sandbox.writeDatabase(windows) || !sandbox.writeConfig(watched))
        return 1;

    QProcess* keeper = sandbox.startKeeper();
    // Both waits must pass, each within 30 s: first there are as many player starts as windows,
    // then every watched id answers GET_RUNNING.
    if (!waitFor([&] { return sandbox.playerStarts().size() == WindowCount; }, 30000) ||
        !waitFor(
            [&] {
                return std::all_of(watched.cbegin(), watched.cend(), [](const QString& id) {
                    return KeeperSandbox::answersGetRunning(id);
                });
            },
            30000)) {
        std::puts("the players did not come up");
        return 1;
    }

    const qint64 pid = keeper->processId();
    // CPU percent is the keeper's CPU time over wall time: 600 ms of CPU across a 300000 ms run
    // gives 0.20 %.
    const qint64 startCpuMs = cpuMs(pid);
    QElapsedTimer wall;
    wall.start();
    qint64 rssMax = 0;
    qint64 rssSum = 0;
    int samples = 0;
    // Resident memory is sampled about once a second. With seconds at 0 the loop never runs, so
    // the mean below divides by max(samples, 1).
    while (wall.elapsed() < qint64(seconds) * 1000) {
        QThread::sleep(1);
        const qint64 rss = residentKiB(pid);
        rssMax = std::max(rssMax, rss);
        rssSum += rss;
        ++samples;
    }
    const double cpuPercent = 100.0 * double(cpuMs(pid) - startCpuMs) / double(wall.elapsed());
    std::printf(
        "watching %d windows for %d s: CPU %.2f %% of one core, RSS mean %lld KiB, max %lld KiB\n",
        WindowCount, seconds, cpuPercent, rssSum / std::max(samples, 1), rssMax);

    std::vector<double> launchMs;
    std::vector<double> answerMs;
    for (int k = 0; k < kills; ++k) {
        // Kills cycle through the watched ids, so the default 20 kills hit each player once and a
        // 21st kill would hit the first again.
        const QString id = watched.at(k % WindowCount);
        qint64 victim = 0;
        // A relaunched player adds a new start for the same id, so the scan keeps the last match
        // and with it the newest pid.
        for (const KeeperSandbox::PlayerStart& start : sandbox.playerStarts()) {
            if (start.arguments.endsWith(id))
                victim = start.pid;
        }
        // Counted before the kill, so any start beyond this count is the relaunch.
        const qsizetype startsBefore = sandbox.playerStarts().size();
        QElapsedTimer sinceKill;
        sinceKill.start();
        ::kill(pid_t(victim), SIGKILL);
        if (!waitFor([&] { return sandbox.playerStarts().size() > startsBefore; }, 20000))
            return 1;
        // Both figures are timed from the kill: launchMs up to the new start, and answerMs
        // further, up to the first GET_RUNNING answer.
        launchMs.push_back(double(sinceKill.elapsed()));
        // Not answering until the old socket is gone and the new server listens.
        if (!waitFor([&] { return KeeperSandbox::answersGetRunning(id); }, 20000))
            return 1;
        answerMs.push_back(double(sinceKill.elapsed()));
    }
    std::printf("SIGKILL to launch over %d kills: median %.0f ms, max %.0f ms\n", kills,
                median(launchMs), *std::max_element(launchMs.begin(), launchMs.end()));
    std::printf("SIGKILL to answering GET_RUNNING: median %.0f ms, max %.0f ms\n", median(answerMs),
                *std::max_element(answerMs.begin(), answerMs.end()));
    KeeperSandbox::quitKeeper(keeper);
    return 0;
}
