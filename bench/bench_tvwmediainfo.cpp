// Times the content tree on a folder of 10,000 files and on one of 100 subfolders of 100
// files played at depth 2: the first scan (a new root and its first node) and one step to
// the next node, which lists the folder again, in folder order and shuffled. Then one step
// past 10,000 empty subfolders at depth 2, the first (every folder listed) and later ones.
// Prints medians.

#include "BenchTiming.h"
#include "TvwConfig.h"
#include "TvwPlaybackSettings.h"
#include "TvwMediaInfo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Tvwa;

namespace {

constexpr int ScanRuns = 15;
constexpr int Steps = 101;

bool fillFlat(const QString& folderPath, int count)
{
    QDir().mkpath(folderPath);
    for (int i = 0; i < count; ++i) {
        QFile file(folderPath + QStringLiteral("/img%1.jpg").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// a.jpg, the empty folders d00000 to d09999, z.jpg.
bool fillEmptyFolders(const QString& folderPath)
{
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    for (const char* name : {"a.jpg", "z.jpg"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    for (int number = 0; number < 10000; ++number) {
        if (!folder.mkdir(QStringLiteral("d%1").arg(number, 5, 10, QLatin1Char('0'))))
            return false;
    }
    return true;
}

bool fillNested(const QString& folderPath)
{
    for (int folder = 0; folder < 100; ++folder) {
        if (!fillFlat(folderPath + QStringLiteral("/set%1").arg(folder), 100))
            return false;
    }
    return true;
}

TvwMediaInfo::Pointer makeRoot(const QString& path, const TvwConfig& config)
{
    TvwMediaInfo::Pointer root = TvwMediaInfo::create();
    root->setType(TvwMediaInfo::Folder);
    root->setSettings(std::make_shared<TvwPlaybackSettings>(TvwPlaybackSettings::of(config)));
    root->setPath(path);
    return root;
}

void measure(const char* layout, const QString& path, TvwConfig* config)
{
    // Kept until the timing ends, so that dropping a tree is not counted as scanning.
    std::vector<TvwMediaInfo::Pointer> roots;
    roots.reserve(ScanRuns);
    const double scan = timeRuns(ScanRuns, [&] {
                            roots.push_back(makeRoot(path, *config));
                            if (!roots.back()->firstPlayable())
                                std::printf("%s: no node found\n", layout);
                        }).median;
    roots.clear();

    const TvwMediaInfo::Pointer root = makeRoot(path, *config);
    TvwMediaInfo::Pointer node = root->firstPlayable();
    const double step = timeRuns(Steps, [&] {
                            const TvwMediaInfo::Pointer parent =
                                node ? node->parentNode() : TvwMediaInfo::Pointer();
                            node = parent ? parent->nextAfter(node, false) : root->firstPlayable();
                        }).median;
    std::printf("%-34s %-9s first scan %7.2f ms   next step %7.2f ms\n", layout,
                config->shufflePlayback() ? "shuffled" : "in order", scan, step);
}

void measureEmptyFolders(const QString& path, TvwConfig* config)
{
    const TvwMediaInfo::Pointer root = makeRoot(path, *config);
    const TvwMediaInfo::Pointer first = root->firstPlayable();
    TvwMediaInfo::Pointer found;
    const double firstStep = timeRuns(1, [&] { found = root->nextAfter(first, false); }).median;
    const double laterSteps =
        timeRuns(ScanRuns, [&] { found = root->nextAfter(first, false); }).median;
    if (!found || !found->path().endsWith(QLatin1String("/z.jpg")))
        std::printf("10,000 empty folders: z.jpg not reached\n");
    std::printf("%-34s %-9s first step %7.2f ms   next steps %7.2f ms\n",
                "past 10,000 empty folders, depth 2", "in order", firstStep, laterSteps);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every dropped node writes a debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    QTemporaryDir dir;
    const QString flat = dir.filePath(QStringLiteral("flat"));
    const QString nested = dir.filePath(QStringLiteral("nested"));
    const QString emptyFolders = dir.filePath(QStringLiteral("empty folders"));
    if (!dir.isValid() || !fillFlat(flat, 10000) || !fillNested(nested)) {
        std::printf("could not create the folders\n");
        return 1;
    }

    TvwConfig config;
    for (const bool shuffle : {false, true}) {
        config.setShufflePlayback(shuffle);
        config.setDirectoryHierarchyDepth(1);
        measure("10,000 files", flat, &config);
        config.setDirectoryHierarchyDepth(2);
        measure("100 folders of 100 files, depth 2", nested, &config);
    }
    // Made only now, so that writing them out does not slow the timings above.
    if (!fillEmptyFolders(emptyFolders)) {
        std::printf("could not create the empty folders\n");
        return 1;
    }
    config.setShufflePlayback(false);
    config.setDirectoryHierarchyDepth(2);
    measureEmptyFolders(emptyFolders, &config);
    return 0;
}
