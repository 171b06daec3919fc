// Polling of running sub windows by the window manager's monitor: CPU of this process (percent
// of one core) while it polls, and the delay from a SIGKILL of one sub window to the model
// showing it stopped.
//   tests/isolated-run bench_tvwwindowmonitor [sub windows] [seconds of CPU measurement]
#include "TvwConfig.h"
#include "TvwConfigTable.h"
#include "TvwDatabase.h"
#include "TvwSubWindowItemModel.h"
#include "TvwWindowIds.h"
#include "TvwWindowManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

using namespace Tvwa;

namespace {

// Returns user plus system CPU of this process in seconds: 1 s 500000 µs of user time and 0 s
// 250000 µs of system time give 1.75.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int runningCount(const TvwSubWindowItemModel& model)
{
    int running = 0;
    for (int row = 0; row < model.itemCount(); ++row)
        running += model.itemAt(row)->running() ? 1 : 0;
    return running;
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is used unless the caller names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both counts are at least 1, so the kill loop runs at least once and the delays have at least
    // one entry.
    const int windows = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    QTemporaryDir dir;
    TvwConfig config;
    config.setId(TvwWindowIds::mainWindowId());
    config.setConfigDirPath(dir.path());
    if (!TvwConfigTable::createTables())
        return 1;
    QList<qint64> pids;
    for (int n = 0; n < windows; ++n) {
        const QString id = TvwWindowIds::windowIdFromNumber(11 + n);
        if (!TvwConfigTable::insertRecord(
                {{"Id", id}, {"Name", id}, {"ConfigType", 1}, {"Enabled", 1}},
                TvwDatabase::database())) {
            return 1;
        }
        qint64 pid = 0;
        // Each player is started detached with its id, and the returned pid is kept so the player
        // can be killed below.
        if (!QProcess::startDetached(QStringLiteral(TVW_STANDIN_PLAYER), {"--id", id}, {}, &pid))
            return 1;
        pids.append(pid);
    }

    TvwWindowManager manager(nullptr, &config);
    manager.loadSubWindowConfigs();
    TvwSubWindowItemModel& model = *manager.subWindowItemModel();
    // Waits up to 30 s for the model to report every sub window as running.
    if (!QTest::qWaitFor([&] { return runningCount(model) == windows; }, 30000)) {
        std::printf("only %d of %d sub windows came up\n", runningCount(model), windows);
        return 1;
    }

    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // QTest::qWait runs the event loop, so polling goes on during the measured span; 0.5 s of CPU
    // over 10 s reads as 5.0 %.
    QTest::qWait(seconds * 1000);
    const double cpuPercent = 100.0 * (cpuSeconds() - cpuBefore) / (double(wall.elapsed()) / 1e3);

    std::vector<double> delays;
    // At most five sub windows are killed, and model row n is paired with the nth pid started.
    for (int n = 0; n < std::min(windows, 5); ++n) {
        TvwSubWindowItem* item = model.itemAt(n);
        QElapsedTimer timer;
        ::kill(pid_t(pids.at(n)), SIGKILL);
        timer.start();
        if (!QTest::qWaitFor([&] { return !item->running(); }, 10000))
            return 1;
        // nsecsElapsed keeps sub-millisecond precision, converted here to ms.
        delays.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(delays.begin(), delays.end());
    // Every player is killed at the end, including the ones already killed above.
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);

    std::printf("sub windows polled: %d\n", windows);
    std::printf("CPU of this process while polling: %.1f %% of one core (%d s)\n", cpuPercent,
                seconds);
    // After the sort, index size / 2 is the median (the upper middle for an even count), front the
    // minimum and back the maximum.
    std::printf("SIGKILL to model stopped: median %.0f ms, min %.0f ms, max %.0f ms (%zu kills)\n",
                delays[delays.size() / 2], delays.front(), delays.back(), delays.size());
    return 0;
}
