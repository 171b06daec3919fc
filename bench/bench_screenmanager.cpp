// The screen manager playing stills on an X server (set DISPLAY):
//  1. display-time accuracy: the gaps between content starts as the window shows them (the
//     first swapped frame that shows the started still), against the display time of 1 s, and
//     the delay from each start to that frame;
//  2. CPU (share of one core) and resident memory while one still is shown;
//  3. resident memory before and after many switches of stills.
// Arguments: [switches for 1 (200)] [seconds for 2 (60)] [switches for 3 (5000)]; 0 skips one.

#include "ScreenScene.h"

#include "TvwConfig.h"
#include "TvwScreenManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Tvwa;

namespace {

// Each report flushes this stream, so each figure appears as soon as it is measured.
QTextStream out(stdout);

qint64 residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is resident pages; e.g. 25,000 pages of 4,096 bytes give 100,000
    // KiB. An unreadable file gives 0.
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

qint64 cpuMsec()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The microsecond parts are summed before dividing, so 600,000 plus 700,000 µs adds 1,300 ms.
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// A still's colour is its number modulo 3, both when written and when awaited: 4.png is green.
const QColor StillColours[] = {Qt::red, Qt::green, Qt::blue};

void writeStills(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(StillColours[i % 3]);
        // Each still is a solid 1920 × 1080 colour, named 0.png, 1.png and so on.
        image.save(QDir(folder).filePath(QStringLiteral("%1.png").arg(i)));
    }
}

// The centre pixel as the X server holds it.
QColor shownCentre(QQuickWindow* window)
{
    // Grabs a 1 × 1 region at the window's centre from the screen.
    return window->screen()
        ->grabWindow(window->winId(), window->width() / 2, window->height() / 2, 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

template <typename Condition> void waitFor(Condition condition, int timeoutMs)
{
    if (!QTest::qWaitFor(condition, timeoutMs))
        out << "(timed out; the figures below cover what was reached)\n";
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    // values must not be empty. The index is share × size, clamped to the last entry: for 200
    // values, 0.5 gives index 100, 0.99 gives 198, and 1.0 gives 200, clamped to 199, the maximum.
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

void reportDelays(const std::vector<qint64>& delays)
{
    if (delays.empty())
        return;
    const std::vector<double> values(delays.cbegin(), delays.cend());
    out << "start to first frame showing the still, " << values.size() << " switches: median "
        << percentile(values, 0.5) << " ms, p99 " << percentile(values, 0.99) << " ms, max "
        << percentile(values, 1.0) << " ms\n";
    out.flush();
}

void report(const char* what, const std::vector<qint64>& times, size_t from)
{
    std::vector<double> errors;
    // from must be at least 1. The error is how far each gap is from 1,000 ms: times 1000 and 2030
    // give 30.
    for (size_t i = from; i < times.size(); ++i)
        errors.push_back(double(qAbs(times[i] - times[i - 1] - 1000)));
    out << "display time 1000 ms, " << what << ", " << errors.size() << " switches: error median "
        << percentile(errors, 0.5) << " ms, p99 " << percentile(errors, 0.99) << " ms, max "
        << percentile(errors, 1.0) << " ms\n";
    // With TVW_BENCH_GAPS set, every raw gap is printed after the summary.
    if (qEnvironmentVariableIsSet("TVW_BENCH_GAPS")) {
        for (size_t i = from; i < times.size(); ++i)
            out << times[i] - times[i - 1] << ' ';
        out << '\n';
    }
    out.flush();
}

// Each start counts at the first swapped frame after it whose picture shows the started still's
// colour.
void displayAccuracy(TvwConfig& config, const QString& folder, int switches)
{
    config.setDuration(1000);
    ScreenScene scene(folder);
    std::vector<qint64> shown;
    std::vector<qint64> delays;
    std::optional<QColor> awaited;
    qint64 startedAt = 0;
    QObject::connect(scene.screen(), &TvwScreenManager::mediaItemStarted, &scene,
                     [&](const TvwMediaInfo::Pointer& node) {
                         const QString name = scene.label(node);
                         if (!name.endsWith(QLatin1String(".png")))
                             return;
                         // The awaited colour comes from the number before the dot: "4.png" gives
                         // 4 % 3 = 1, green. Starts of anything but a PNG are ignored.
                         awaited = StillColours[name.left(name.indexOf(u'.')).toInt() % 3];
                         startedAt = scene.elapsed();
                     });
    QObject::connect(scene.window(), &QQuickWindow::frameSwapped, &scene, [&] {
        const qint64 swapped = scene.elapsed();
        if (awaited && shownCentre(scene.window()) == *awaited) {
            shown.push_back(swapped);
            // Only switches from one still to another count, as for the gaps.
            if (shown.size() > 1)
                delays.push_back(swapped - startedAt);
            // Resetting means later frames of the same still are not counted again, and frames
            // before the next start are not checked.
            awaited.reset();
        }
    });
    scene.start();
    // Allows 2 s for each switch, plus 20 s.
    waitFor([&] { return int(shown.size()) > switches; }, (switches + 10) * 2000);
    std::vector<qint64> started;
    for (const ScreenScene::Start& start : scene.starts())
        started.push_back(start.msec);
    // Shown times are counted from index 1. The started times begin at index 2, so the gap between
    // the first two start signals is left out.
    report("shown", shown, 1);
    reportDelays(delays);
    // The screen manager's own start signals, for telling its delays from the drawing's.
    report("started", started, 2);
}

void stillCost(TvwConfig& config, const QString& folder, int seconds)
{
    // An hour's duration keeps one still up for the whole measure. Sampling waits for two starts
    // and then 2 s more.
    config.setDuration(3600 * 1000);
    ScreenScene scene(folder);
    scene.start();
    waitFor([&] { return scene.starts().size() >= 2; }, 30000);
    QTest::qWait(2000);
    const qint64 cpuBefore = cpuMsec();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    // The share is CPU ms over wall ms: 600 ms of CPU over 60,000 ms is 1 %.
    out << "one still for " << seconds << " s: CPU "
        << 100.0 * double(cpuMsec() - cpuBefore) / double(wall.elapsed())
        << " % of one core, resident " << residentKiB() / 1024 << " MiB\n";
    out.flush();
}

void memoryGrowth(TvwConfig& config, const QString& folder, int switches)
{
    // Each still lasts 100 ms. The first 20 starts pass before the first reading, and the wait
    // allows 1 s for each switch.
    config.setDuration(100);
    ScreenScene scene(folder);
    scene.start();
    waitFor([&] { return scene.starts().size() >= 20; }, 60000);
    const qint64 before = residentKiB();
    const qsizetype first = scene.starts().size();
    waitFor([&] { return scene.starts().size() >= first + switches; }, switches * 1000);
    const qint64 after = residentKiB();
    out << "resident memory over " << scene.starts().size() - first
        << " switches: " << before / 1024 << " MiB -> " << after / 1024 << " MiB ("
        << 100.0 * double(after - before) / double(before) << " %)\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const QStringList arguments = app.arguments();
    // A non-number gives 0 from toInt, which skips that measure.
    const int switches = arguments.value(1, QStringLiteral("200")).toInt();
    const int seconds = arguments.value(2, QStringLiteral("60")).toInt();
    const int memorySwitches = arguments.value(3, QStringLiteral("5000")).toInt();

    QTemporaryDir dir;
    writeStills(dir.path(), 3);
    // All three measures share this config; each one sets its own duration before building its
    // scene.
    TvwConfig config;
    config.setDataDirPath(dir.path());
    config.setTransTypeNumber(0);
    config.setMotionEffectType(MotionEffect::AnimationType_None);

    if (switches > 0)
        displayAccuracy(config, dir.path(), switches);
    if (seconds > 0)
        stillCost(config, dir.path(), seconds);
    if (memorySwitches > 0)
        memoryGrowth(config, dir.path(), memorySwitches);
    return 0;
}
