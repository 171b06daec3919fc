/*
 * Tests TvContentCache, a shared cache of images keyed by file, page and requested size, and the
 * corrector that trims it on a thread of its own. The helper functions wrap the cache's
 * out-parameter getters, and runCorrectionPass makes one correction pass synchronous. The tests
 * cover size keys, look-up rules for pages and sizes, the running byte total and its signal,
 * oldest-use tracking, trimming by count, hash and byte limit. The last test runs four threads on
 * one cache at once, then drains it and checks the totals.
 */
#include "TvContentCache.h"
#include "TvContentCacheCorrector.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <vector>

using namespace Tvwc;

namespace {

// Filled so the image owns its pixels; ARGB32 makes its byte count width x height x 4, from which
// every byte total below is worked out.
QSharedPointer<QImage> imageOf(int width, int height)
{
    auto image = QSharedPointer<QImage>::create(width, height, QImage::Format_ARGB32);
    image->fill(Qt::gray);
    return image;
}

// Each wrapper starts from zero or empty and returns what the getter wrote, so checks compare
// values directly.
qulonglong totalBytes(const TvContentCache& cache)
{
    qulonglong bytes = 0;
    cache.getTotalBytes(&bytes);
    return bytes;
}

int imageCount(const TvContentCache& cache)
{
    int count = 0;
    cache.getImageCount(&count);
    return count;
}

QStringList uriList(const TvContentCache& cache)
{
    QStringList list;
    cache.getUriList(&list);
    return list;
}

// True only when the whole content was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs one pass on the corrector's own thread and waits for it.
void runCorrectionPass(TvContentCache& cache)
{
    // Must not be called from the corrector's own thread, where a blocking queued call would
    // deadlock.
    QMetaObject::invokeMethod(cache.corrector(), &TvContentCacheCorrector::correct,
                              Qt::BlockingQueuedConnection);
}

// Used times have millisecond resolution; images stored apart get distinct ones.
void nextMillisecond()
{
    // 2 ms rather than 1, so the clock surely moves past the next millisecond.
    QThread::msleep(2);
}

} // namespace

class tst_TvContentCache : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sizeKey_data();
    void sizeKey();
    void sizeFromKey_data();
    void sizeFromKey();

    void storeAndLookUp_data();
    void storeAndLookUp();
    void byteTotalFollowsEveryChange();
    void removingLastImageKeepsFile();
    void setPageCountMakesEmptyEntry();
    void removeUriIfNotMatchHash_data();
    void removeUriIfNotMatchHash();
    void oldestImage();

    void correctorRunsOnItsOwnThread();
    void passTrimsOldestUsedFirst();
    void passDropsChangedAndUnreadableFiles();
    void byteLimitTrimsDownToOneImage();
    void fileHash_data();
    void fileHash();

    void concurrentStoreLookUpAndTrim();

private:
    QTemporaryDir m_dir;
    // Every test works on paths in one temporary directory; some files are written for real,
    // others exist only as cache keys.
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void tst_TvContentCache::init()
{
    // Only the directory is checked; each test builds its own cache.
    QVERIFY(m_dir.isValid());
}

void tst_TvContentCache::sizeKey_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("key");
    QTest::newRow("full HD") << QSize(1920, 1080) << "1920x1080";
    // The key is width, a lowercase x, and height, with no check on validity: an invalid QSize
    // gives -1x-1.
    QTest::newRow("invalid size") << QSize() << "-1x-1";
    QTest::newRow("empty size") << QSize(0, 0) << "0x0";
    QTest::newRow("negative width") << QSize(-5, 3) << "-5x3";
}

void tst_TvContentCache::sizeKey()
{
    QFETCH(QSize, size);
    QFETCH(QString, key);
    QCOMPARE(TvContentCache::sizeKey(size), key);
}

void tst_TvContentCache::sizeFromKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("size");
    QTest::newRow("full HD") << "1920x1080" << QSize(1920, 1080);
    QTest::newRow("invalid size's key") << "-1x-1" << QSize(-1, -1);
    // Parsing splits on lowercase x, drops empty parts and needs exactly two integers; anything
    // else gives QSize(), which is itself -1 x -1, so failures and the -1x-1 key give equal
    // results.
    QTest::newRow("height missing") << "12x" << QSize();
    QTest::newRow("empty parts dropped") << "x640xx480" << QSize(640, 480);
    QTest::newRow("three parts") << "1x2x3" << QSize();
    QTest::newRow("not numbers") << "axb" << QSize();
    QTest::newRow("upper-case X does not split") << "10X20" << QSize();
    QTest::newRow("empty text") << "" << QSize();
}

void tst_TvContentCache::sizeFromKey()
{
    QFETCH(QString, key);
    QFETCH(QSize, size);
    QCOMPARE(TvContentCache::sizeFromKey(key), size);
}

void tst_TvContentCache::storeAndLookUp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("storedPage");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<int>("lookedUpPage");
    QTest::addColumn<QSize>("lookedUpSize");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("foundAtNaturalSize");

    // The PDF has 3 pages.
    const QSize natural;
    // natural, the default QSize, stands for no requested size; hd is an explicit one.
    const QSize hd(1280, 720);
    QTest::newRow("same page, natural size")
        << "doc.pdf" << 1 << natural << 1 << natural << true << true;
    QTest::newRow("same page, given size") << "doc.pdf" << 1 << hd << 1 << hd << true << false;
    QTest::newRow("other size") << "doc.pdf" << 1 << natural << 1 << hd << false << true;
    QTest::newRow("other page") << "doc.pdf" << 1 << natural << 2 << natural << false << false;
    // With 3 pages set for doc.pdf, -1 is page 2 both when storing and when looking up; it never
    // matches page 0.
    QTest::newRow("stored as -1, found as last page")
        << "doc.pdf" << -1 << natural << 2 << natural << true << true;
    QTest::newRow("stored as last page, found as -1")
        << "doc.pdf" << 2 << hd << -1 << hd << true << false;
    QTest::newRow("stored as -1, not the first page")
        << "doc.pdf" << -1 << hd << 0 << hd << false << false;
    // The still image is found whatever page is stored or asked for.
    QTest::newRow("still image ignores the stored page")
        << "photo.png" << 3 << natural << 0 << natural << true << true;
    QTest::newRow("still image ignores the looked-up page")
        << "photo.png" << 0 << natural << -1 << natural << true << true;
}

void tst_TvContentCache::storeAndLookUp()
{
    QFETCH(QString, file);
    QFETCH(int, storedPage);
    QFETCH(QSize, storedSize);
    QFETCH(int, lookedUpPage);
    QFETCH(QSize, lookedUpSize);
    QFETCH(bool, found);
    QFETCH(bool, foundAtNaturalSize);

    TvContentCache cache;
    const QString uri = path(file);
    // The page count is set for doc.pdf in every row, so -1 can resolve to its last page.
    cache.setPageCount(path(QStringLiteral("doc.pdf")), 3);
    const QSharedPointer<QImage> stored = imageOf(4, 3);
    cache.setImage(stored, uri, storedPage, storedSize);

    const QSharedPointer<QImage> image = cache.image(uri, lookedUpPage, lookedUpSize);
    // Compares pointers: a hit returns the very object stored.
    QCOMPARE(image == stored, found);
    // hasImage takes no size and is true only when the natural-size entry exists, as the
    // given-size rows show.
    QCOMPARE(cache.hasImage(uri, lookedUpPage), foundAtNaturalSize);
    // A uri never stored misses.
    QCOMPARE(cache.image(path(QStringLiteral("other.png")), 0, lookedUpSize), nullptr);
}

void tst_TvContentCache::byteTotalFollowsEveryChange()
{
    TvContentCache cache;
    QSignalSpy totals(&cache, &TvContentCache::totalBytesChanged);
    // A receiver may call back into the cache: the total is announced after unlocking.
    QList<qulonglong> totalsSeenByReceiver;
    // The receiver's list also records exactly which steps announced a change.
    connect(
        &cache, &TvContentCache::totalBytesChanged, this,
        [&] { totalsSeenByReceiver.append(totalBytes(cache)); }, Qt::DirectConnection);
    const QString photo = path(QStringLiteral("photo.png"));
    const QString doc = path(QStringLiteral("doc.pdf"));

    // Each step leaves the total at the sum of what is cached, and announces it.
    const auto expect = [&](qulonglong bytes, int images) {
        QCOMPARE(totalBytes(cache), bytes);
        QCOMPARE(imageCount(cache), images);
        // Guarded because a step may be checked before anything was announced.
        if (!totals.isEmpty())
            QCOMPARE(totals.last().at(0).toULongLong(), bytes);
    };

    cache.setImage(imageOf(10, 10), photo, 0, QSize());
    // 10 x 10 x 4 = 400 bytes.
    expect(400, 1);
    cache.setImage(imageOf(20, 10), doc, 0, QSize());
    // Adds 20 x 10 x 4 = 800.
    expect(1200, 2);
    cache.setImage(imageOf(5, 5), photo, 0, QSize());
    // Same key as the first image: its 400 is replaced by 5 x 5 x 4 = 100, giving 900.
    expect(900, 2);
    cache.setPageCount(doc, 2);
    cache.setImage(imageOf(10, 10), doc, 1, QSize(64, 64));
    // Another page at a given size adds 400 and counts as a third image.
    expect(1300, 3);
    // -1 is the last page: replaces the image above instead of standing beside it.
    cache.setImage(imageOf(2, 2), doc, -1, QSize(64, 64));
    // Page -1 is page 1 of the two: 400 gives way to 2 x 2 x 4 = 16, so 1300 - 400 + 16 = 916.
    expect(916, 3);
    cache.setImage(QSharedPointer<QImage>::create(), doc, 0, QSize());
    // An empty image is not stored and replaces nothing; no announcement follows, as the
    // receiver's list shows.
    expect(916, 3);
    cache.removeImage(doc, 0, QSize());
    // Removing the 800-byte page 0 leaves 116.
    expect(116, 2);
    cache.removeImage(doc, 0, QSize());
    // A second removal finds nothing and announces nothing.
    expect(116, 2);
    cache.removeImage(doc, -1, QSize(64, 64));
    // -1 again resolves to page 1: 116 - 16 = 100.
    expect(100, 1);
    cache.setImage(imageOf(10, 10), doc, 0, QSize());
    cache.removeUriIfNotMatchHash(doc, QStringLiteral("not the hash"));
    // doc.pdf is not on disk here and the hash is wrong, so the whole uri goes with the 400 just
    // added, back to 100.
    expect(100, 1);
    cache.setImage(imageOf(10, 10), doc, 0, QSize());
    cache.clearAll();
    expect(0, 0);
    // Eleven announcements, one for each step that changed the total, including the two stores of
    // 500 that expect does not check.
    QCOMPARE(totals.size(), 11);
    QCOMPARE(totalsSeenByReceiver,
             (QList<qulonglong>{400, 1200, 900, 1300, 916, 116, 100, 500, 100, 500, 0}));
}

void tst_TvContentCache::removingLastImageKeepsFile()
{
    TvContentCache cache;
    const QString photo = path(QStringLiteral("photo.png"));
    cache.setImage(imageOf(4, 4), photo, 0, QSize());
    cache.removeImage(photo, 0, QSize());
    QCOMPARE(imageCount(cache), 0);
    // The uri stays listed with no images; only its entries go.
    QCOMPARE(uriList(cache), QStringList{photo});
}

void tst_TvContentCache::setPageCountMakesEmptyEntry()
{
    TvContentCache cache;
    const QString doc = path(QStringLiteral("doc.pdf"));
    // A page count alone creates the uri's entry, costing no bytes.
    cache.setPageCount(doc, 5);
    QCOMPARE(uriList(cache), QStringList{doc});
    QCOMPARE(imageCount(cache), 0);
    QCOMPARE(totalBytes(cache), 0ULL);
}

void tst_TvContentCache::removeUriIfNotMatchHash_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("kept");
    // SHA-1 of "content".
    QTest::newRow("same hash") << "040f06fd774092478d450774f5ba30c5da78acc8" << true;
    // Hash comparison ignores case.
    QTest::newRow("same hash in upper case") << "040F06FD774092478D450774F5BA30C5DA78ACC8" << true;
    QTest::newRow("other hash") << "da39a3ee5e6b4b0d3255bfef95601890afd80709" << false;
    // An empty hash matches nothing and the uri is dropped as for a wrong hash.
    QTest::newRow("file unreadable") << "" << false;
}

void tst_TvContentCache::removeUriIfNotMatchHash()
{
    QFETCH(QString, hash);
    QFETCH(bool, kept);

    const QString photo = path(QStringLiteral("photo.png"));
    QVERIFY(writeFile(photo, "content"));
    TvContentCache cache;
    cache.setImage(imageOf(4, 4), photo, 0, QSize());
    // Both entries of the uri go or stay together.
    cache.setImage(imageOf(2, 2), photo, 0, QSize(8, 8));
    cache.removeUriIfNotMatchHash(photo, hash);

    QCOMPARE(uriList(cache), kept ? QStringList{photo} : QStringList());
    // Kept entries weigh 4 x 4 x 4 + 2 x 2 x 4 = 80 bytes.
    QCOMPARE(totalBytes(cache), kept ? 80ULL : 0ULL);
}

void tst_TvContentCache::oldestImage()
{
    TvContentCache cache;
    QDateTime usedTime;
    QString uri;
    // valid starts true, so the empty-cache call must clear it.
    int pageIndex = -7;
    QSize size;
    bool valid = true;
    cache.getOldestTime(&usedTime, &uri, &pageIndex, &size, &valid);
    QVERIFY(!valid);
    // An empty cache reports a far-future sentinel time rather than an invalid one.
    QCOMPARE(usedTime, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    // Every out-pointer may be null.
    cache.getOldestTime(nullptr, nullptr, nullptr, nullptr, nullptr);

    const QString doc = path(QStringLiteral("doc.pdf"));
    const QString photo = path(QStringLiteral("photo.png"));
    cache.setPageCount(doc, 3);
    // Stored first, but the look-up below makes it the newest use.
    cache.setImage(imageOf(2, 2), doc, 0, QSize(30, 20));
    nextMillisecond();
    cache.setImage(imageOf(2, 2), photo, 0, QSize());
    nextMillisecond();
    cache.setImage(imageOf(2, 2), doc, 2, QSize());
    nextMillisecond();
    // A look-up counts as a use.
    QVERIFY(cache.image(doc, 0, QSize(30, 20)));

    cache.getOldestTime(&usedTime, &uri, &pageIndex, &size, &valid);
    QVERIFY(valid);
    // The photo is now the oldest use, reported with page 0 and its natural size.
    QCOMPARE(uri, photo);
    QCOMPARE(pageIndex, 0);
    QCOMPARE(size, QSize());

    cache.removeImage(photo, 0, QSize());
    cache.getOldestTime(&usedTime, &uri, &pageIndex, &size, &valid);
    // Next comes page 2 of doc.pdf, stored after the photo but before the look-up of page 0.
    QCOMPARE(uri, doc);
    QCOMPARE(pageIndex, 2);
    QVERIFY(valid);
}

void tst_TvContentCache::correctorRunsOnItsOwnThread()
{
    TvContentCache cache;
    // The corrector lives on a thread other than the one that made the cache.
    QThread* thread = cache.corrector()->thread();
    QVERIFY(thread != QThread::currentThread());
    // Checked with retries, since enabling may complete after construction returns.
    QTRY_VERIFY(cache.corrector()->isEnabled());
}

void tst_TvContentCache::passTrimsOldestUsedFirst()
{
    TvContentCache cache;
    QStringList files;
    // Twenty-five files with distinct, real contents, so every hash matches and the pass trims
    // only for number.
    for (int i = 0; i < 25; ++i) {
        files.append(path(QStringLiteral("image%1.png").arg(i, 2, 10, QLatin1Char('0'))));
        QVERIFY(writeFile(files.last(), QByteArray::number(i)));
        cache.setImage(imageOf(2, 2), files.last(), 0, QSize());
        nextMillisecond();
    }
    // The first file becomes the most recently used.
    QVERIFY(cache.image(files.first(), 0, QSize()));

    runCorrectionPass(cache);

    // The pass keeps 20 images: the five oldest used, files 1 to 5, go, while file 0 survives
    // through its late look-up; 20 x 16 bytes = 320.
    QCOMPARE(imageCount(cache), 20);
    for (int i = 0; i < 25; ++i)
        QCOMPARE(cache.hasImage(files.at(i), 0), i == 0 || i > 5);
    QCOMPARE(totalBytes(cache), 320ULL);
}

void tst_TvContentCache::passDropsChangedAndUnreadableFiles()
{
    const QString changed = path(QStringLiteral("changed.png"));
    const QString unchanged = path(QStringLiteral("unchanged.png"));
    const QString deleted = path(QStringLiteral("deleted.png"));
    for (const QString& file : {changed, unchanged, deleted})
        QVERIFY(writeFile(file, "original bytes"));

    TvContentCache cache;
    cache.setImage(imageOf(4, 4), changed, 0, QSize());
    // Two entries for the changed file, both dropped together.
    cache.setImage(imageOf(4, 4), changed, 0, QSize(8, 8));
    cache.setImage(imageOf(4, 4), unchanged, 0, QSize());
    cache.setImage(imageOf(4, 4), deleted, 0, QSize());

    // Same size and modification time, other bytes: only the hash tells.
    QFile file(changed);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    // Same length, 14, as the original bytes, so the size matches too.
    QVERIFY(file.write("ORIGINAL BYTES") == 14);
    // Written out first, or closing would stamp the time again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    // Proves the time was restored, so only the content hash differs.
    QCOMPARE(QFileInfo(changed).lastModified(), modified);
    // A deleted file cannot be hashed and its entry goes as well.
    QVERIFY(QFile::remove(deleted));

    runCorrectionPass(cache);

    QCOMPARE(uriList(cache), QStringList{unchanged});
    // Only the unchanged file's 4 x 4 image remains: 64 bytes.
    QCOMPARE(totalBytes(cache), 64ULL);
}

void tst_TvContentCache::byteLimitTrimsDownToOneImage()
{
    TvContentCache cache;
    const QString small = path(QStringLiteral("small.png"));
    const QString large = path(QStringLiteral("large.png"));
    cache.setImage(imageOf(10, 10), small, 0, QSize());
    nextMillisecond();
    // Exactly the limit of 104857600 bytes; the pixels are never touched.
    cache.setImage(QSharedPointer<QImage>::create(5120, 5120, QImage::Format_ARGB32), large, 0,
                   QSize());

    // No pass is run by hand: storing past the limit leads to trimming without one, hence the
    // retries; 5120 x 5120 x 4 = 104857600, and the older small image is dropped.
    QTRY_COMPARE(imageCount(cache), 1);
    QVERIFY(cache.hasImage(large, 0));
    QCOMPARE(totalBytes(cache), 104857600ULL);
}

void tst_TvContentCache::fileHash_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("hash");
    QTest::newRow("empty file") << QByteArray("") << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    QTest::newRow("short file") << QByteArray("content")
                                << "040f06fd774092478d450774f5ba30c5da78acc8";
    // Two chunks and a bit.
    QTest::newRow("1 MiB and one byte of 'a'")
        << QByteArray(1048577, 'a') << "7620f339d6b8cd5fa1bc597f291bf713579b9672";
}

void tst_TvContentCache::fileHash()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, hash);
    const QString file = path(QStringLiteral("hashed.bin"));
    QVERIFY(writeFile(file, content));
    // A file that cannot be opened gives an empty string.
    QCOMPARE(TvContentCacheCorrector::fileHash(file, QCryptographicHash::Sha1, false), hash);
    QCOMPARE(TvContentCacheCorrector::fileHash(path(QStringLiteral("missing.bin")),
                                               QCryptographicHash::Sha1, true),
             QString());
}

void tst_TvContentCache::concurrentStoreLookUpAndTrim()
{
    // Each requested size is cached as an image of that size, so a key tells its bytes.
    const QList<QSize> sizes{{8, 8}, {16, 8}, {16, 16}, {32, 16}};
    // Holds because every stored image has the size of its key, at 4 bytes per pixel.
    const auto bytesOf = [](const QSize& size) {
        return qulonglong(size.width()) * size.height() * 4;
    };

    // Enough steps for the four threads to meet in every operation many times over.
    constexpr int StepsPerThread = 50000;
    TvContentCache cache;
    const auto work = [&](int seed) {
        QRandomGenerator random(seed);
        for (int step = 0; step < StepsPerThread; ++step) {
            // 32 uris in all: 16 numbers, each as pdf or png.
            const QString uri =
                path(QStringLiteral("file%1.%2")
                         .arg(random.bounded(16))
                         .arg(random.bounded(2) ? QStringLiteral("pdf") : QStringLiteral("png")));
            // Pages -1 to 3; bounded's upper end is exclusive.
            const int page = random.bounded(-1, 4);
            const QSize size = sizes.at(random.bounded(int(sizes.size())));
            // Six cases, with storing twice as likely as any other; hash removals happen in only 1
            // of 50 of their turns.
            switch (random.bounded(6)) {
            case 0:
            case 1:
                cache.setImage(imageOf(size.width(), size.height()), uri, page, size);
                break;
            case 2:
                (void)cache.image(uri, page, size);
                (void)cache.hasImage(uri, page);
                (void)totalBytes(cache);
                (void)imageCount(cache);
                break;
            case 3: {
                QString oldestUri;
                int oldestPage = 0;
                QSize oldestSize;
                bool valid = false;
                // Trims the oldest entry by hand; another thread may remove it first, which
                // removeImage must tolerate.
                cache.getOldestTime(nullptr, &oldestUri, &oldestPage, &oldestSize, &valid);
                if (valid)
                    cache.removeImage(oldestUri, oldestPage, oldestSize);
                break;
            }
            case 4:
                // Page counts of 1 to 4 change what -1 and high pages mean while other threads use
                // them.
                cache.setPageCount(uri, random.bounded(1, 5));
                break;
            case 5:
                if (random.bounded(50) == 0)
                    cache.removeUriIfNotMatchHash(uri, QStringLiteral("other"));
                break;
            }
        }
    };

    std::vector<std::unique_ptr<QThread>> threads;
    for (int seed = 1; seed <= 4; ++seed)
        threads.emplace_back(QThread::create(work, seed));
    for (const auto& thread : threads)
        thread->start();
    for (const auto& thread : threads)
        QVERIFY(thread->wait());
    // Stops background trimming so the drain below sees a fixed set of images.
    cache.setCorrectorEnabled(false);

    // Take every image out oldest first, adding up the bytes its key stands for.
    const qulonglong total = totalBytes(cache);
    qulonglong sum = 0;
    int removed = 0;
    const int count = imageCount(cache);
    // Draining oldest first, the sum of key sizes must equal the reported total, which shows the
    // total stayed in step under concurrency.
    for (;;) {
        QString uri;
        int page = 0;
        QSize size;
        bool valid = false;
        cache.getOldestTime(nullptr, &uri, &page, &size, &valid);
        if (!valid)
            break;
        sum += bytesOf(size);
        cache.removeImage(uri, page, size);
        ++removed;
        // Bounds the loop if a removal fails to take an image out.
        QVERIFY2(removed <= count, "an image did not leave the cache");
    }
    QCOMPARE(removed, count);
    QCOMPARE(sum, total);
    QCOMPARE(totalBytes(cache), 0ULL);
}

QTEST_GUILESS_MAIN(tst_TvContentCache)
#include "tst_tvcontentcache.moc"
