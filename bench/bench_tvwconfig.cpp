// Times loading and saving one full configuration row; prints the median of many runs.

#include "TvwConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Tvwa;

namespace {

constexpr int Runs = 200;

template <typename Operation> double medianMs(Operation operation)
{
    std::vector<double> times;
    times.reserve(Runs);
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    TvwConfig config;
    config.setConfigDirPath(dir.path());
    config.setId(QStringLiteral("WID000000001"));
    if (!config.load())
        return 1;

    const double save = medianMs([&config] { config.save(); });
    // A forced read applies every section, as after a change by another window.
    const double load = medianMs([&config] {
        config.setUpdateTime({});
        config.loadRecord(nullptr, false, true);
    });

    QTextStream(stdout) << "save median " << save << " ms, load median " << load << " ms over "
                        << Runs << " runs\n";
    return 0;
}
