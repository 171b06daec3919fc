// Lists a folder of 10,000 files in playing order and prints the median time.
// Usage: bench_mediaentrylist [folder]; an empty or missing folder is filled first and
// kept, so other tools can list the same files.

#include "TvwCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int FileCount = 10000;
constexpr int Runs = 31;

bool fill(const QString& folderPath)
{
    // Numbered names in several scripts and letter cases, as a real show folder has.
    const QStringList patterns = {QStringLiteral("img%1.jpg"), QStringLiteral("Clip %1@t5.mp4"),
                                  QStringLiteral("写真%1.PNG"), QStringLiteral("page-%1.pdf")};
    QDir().mkpath(folderPath);
    for (int i = 0; i < FileCount; ++i) {
        QFile file(folderPath + u'/' + patterns.at(i % patterns.size()).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    QTemporaryDir temporary;
    const QString folderPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (QDir(folderPath).isEmpty() && !fill(folderPath)) {
        std::fprintf(stderr, "cannot fill %s\n", qPrintable(folderPath));
        return 1;
    }

    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
    qsizetype listed = Tvwa::TvwCommon::mediaEntryInfoList(folderPath, filters, true).size();

    std::vector<double> milliseconds;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        listed = Tvwa::TvwCommon::mediaEntryInfoList(folderPath, filters, true).size();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%lld entries listed, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n",
                static_cast<long long>(listed), Runs, milliseconds[Runs / 2], milliseconds.front(),
                milliseconds.back());
    return 0;
}
