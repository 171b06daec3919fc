// The real player left to play as a wall screen runs it, on an X server of its own: stills, a
// PDF, a video and a local web page at 1 s each, for N minutes (default 10). It reports the
// longest gap between content starts, the warning and error lines of the player's log, and
// the player's resident memory at each minute, with and without its large buffers, as a table
// every 15 minutes and as growth per hour from the first hour on. Run it in a home of its own:
//   tests/isolated-run build/bench/bench_longrun [minutes]

#include "BenchProcess.h"
#include "GrowthRate.h"
#include "PlayerProcess.h"
#include "ResidentMemory.h"

#include "TvwConfig.h"
#include "TvwWindowIds.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPointF>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <optional>

using namespace Tvwa;

namespace {

constexpr int ItemMs = 1000;
constexpr int PollMs = 100;
// A player that grows past this is stopped before it takes the machine's memory from others.
constexpr qint64 MaxTreeKiB = 6 * 1024 * 1024;
// Start-up and the caches filling take the first hour; growth is judged after it, over at
// least half an hour.
constexpr int SettledMinute = 60;
constexpr int MinGrowthMinutes = 30;
constexpr int TableEveryMinutes = 15;

// isolated-run puts HOME inside TMPDIR; anywhere else the run would clear the user's own
// settings.
bool isSandboxed()
{
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return !tmp.isEmpty() && QDir::homePath().startsWith(QDir(tmp).absolutePath() + u'/');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The samples (three stills, a PDF of three pages, a video) and a shortcut to a web page
// beside the folder.
QString contentFolder()
{
    const QDir home = QDir::home();
    const QString folder = home.filePath(QStringLiteral("wall"));
    const QString page = home.filePath(QStringLiteral("pages/local-page.html"));
    if (!home.mkpath(QStringLiteral("wall")) || !home.mkpath(QStringLiteral("pages")))
        return {};
    const QDir samples(QStringLiteral(TVW_SAMPLES));
    const QStringList names = samples.entryList(QDir::Files);
    for (const QString& name : names) {
        if (!QFile::copy(samples.filePath(name), folder + u'/' + name))
            return {};
    }
    const bool written =
        writeFile(page, "<!DOCTYPE html><html><body style=\"background:#204080;color:white;"
                        "font:64px sans-serif\"><p>A local page</p></body></html>\n") &&
        writeFile(folder + QStringLiteral("/06-local-page.url"),
                  "[InternetShortcut]\nURL=" + QUrl::fromLocalFile(page).toEncoded() + "\n");
    return written ? folder : QString();
}

// The web engine's helper processes are the player's children; they belong to its memory.
qint64 treeResidentKiB(qint64 root)
{
    QMultiMap<qint64, qint64> children;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& name : processes) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // The name in parentheses may hold spaces; the parent follows the state after it.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), pid);
    }
    qint64 total = 0;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        total += qMax<qint64>(0, residentKiB(pid));
        pending += children.values(pid);
    }
    return total;
}

struct LogLine
{
    QDateTime stamp;
    QString level;
    QString message;
    // When the bench first saw the line in the file.
    qint64 seenMs = 0;
};

std::optional<LogLine> parse(const QString& line)
{
    const QStringList parts = line.split(u'\t');
    if (parts.size() < 3 || !parts.at(1).startsWith(u'[') || !parts.at(1).endsWith(u']'))
        return std::nullopt;
    return LogLine{QDateTime::fromString(parts.at(0), Qt::ISODate), parts.at(1).mid(1).chopped(1),
                   parts.mid(2).join(u'\t')};
}

// Every line of the window's daily logs, oldest first; a run past midnight spans two files.
QStringList logLines(const QString& folder)
{
    QStringList lines;
    const QDir logs(folder);
    const QStringList files =
        logs.entryList({QStringLiteral("logs_*.log")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    return lines;
}

struct Gap
{
    qint64 ms = 0;
    // When the start that ended the gap was seen, from the player's start.
    qint64 atMs = 0;
    QString before;
};

void reportGaps(const QList<LogLine>& starts)
{
    QMap<QString, int> perType;
    qint64 longestStamped = 0;
    QList<Gap> gaps;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const LogLine& start = starts.at(i);
        perType[start.message.section(u';', 0, 0)] += 1;
        if (i == 0)
            continue;
        longestStamped = qMax(longestStamped, starts.at(i - 1).stamp.msecsTo(start.stamp));
        gaps.append({start.seenMs - starts.at(i - 1).seenMs, start.seenMs, start.message});
    }
    out() << "content starts: " << starts.size() << '\n';
    for (auto it = perType.cbegin(); it != perType.cend(); ++it)
        out() << "  " << it.key() << ": " << it.value() << '\n';
    if (gaps.isEmpty())
        return;
    const qint64 spanMs = starts.first().stamp.msecsTo(starts.last().stamp);
    out() << "mean time per item: " << double(spanMs) / double(gaps.size()) << " ms\n";
    out() << "longest gap by the log's time stamps (whole seconds): " << longestStamped / 1000
          << " s\n";
    std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.ms > b.ms; });
    out() << "longest gaps as the lines reached the file (writer cycle 500 ms):\n";
    for (qsizetype i = 0; i < qMin<qsizetype>(5, gaps.size()); ++i) {
        out() << "  " << gaps.at(i).ms << " ms, at " << gaps.at(i).atMs / 1000 << " s, before \""
              << gaps.at(i).before << "\"\n";
    }
}

struct MemorySample
{
    int minute = 0;
    qint64 residentKiB = 0;
    qint64 largeBuffersKiB = 0;
    qint64 treeKiB = 0;
};

void reportGrowth(const QString& what, const QList<QPointF>& minuteKiB)
{
    const std::optional<GrowthRate> rate = growthRate(minuteKiB);
    if (!rate)
        return;
    out() << "  " << what << ": " << Qt::forcesign << rate->mibPerHour << Qt::noforcesign
          << " MiB/h, standard error " << rate->standardError << " MiB/h\n";
}

void reportMemory(const QList<MemorySample>& samples)
{
    out() << "resident memory every " << TableEveryMinutes
          << " minutes (KiB): minute, the player, apart from its large buffers, with its child "
             "processes\n";
    QList<QPointF> resident;
    QList<QPointF> apartFromBuffers;
    for (const MemorySample& sample : samples) {
        if (sample.minute % TableEveryMinutes == 0) {
            out() << "  " << sample.minute << ", " << sample.residentKiB << ", "
                  << sample.residentKiB - sample.largeBuffersKiB << ", " << sample.treeKiB << '\n';
        }
        if (sample.minute >= SettledMinute) {
            resident << QPointF(sample.minute, sample.residentKiB);
            apartFromBuffers << QPointF(sample.minute, sample.residentKiB - sample.largeBuffersKiB);
        }
    }
    if (resident.size() <= MinGrowthMinutes) {
        out() << "growth from minute " << SettledMinute << " on: the run is too short, it needs "
              << SettledMinute + MinGrowthMinutes << " minutes or more\n";
        return;
    }
    out() << "growth from minute " << SettledMinute << " on, least squares over every minute:\n";
    reportGrowth(QStringLiteral("the player"), resident);
    reportGrowth(QStringLiteral("apart from its large buffers"), apartFromBuffers);
}

void reportProblems(const QList<LogLine>& problems)
{
    out() << "warning and error lines: " << problems.size() << '\n';
    QMap<QString, int> counts;
    for (const LogLine& line : problems)
        counts[QStringLiteral("[%1] %2").arg(line.level, line.message)] += 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out() << "  " << it.value() << " x " << it.key() << '\n';
}

int run(int minutes)
{
    const QString folder = contentFolder();
    if (folder.isEmpty()) {
        out() << "cannot make the content folder\n";
        return 1;
    }
    PlayerProcess::clearData();
    const bool configured =
        PlayerProcess::writeSettings(TvwWindowIds::mainWindowId(), [&](TvwConfig& config) {
            config.setEnableLogging(true);
            config.setLogContentStart(true);
            config.setDataDirPath(folder);
            config.setDuration(ItemMs);
            config.setVideoUseOwnDuration(false);
            config.setWindowRect(QRect(0, 0, 1280, 720));
        });
    if (!configured)
        return 1;

    PlayerProcess player;
    QElapsedTimer clock;
    clock.start();
    player.start({QStringLiteral("--withoutSplashScreen")});
    if (!player.process().waitForStarted()) {
        out() << "the player did not start\n";
        return 1;
    }
    const qint64 pid = player.processId();
    out() << "player " << pid << " plays " << folder << " at " << ItemMs << " ms per item for "
          << minutes << " min\n";
    out().flush();

    QList<LogLine> starts;
    QList<LogLine> problems;
    qsizetype linesRead = 0;
    int minute = 0;
    bool overLimit = false;
    QList<MemorySample> memory;
    const auto sampleMemory = [&](const QString& when) {
        const qint64 tree = treeResidentKiB(pid);
        overLimit = tree > MaxTreeKiB;
        const ResidentMemory own = readResidentMemory(pid).value_or(ResidentMemory{});
        memory << MemorySample{minute, own.totalKiB, own.largeBuffersKiB, tree};
        out() << when << ": resident " << own.totalKiB << " KiB, " << own.largeBuffersKiB
              << " KiB of it in large buffers, with its child processes " << tree << " KiB, "
              << starts.size() << " content starts so far\n";
        out().flush();
    };
    const qint64 endMs = qint64(minutes) * 60000;
    while (clock.elapsed() < endMs && !overLimit && player.process().state() == QProcess::Running) {
        QTest::qWait(PollMs);
        const QStringList lines = logLines(player.logFolder());
        for (; linesRead < lines.size(); ++linesRead) {
            std::optional<LogLine> line = parse(lines.at(linesRead));
            if (!line)
                continue;
            line->seenMs = clock.elapsed();
            if (line->level == QLatin1String("Content Start")) {
                starts << *line;
                if (starts.size() == 1)
                    sampleMemory(QStringLiteral("first content start, minute %1").arg(minute));
            } else if (line->level == QLatin1String("Warning") ||
                       line->level == QLatin1String("Critical"))
                problems << *line;
        }
        if (clock.elapsed() >= qint64(minute + 1) * 60000) {
            ++minute;
            sampleMemory(QStringLiteral("minute %1").arg(minute));
        }
    }

    if (overLimit)
        out() << "stopped early: the player's memory passed " << MaxTreeKiB << " KiB\n";
    const bool running = player.process().state() == QProcess::Running;
    if (running) {
        QElapsedTimer quitting;
        quitting.start();
        const bool quit = player.sendQuit() && player.waitForExit(60000);
        out() << "quit on request: " << (quit ? "yes" : "no") << " after " << quitting.elapsed()
              << " ms\n";
    } else {
        out() << "the player ended by itself after " << clock.elapsed() / 1000 << " s, exit code "
              << player.process().exitCode() << '\n';
    }
    reportGaps(starts);
    reportMemory(memory);
    reportProblems(problems);
    const QString crashLog = player.crashLog();
    if (!crashLog.isEmpty())
        out() << "crash.log:\n" << crashLog << '\n';
    return running && !overLimit ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!isSandboxed()) {
        out() << "run it through tests/isolated-run: it clears the player's settings\n";
        return 2;
    }
    bool ok = true;
    const int minutes = argc > 1 ? QByteArray(argv[1]).toInt(&ok) : 10;
    if (!ok || minutes < 1) {
        out() << "usage: bench_longrun [minutes]\n";
        return 2;
    }
    XvfbServer server;
    if (!server.isRunning())
        return 1;
    // The settings object asks for the application font.
    QGuiApplication app(argc, argv);
    return run(minutes);
}
