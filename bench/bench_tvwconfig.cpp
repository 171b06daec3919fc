// Times loading and saving one full configuration row; prints the median of many runs.

#include "BenchTiming.h"
#include "TvwConfig.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Tvwa;

namespace {

constexpr int Runs = 200;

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

    const double save = timeRuns(Runs, [&config] { config.save(); }).median;
    // A forced read applies every section, as after a change by another window.
    const double load = timeRuns(Runs, [&config] {
                            config.setUpdateTime({});
                            config.loadRecord(nullptr, false, true);
                        }).median;

    QTextStream(stdout) << "save median " << save << " ms, load median " << load << " ms over "
                        << Runs << " runs\n";
    return 0;
}
