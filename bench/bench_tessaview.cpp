// The player program from outside, on an X server of its own:
//   bench_tessaview start [runs]      time from process start to the first sample image on
//                                     screen, cold (fresh home) and warm, for Tessaview and
//                                     for mpv showing the same image
//   bench_tessaview memory [seconds]  resident memory while the samples loop (default 600 s),
//                                     at 2 minutes and at the end

#include "BenchProcess.h"
#include "BenchPlayerHome.h"
#include "TvwConfig.h"
#include "TvwWindowIds.h"
#include "XvfbServer.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Tvwa;

namespace {

// The player's window and mpv's --geometry both place an 800x450 picture at the screen origin. The
// probe at (80, 45) lies a tenth of the way in on each side, and each grab reads only that one
// pixel.
const QRect WindowRect(0, 0, 800, 450);
const QPoint Probe(80, 45);
const QString FirstImage = QStringLiteral(TVW_SAMPLES "/01-welcome.jpg");

// A first run: no settings and no caches, then the samples as the content folder.
bool freshSettings()
{
    // A connection still open would go on writing to the removed file.
    closeDatabaseConnections();
    QDir(dataDir()).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .removeRecursively();
    // A false result, from this write or from a failed removal that makes it fail, makes
    // benchStart and benchMemory return without measuring anything.
    return changeMainWindowSettings([](TvwConfig& config) {
        config.setDataDirPath(QStringLiteral(TVW_SAMPLES));
        config.setWindowRect(WindowRect);
    });
}

QColor expectedColour()
{
    // The reference is the first sample scaled into the window size with its aspect ratio kept.
    // The probe pixel is then read from the scaled image, not from the full-size file.
    const QImage image =
        QImage(FirstImage).scaled(WindowRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.pixelColor(Probe);
}

bool near(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 24. For example, (200, 100, 50) matches (220, 90, 60), but
    // a red channel off by 25 does not.
    constexpr int Tolerance = 24;
    return qAbs(a.red() - b.red()) <= Tolerance && qAbs(a.green() - b.green()) <= Tolerance &&
           qAbs(a.blue() - b.blue()) <= Tolerance;
}

// Milliseconds from the start of the program to the first grab that shows the image, or -1.
double timeToFirstImage(const QString& program, const QStringList& arguments)
{
    const QColor expected = expectedColour();
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double result = -1;
    // Grabs run about every 10 ms. If the program exits before a match, or if 60 s pass without
    // one, the result stays -1, which report counts as a failure.
    while (clock.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        const QImage grab =
            QGuiApplication::primaryScreen()->grabWindow(0, Probe.x(), Probe.y(), 1, 1).toImage();
        if (!grab.isNull() && near(grab.pixelColor(0, 0), expected)) {
            // The clock starts before process.start, so the time includes spawning the program.
            // nsecsElapsed gives sub-millisecond resolution.
            result = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(10);
    }
    // The program is ended whether or not the image appeared, so the next run starts with no
    // earlier instance on screen.
    endProcess(process, 20000);
    return result;
}

void report(const QString& name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // Failures are stored as -1.0, and every real time is zero or more. After sorting, the
    // failures are exactly the first `failed` elements, so this erase removes them and nothing
    // else.
    const auto failed = std::count(times.begin(), times.end(), -1.0);
    times.erase(times.begin(), times.begin() + failed);
    if (times.empty()) {
        out() << name << ": no run showed the image\n";
        return;
    }
    // For an even count this picks the upper middle value. With 10 runs it takes index 5, the
    // sixth smallest time.
    out() << name << ": median " << times[times.size() / 2] << " ms, min " << times.front()
          << " ms, max " << times.back() << " ms over " << times.size() << " runs";
    if (failed > 0)
        out() << " (" << failed << " showed nothing within 60 s)";
    out() << '\n';
    out().flush();
}

void benchStart(int runs)
{
    const QString player = QStringLiteral(TVW_PLAYER);
    const QStringList playerArguments{QStringLiteral("--withoutSplashScreen")};
    std::vector<double> cold, warm, mpv;
    for (int run = 0; run < runs; ++run) {
        // Every cold run wipes settings and caches first. If one wipe fails, the warm and mpv runs
        // are skipped too.
        if (!freshSettings())
            return;
        cold.push_back(timeToFirstImage(player, playerArguments));
    }
    report(QStringLiteral("Tessaview cold"), cold);
    // The warm runs keep whatever settings and caches the last cold run left behind.
    for (int run = 0; run < runs; ++run)
        warm.push_back(timeToFirstImage(player, playerArguments));
    report(QStringLiteral("Tessaview warm"), warm);

    const QString mpvProgram = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpvProgram.isEmpty()) {
        out() << "mpv: not installed\n";
        return;
    }
    // mpv shows the same file for as long as it runs, borderless, at the same 800x450 origin
    // rectangle. This way the probe lands on the same point of the picture.
    const QStringList mpvArguments{QStringLiteral("--image-display-duration=inf"),
                                   QStringLiteral("--no-border"),
                                   QStringLiteral("--geometry=800x450+0+0"),
                                   QStringLiteral("--really-quiet"),
                                   QStringLiteral("--no-audio"),
                                   FirstImage};
    for (int run = 0; run < runs; ++run)
        mpv.push_back(timeToFirstImage(mpvProgram, mpvArguments));
    report(QStringLiteral("mpv --image-display-duration"), mpv);
}

void benchMemory(int seconds)
{
    if (!freshSettings())
        return;
    QProcess process;
    process.start(QStringLiteral(TVW_PLAYER), {QStringLiteral("--withoutSplashScreen")});
    if (!process.waitForStarted())
        return;
    QElapsedTimer clock;
    clock.start();
    qint64 atTwoMinutes = -1;
    qint64 peak = 0;
    while (clock.elapsed() < qint64(seconds) * 1000 && process.state() == QProcess::Running) {
        QThread::sleep(1);
        const qint64 rss = residentKiB(process.processId());
        peak = qMax(peak, rss);
        // Only the first sample taken at or after 120 s is kept. A run shorter than two minutes
        // leaves the value at -1.
        if (atTwoMinutes < 0 && clock.elapsed() >= 120000)
            atTwoMinutes = rss;
    }
    const qint64 atEnd = residentKiB(process.processId());
    out() << "resident after " << clock.elapsed() / 1000 << " s: " << atEnd << " KiB, peak " << peak
          << " KiB";
    if (atTwoMinutes > 0) {
        out() << ", at 2 min " << atTwoMinutes << " KiB, growth "
              << double(atEnd - atTwoMinutes) * 100.0 / double(atTwoMinutes) << " %";
    }
    out() << '\n';
    process.terminate();
    process.waitForFinished(20000);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 1;
    setUpHome(sandbox.path());
    XvfbServer server;
    if (!server.isRunning())
        return 1;
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Any mode other than "memory" runs the start benchmark. A count that fails to parse becomes
    // 0, which gives no runs, and report then prints that no run showed the image.
    const QString mode = arguments.value(1, QStringLiteral("start"));
    if (mode == QLatin1StringView("memory"))
        benchMemory(arguments.value(2, QStringLiteral("600")).toInt());
    else
        benchStart(arguments.value(2, QStringLiteral("10")).toInt());
    return 0;
}
