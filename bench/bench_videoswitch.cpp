// The player program switching from video to video, on an X server of its own:
//   bench_videoswitch [switches] [transition type] [player program]
// Three 3-second 1920x1080 clips (red H.264 MP4, green VP9 WebM, blue H.264 MP4), made with
// ffmpeg in a temporary folder, loop at their own length in a 1280x720 window. The centre
// pixel is read from the X server every few milliseconds; the benchmark reports the resident
// memory every 10 switches, the switches that showed black, and the interval between clip
// starts, both as seen on screen and from the player's "MediaItem Started" lines.
// Environment variables such as MALLOC_ARENA_MAX pass on to the player.

#include "BenchPlayerHome.h"
#include "BenchProcess.h"
#include "TvwConfig.h"
#include "TvwWindowIds.h"
#include "XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

using namespace Tvwa;

namespace {

// QRect::center of this rect is (639, 359), which is the pixel sampled.
const QRect WindowRect(0, 0, 1280, 720);
constexpr int ClipSeconds = 3;
// This is the sleep after each sample; every cycle also spends the time of a screen grab, so
// samples come somewhat less often.
constexpr int SampleIntervalMs = 4;
// Without a new clip on screen for this long the player counts as stuck.
constexpr qint64 StallLimitMs = 20000;

// Renders a solid-colour clip with ffmpeg's lavfi colour source, at 1920x1080 and 25 fps for
// ClipSeconds, then applies the codec options and yuv420p. It fails unless ffmpeg ends with code 0
// within 5 minutes, and ffmpeg's messages go straight to this process's output.
bool makeClip(const QString& path, const QString& colour, const QStringList& codec)
{
    QProcess ffmpeg;
    QStringList arguments{
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("color=c=%1:s=1920x1080:r=25:d=%2").arg(colour).arg(ClipSeconds)};
    arguments << codec << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << path;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

// The leading digits put the clips in folder order red, green, blue. The green clip uses ffmpeg's
// lime, full-intensity green, because ffmpeg's green is half intensity and would fall below
// classify's threshold of 150.
bool makeClips(const QString& folder)
{
    const QStringList h264{QStringLiteral("-c:v"), QStringLiteral("libx264")};
    const QStringList vp9{QStringLiteral("-c:v"),      QStringLiteral("libvpx-vp9"),
                          QStringLiteral("-deadline"), QStringLiteral("realtime"),
                          QStringLiteral("-cpu-used"), QStringLiteral("8")};
    return makeClip(folder + QStringLiteral("/1 red.mp4"), QStringLiteral("red"), h264) &&
           makeClip(folder + QStringLiteral("/2 green.webm"), QStringLiteral("lime"), vp9) &&
           makeClip(folder + QStringLiteral("/3 blue.mp4"), QStringLiteral("blue"), h264);
}

// Writes the main window settings: the clip folder, the fixed window rect, clips running for their
// own length, the chosen transition, and content-start logging, whose lines StartLines parses.
bool writeSettings(const QString& clips, int transitionType)
{
    return changeMainWindowSettings([&](TvwConfig& config) {
        config.setDataDirPath(clips);
        config.setWindowRect(WindowRect);
        config.setVideoUseOwnDuration(true);
        config.setTransTypeNumber(transitionType);
        config.setLogContentStart(true);
    });
}

enum class Shade { Black, Red, Green, Blue, Other };

// The thresholds leave a wide gap: (255, 0, 0) is Red and (20, 20, 20) is Black, while (128, 128,
// 128), or a blend of two clips during a transition, is Other.
Shade classify(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r < 40 && g < 40 && b < 40)
        return Shade::Black;
    if (r > 150 && g < 80 && b < 80)
        return Shade::Red;
    if (g > 150 && r < 80 && b < 80)
        return Shade::Green;
    if (b > 150 && r < 80 && g < 80)
        return Shade::Blue;
    return Shade::Other;
}

bool isClip(Shade shade)
{
    return shade == Shade::Red || shade == Shade::Green || shade == Shade::Blue;
}

// The value -1 marks figures that were not read, as for a player that has ended.
struct ProcessFigures
{
    qint64 residentKiB = -1;
    int threads = -1;
};

ProcessFigures figuresOf(qint64 processId)
{
    return {residentKiB(processId),
            int(processStatusNumber(processId, QByteArrayLiteral("Threads:")))};
}

// Takes a copy and sorts it; each share picks index floor(share × count), clamped to the last
// index. With 10 values, p90 is index 9 and the median is index 5.
void summarise(const QString& name, std::vector<double> values)
{
    if (values.empty()) {
        out() << name << ": none\n";
        return;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
    };
    out() << name << ": median " << at(0.5) << " ms, p90 " << at(0.9) << " ms, min "
          << values.front() << " ms, max " << values.back() << " ms over " << values.size() << '\n';
}

// Reads the player's "MediaItem Started" lines, stamped by the player's own clock.
class StartLines
{
public:
    // Only complete lines are handled, and a trailing partial line stays in m_pending for the next
    // call. With the message pattern that run() sets, a line "  12.345 MediaItem Started: ..."
    // records 12345 ms.
    void read(QProcess& process)
    {
        m_pending += process.readAllStandardError();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            const QRegularExpressionMatch match = m_pattern.match(line);
            if (match.hasMatch())
                m_starts.push_back(match.captured(1).toDouble() * 1000.0);
            m_recent.append(line);
            if (m_recent.size() > RecentLines)
                m_recent.removeFirst();
        }
    }
    // The player's last lines, to see where it stuck.
    [[nodiscard]] QStringList recent() const { return m_recent; }
    // With starts at 1000, 4000, 7000 and 10000 ms the result is 3000 and 3000, because the gap
    // from the first start is dropped.
    [[nodiscard]] std::vector<double> intervals() const
    {
        std::vector<double> result;
        // The first start after the logo is not a switch from a clip.
        for (size_t i = 2; i < m_starts.size(); ++i)
            result.push_back(m_starts[i] - m_starts[i - 1]);
        return result;
    }

private:
    // recent() returns at most this many of the latest lines, with the oldest dropped first.
    static constexpr int RecentLines = 60;
    QByteArray m_pending;
    QStringList m_recent;
    const QRegularExpression m_pattern{QStringLiteral("^\\s*([0-9.]+) MediaItem Started: ")};
    std::vector<double> m_starts;
};

// Returns 1 if setup fails, 2 if the player ended on its own, and 0 after the requested switches
// or a stall.
int run(int switches, int transitionType, const QString& program, const QString& clips)
{
    if (!writeSettings(clips, transitionType))
        return 1;
    QProcess player;
    // The message pattern puts the player's process time before each message, and StartLines reads
    // that time.
    if (!startVerbosePlayer(
            player, program,
            {{QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}")}}))
        return 1;
    out() << "player " << player.processId() << ", " << switches << " switches, transition type "
          << transitionType << ", MALLOC_ARENA_MAX="
          << qEnvironmentVariable("MALLOC_ARENA_MAX", QStringLiteral("(unset)")) << '\n';
    out().flush();

    QScreen* const screen = QGuiApplication::primaryScreen();
    const QPoint centre = WindowRect.center();
    StartLines lines;
    QElapsedTimer clock;
    clock.start();
    // shown is the colour last counted as on screen. It stays Other until the first clip appears,
    // so the first clip after the logo is not counted as a switch.
    Shade shown = Shade::Other;
    qint64 shownSince = 0;
    qint64 lastClipSample = -1;
    // blackInGap is the black time since the last clip sample, and blackSince is the start of the
    // current black run, or -1 when there is none.
    qint64 blackInGap = 0;
    qint64 blackSince = -1;
    int seen = 0;
    int blackSwitches = 0;
    qint64 longestBlack = 0;
    std::vector<double> onsetIntervals;
    qint64 lastOnset = -1;
    qint64 firstRss = -1;
    qint64 rssAfter50 = -1;
    while (player.state() == QProcess::Running && seen < switches) {
        QCoreApplication::processEvents();
        lines.read(player);
        // Grabs one pixel of the root window at the centre of the player window.
        const QImage pixel = screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage();
        const qint64 now = clock.elapsed();
        // A failed grab counts as Other, so it never starts a black run or a switch, though it
        // does end a black run.
        const Shade shade = pixel.isNull() ? Shade::Other : classify(pixel.pixel(0, 0));
        if (shade == Shade::Black && blackSince < 0)
            blackSince = now;
        // A black run is added to the gap only after a clip has been seen, so black before the
        // first clip never counts.
        if (shade != Shade::Black && blackSince >= 0) {
            if (lastClipSample >= 0)
                blackInGap += now - blackSince;
            blackSince = -1;
        }
        // The gap is added above, before this check, and cleared below, after it. So black between
        // two different clips marks the switch, while black that gives way to the same colour is
        // cleared without being counted.
        if (isClip(shade) && shade != shown) {
            if (isClip(shown)) {
                ++seen;
                if (blackInGap > 0) {
                    ++blackSwitches;
                    longestBlack = std::max(longestBlack, blackInGap);
                }
                // On-screen intervals run from one colour onset to the next, and the first onset
                // only sets lastOnset.
                if (lastOnset >= 0)
                    onsetIntervals.push_back(double(now - lastOnset));
                // Every tenth switch logs the player's memory and thread count; firstRss is taken
                // at switch 10 and rssAfter50 at switch 50.
                if (seen % 10 == 0) {
                    const ProcessFigures figures = figuresOf(player.processId());
                    if (firstRss < 0)
                        firstRss = figures.residentKiB;
                    if (seen == 50)
                        rssAfter50 = figures.residentKiB;
                    out() << "switch " << seen << ": RSS " << figures.residentKiB / 1024
                          << " MB, threads " << figures.threads << ", black switches "
                          << blackSwitches << '\n';
                    out().flush();
                }
            }
            lastOnset = now;
            shown = shade;
            shownSince = now;
        }
        if (isClip(shade)) {
            lastClipSample = now;
            blackInGap = 0;
        }
        // shownSince moves only when a new colour appears, so 20 s without a colour change after
        // the first clip ends the run.
        if (lastOnset >= 0 && now - shownSince > StallLimitMs) {
            lines.read(player);
            out() << "no new clip on screen for " << StallLimitMs / 1000
                  << " s, stopping; the player's last lines:\n"
                  << lines.recent().join(u'\n') << '\n';
            break;
        }
        QThread::msleep(SampleIntervalMs);
    }
    // Any end of the player, whether a crash or a normal exit, counts as crashed here, and then no
    // figures are read.
    const bool crashed = player.state() != QProcess::Running;
    const ProcessFigures last = crashed ? ProcessFigures() : figuresOf(player.processId());
    // One last read picks up the lines the player wrote before it stopped or was ended.
    lines.read(player);
    if (crashed) {
        out() << "the player ended after " << seen << " switches: exit "
              << (player.exitStatus() == QProcess::CrashExit ? QStringLiteral("crash")
                                                             : QStringLiteral("normal"))
              << " code " << player.exitCode() << '\n';
    } else {
        endProcess(player, 30000);
    }
    out() << "switches " << seen << ", with black at the centre " << blackSwitches
          << ", longest black " << longestBlack << " ms\n";
    // The RSS line is printed only when the final reading succeeded.
    if (last.residentKiB > 0) {
        out() << "RSS at switch 10 " << firstRss / 1024 << " MB, at 50 " << rssAfter50 / 1024
              << " MB, at the end " << last.residentKiB / 1024 << " MB\n";
    }
    summarise(QStringLiteral("interval between clips on screen"), onsetIntervals);
    summarise(QStringLiteral("interval between logged starts"), lines.intervals());
    out().flush();
    return crashed ? 2 : 0;
}

} // namespace

// The clips and the home folder are set up before the X server and the application.
// QGuiApplication connects to its display when it is constructed, so it is created after the
// server.
int main(int argc, char* argv[])
{
    QTemporaryDir sandbox;
    const QString clips = sandbox.filePath(QStringLiteral("clips"));
    if (!sandbox.isValid() || !QDir().mkpath(clips) || !makeClips(clips)) {
        out() << "ffmpeg could not make the clips\n";
        return 1;
    }
    setUpHome(sandbox.path());
    XvfbServer server;
    if (!server.isRunning())
        return 1;
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The defaults are 100 switches, transition type 0 and the TVW_PLAYER program.
    const int switches = arguments.value(1, QStringLiteral("100")).toInt();
    const int transitionType = arguments.value(2, QStringLiteral("0")).toInt();
    const QString program = arguments.value(3, QStringLiteral(TVW_PLAYER));
    return run(switches, transitionType, program, clips);
}
