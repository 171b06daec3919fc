// The player program switching from still to still, on an X server of its own:
//   bench_stillswitch [switches] [transition type] [display ms] [player program]
// Four 1920x1080 JPEG stills loop in a full-screen 1920x1080 window (defaults: 500 switches,
// no transition, 1000 ms each). Switches are counted from the player's "MediaItem Started"
// lines. The benchmark reports the player's resident memory (with its anonymous and file-backed
// parts) every 50 switches, the CPU time of the player and of the X server per second of the
// run, and how many frames the player drew per second. Environment variables such as
// QSG_RENDER_LOOP pass on to the player.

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
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>

using namespace Tvwa;

namespace {

const QRect WindowRect(0, 0, 1920, 1080);
constexpr int ReportEvery = 50;
constexpr int PollMs = 20;
// Without a new start for this long the player counts as stuck.
constexpr qint64 StallLimitMs = 20000;

// Each still a colour with a gradient and a grid, so that it is not a trivial picture.
bool makeStills(const QString& folder)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    int number = 0;
    for (const QColor& colour : colours) {
        QImage image(1920, 1080, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1920, 1080);
        gradient.setColorAt(0, colour);
        gradient.setColorAt(1, colour.darker(300));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(QPen(Qt::white, 3));
        for (int x = 0; x < 1920; x += 120)
            painter.drawLine(x, 0, x, 1080);
        for (int y = 0; y < 1080; y += 120)
            painter.drawLine(0, y, 1920, y);
        painter.end();
        if (!image.save(QStringLiteral("%1/%2.jpg").arg(folder).arg(++number), "JPG", 90))
            return false;
    }
    return true;
}

bool writeSettings(const QString& stills, int transitionType, int displayMs)
{
    return changeMainWindowSettings([&](TvwConfig& config) {
        config.setDataDirPath(stills);
        config.setWindowRect(WindowRect);
        config.setDuration(displayMs);
        config.setTransTypeNumber(transitionType);
        config.setLogContentStart(true);
    });
}

// The X server this benchmark started: the child of ours named Xvfb.
qint64 xServerProcessId()
{
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& name : processes) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (text.contains("(Xvfb)") && fields.size() > 1 &&
            fields.at(1).toLongLong() == QCoreApplication::applicationPid())
            return name.toLongLong();
    }
    return -1;
}

QString memoryText(qint64 processId)
{
    const auto megabytes = [processId](const char* key) {
        return processStatusNumber(processId, QByteArray(key)) / 1024;
    };
    return QStringLiteral("RSS %1 MB (anonymous %2 MB, files %3 MB, shared %4 MB)")
        .arg(megabytes("VmRSS:"))
        .arg(megabytes("RssAnon:"))
        .arg(megabytes("RssFile:"))
        .arg(megabytes("RssShmem:"));
}

// Counts the player's starts and the frames its render loop reports.
class PlayerLines
{
public:
    void read(QProcess& process)
    {
        m_pending += process.readAllStandardError();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (line.contains("MediaItem Started: "))
                ++m_starts;
            else if (line.contains("frame rendered in")) {
                ++m_frames;
                m_renderLoop = line.contains("render thread") ? "threaded" : "basic";
            }
        }
    }
    [[nodiscard]] int starts() const { return m_starts; }
    [[nodiscard]] qint64 frames() const { return m_frames; }
    [[nodiscard]] QByteArray renderLoop() const { return m_renderLoop; }

private:
    QByteArray m_pending;
    int m_starts = 0;
    qint64 m_frames = 0;
    QByteArray m_renderLoop = "(no frames reported)";
};

struct Span
{
    qint64 wallMs = 0;
    qint64 playerCpuMs = 0;
    qint64 serverCpuMs = 0;
    qint64 frames = 0;
};

int run(int switches, int transitionType, int displayMs, const QString& program,
        const QString& stills)
{
    if (!writeSettings(stills, transitionType, displayMs))
        return 1;
    QProcess player;
    if (!startVerbosePlayer(player, program,
                            {{QStringLiteral("QT_LOGGING_RULES"),
                              QStringLiteral("qt.scenegraph.time.renderloop.debug=true")}}))
        return 1;
    const qint64 pid = player.processId();
    const qint64 server = xServerProcessId();
    out() << "player " << pid << ", " << switches << " switches of " << displayMs
          << " ms, transition type " << transitionType << ", QSG_RENDER_LOOP="
          << qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("(unset)")) << '\n';
    out().flush();

    PlayerLines lines;
    QElapsedTimer clock;
    clock.start();
    qint64 lastStartMs = 0;
    int reported = 0;
    // From the 10th switch on, when the first pictures and shaders are in.
    Span from;
    qint64 lowest = -1;
    qint64 highest = -1;
    const auto seen = [&] { return lines.starts() - 1; };
    while (player.state() == QProcess::Running && seen() < switches) {
        QThread::msleep(PollMs);
        QCoreApplication::processEvents();
        const int before = lines.starts();
        lines.read(player);
        const qint64 now = clock.elapsed();
        if (lines.starts() != before)
            lastStartMs = now;
        if (seen() >= 10 && from.wallMs == 0)
            from = {now, cpuMs(pid), cpuMs(server), lines.frames()};
        if (from.wallMs > 0) {
            const qint64 rss = residentKiB(pid);
            lowest = lowest < 0 ? rss : std::min(lowest, rss);
            highest = std::max(highest, rss);
        }
        if (seen() > reported && (seen() == 10 || seen() % ReportEvery == 0)) {
            reported = seen();
            out() << "switch " << seen() << ": " << memoryText(pid) << '\n';
            out().flush();
        }
        if (lastStartMs > 0 && now - lastStartMs > StallLimitMs) {
            out() << "no start for " << StallLimitMs / 1000 << " s, stopping\n";
            break;
        }
    }
    if (player.state() != QProcess::Running) {
        out() << "the player ended after " << seen() << " switches\n";
        return 2;
    }
    const Span to{clock.elapsed(), cpuMs(pid), cpuMs(server), lines.frames()};
    out() << "at the end: " << memoryText(pid) << "; lowest " << lowest / 1024 << " MB, highest "
          << highest / 1024 << " MB from switch 10 on\n";
    const double seconds = double(to.wallMs - from.wallMs) / 1000.0;
    out() << "from switch 10 on, " << seconds << " s: player CPU "
          << double(to.playerCpuMs - from.playerCpuMs) / seconds / 10.0 << " %, X server CPU "
          << double(to.serverCpuMs - from.serverCpuMs) / seconds / 10.0 << " %, "
          << double(to.frames - from.frames) / seconds << " frames a second (" << lines.renderLoop()
          << " render loop)\n";
    out().flush();
    endProcess(player, 30000);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir sandbox;
    const QString stills = sandbox.filePath(QStringLiteral("stills"));
    setUpHome(sandbox.path());
    XvfbServer server;
    if (!sandbox.isValid() || !server.isRunning() || !QDir().mkpath(stills))
        return 1;
    QGuiApplication app(argc, argv);
    if (!makeStills(stills)) {
        out() << "cannot write the stills\n";
        return 1;
    }
    const QStringList arguments = QCoreApplication::arguments();
    const int switches = arguments.value(1, QStringLiteral("500")).toInt();
    const int transitionType = arguments.value(2, QStringLiteral("0")).toInt();
    const int displayMs = arguments.value(3, QStringLiteral("1000")).toInt();
    const QString program = arguments.value(4, QStringLiteral(TVW_PLAYER));
    return run(switches, transitionType, displayMs, program, stills);
}
