// Times the content cache: one look-up by key among 10,000 cached files with the
// corrector off, and one correction pass over 1,000 files of 1 MiB against sha1sum over
// the same files; prints the figures.

#include "BenchTiming.h"
#include "TvContentCache.h"
#include "TvContentCacheCorrector.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Tvwc;

namespace {

constexpr int Entries = 10000;
constexpr int LookUps = 100000;
constexpr int Files = 1000;
constexpr qint64 FileSize = 1024 * 1024;
constexpr int PassRuns = 3;

double lookUpMedianMicroseconds()
{
    TvContentCache cache;
    // A look-up that misses aborts through qFatal, so all 10,000 keys must stay cached through the
    // whole timing.
    cache.setCorrectorEnabled(false);
    QStringList uris;
    for (int i = 0; i < Entries; ++i) {
        uris.append(QStringLiteral("/srv/signage/content/file%1.png").arg(i));
        auto image = QSharedPointer<QImage>::create(8, 8, QImage::Format_ARGB32);
        cache.setImage(image, uris.last(), 0, QSize(), {});
    }
    // Fixed seeds (7 here, 11 for the files) give the same key order and the same file contents on
    // every run of the benchmark.
    QRandomGenerator random(7);
    // The median from timeRuns is in milliseconds. Multiplying by 1000 turns it into microseconds
    // per look-up.
    return timeRuns(LookUps,
                    [&] {
                        if (!cache.image(uris.at(random.bounded(Entries)), 0, QSize()))
                            qFatal("look-up missed");
                    })
               .median *
           1000;
}

QStringList writeFiles(const QTemporaryDir& dir)
{
    QStringList paths;
    QRandomGenerator random(11);
    QByteArray bytes(FileSize, Qt::Uninitialized);
    for (int i = 0; i < Files; ++i) {
        // The buffer is refilled for each file with 1 MiB / 4 = 262,144 random words, so no two
        // files share content.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        paths.append(dir.filePath(QStringLiteral("file%1.png").arg(i)));
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(paths.last()));
    }
    return paths;
}

double passMedianMilliseconds(const QStringList& paths)
{
    TvContentCache cache;
    cache.setCorrectorEnabled(false);
    QList<TvContentCache::FileVersion> versions;
    for (const QString& path : paths)
        versions.append(TvContentCache::FileVersion::of(path));
    const auto image = QSharedPointer<QImage>::create(8, 8, QImage::Format_ARGB32);

    std::vector<double> milliseconds;
    for (int run = 0; run < PassRuns; ++run) {
        // Clearing first means each pass starts from the same 1,000 entries, not from the smaller
        // set the previous pass left.
        cache.clearAll();
        for (int i = 0; i < paths.size(); ++i)
            cache.setImage(image, paths.at(i), 0, QSize(), versions.at(i));
        cache.setCorrectorEnabled(true);
        milliseconds.push_back(timeRuns(1, [&] {
                                   // With BlockingQueuedConnection, correct runs in the corrector
                                   // object's thread while this thread waits. The single timed run
                                   // therefore covers the whole pass.
                                   QMetaObject::invokeMethod(cache.corrector(),
                                                             &TvContentCacheCorrector::correct,
                                                             Qt::BlockingQueuedConnection);
                               }).median);
        cache.setCorrectorEnabled(false);
        int images = 0;
        cache.getImageCount(&images);
        // Any other count aborts the benchmark, so a reported time always belongs to a pass that
        // trimmed the cache down to MaximumImageCount.
        if (images != TvContentCacheCorrector::MaximumImageCount)
            qFatal("the pass left %d images", images);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // With PassRuns at 3, this takes index 1 of the sorted times, the middle one.
    return milliseconds[milliseconds.size() / 2];
}

double sha1sumMedianMilliseconds(const QStringList& paths)
{
    return timeRuns(PassRuns,
                    [&] {
                        QProcess process;
                        // One sha1sum process hashes all 1,000 files per run, so process start-up
                        // is paid once per run and not once per file.
                        process.start(QStringLiteral("sha1sum"), paths);
                        if (!process.waitForFinished(-1) || process.exitCode() != 0)
                            qFatal("sha1sum failed");
                    })
        .median;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    out << "look-up among " << Entries << " entries: median " << lookUpMedianMicroseconds()
        << " us over " << LookUps << " look-ups\n";
    out.flush();

    QTemporaryDir dir;
    const QStringList paths = writeFiles(dir);
    // Both read from the page cache: one untimed read first.
    sha1sumMedianMilliseconds(paths);
    const double sha1sum = sha1sumMedianMilliseconds(paths);
    // The pass runs after both sha1sum rounds, so it also reads the files from the page cache.
    const double pass = passMedianMilliseconds(paths);
    out << "correction pass over " << Files << " files of 1 MiB: median " << pass
        << " ms, sha1sum median " << sha1sum << " ms, ratio " << pass / sha1sum << " over "
        << PassRuns << " runs\n";
    return 0;
}
