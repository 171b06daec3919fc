/*
 * Exercises TvContentReader, which reads pictures and PDF pages on worker threads into a shared
 * TvContentCache and answers with ready, failure and page-count signals, and TvContentReader_Thr,
 * the per-file worker, driven directly through ReaderThread. Helpers write test files: a
 * hand-built PDF whose page is too small to render, a JPEG with an EXIF turn, and a PNG with a
 * spoilt text chunk whose warning lets DecoderWarnings abort a worker mid-decode. Each test gets a
 * fresh cache in init, and replies are sorted before comparison because workers answer in no fixed
 * order. The last test checks TvExclusiveLocker, which holds a file for one reader at a time.
 */
#include "TestPdfFiles.h"
#include "TvContentCache.h"
#include "TvContentCacheCorrector.h"
#include "TvContentReader.h"
#include "TvContentReader_Thr.h"
#include "TvExclusiveLocker.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QtEndian>

#include <atomic>
#include <memory>

using namespace Tvwc;

namespace {

constexpr int ReadTimeoutMs = 20000;

using Reply = std::tuple<QString, int, QSize>;

// A PDF that opens and has one page too small to render a single pixel of.
QByteArray unrenderablePdf()
{
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0.5 0.5] >>",
    };
    // Built by hand: each object's byte offset is recorded as it is appended, because the
    // cross-reference table must list those exact offsets.
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table starts with the free entry of object 0, so it counts 4 entries for 3 objects,
    // matching /Size 4.
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    // Each entry is a zero-padded 10-digit offset; the fixed width is part of the format.
    for (const qsizetype offset : std::as_const(offsets))
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref points at the byte where the table begins.
    pdf +=
        "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 40 x 20 picture stored with the EXIF orientation "rotate 90 degrees clockwise".
bool writeTurnedJpeg(const QString& path)
{
    // 40 wide and 20 high before the turn; the reader must give 20 x 40.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    return writer.write(image);
}

// A picture that decodes, with a text chunk whose checksum is wrong: libpng warns about it
// while the picture is decoded.
QByteArray pngThatWarnsWhileDecoding()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Adds a text chunk so there is one to spoil.
    image.setText(QStringLiteral("Comment"), QStringLiteral("checksum to be spoilt"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "png"))
        return {};
    // Finds the chunk's type; its length sits in the 4 bytes in front of it.
    const qsizetype type = bytes.indexOf("tEXt");
    // Returns empty when the type is missing or too near the start to have a length in front.
    if (type < 4)
        return {};
    const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + type - 4);
    // The checksum follows the 4 type bytes and length data bytes; flipping every bit of its first
    // byte leaves the pixels intact while the checksum no longer matches.
    bytes[type + 4 + length] = char(bytes.at(type + 4 + length) ^ 0xff);
    return bytes;
}

// Counts the decoder's warnings, and aborts a reader's requests from inside the decoder when
// asked: on the reader's thread, after its file was read and before its picture is stored.
class DecoderWarnings
{
public:
    DecoderWarnings()
    {
        // Turns on the image I/O categories so the decoder's messages are not filtered out before
        // the handler sees them.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=true"));
        // The previous handler is kept so every message still reaches it.
        s_previous = qInstallMessageHandler(&DecoderWarnings::handle);
    }
    ~DecoderWarnings()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
        // Cleared so a later handler call cannot abort a worker that is gone.
        s_reader = nullptr;
    }
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

    void abortOnWarning(TvContentReader_Thr* reader) { s_reader = reader; }
    [[nodiscard]] int count() const { return s_count; }

private:
    // Runs on whichever thread logs, here the reader's, hence the atomics below.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QLatin1String("libpng warning"))) {
            ++s_count;
            // Reads the pointer once, so a concurrent clear cannot change it between the test and
            // the call.
            if (TvContentReader_Thr* reader = s_reader)
                reader->abort();
        }
        s_previous(type, context, message);
    }

    // Static because a message handler is a plain function; only one instance should exist at a
    // time, and the count is never reset.
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic<TvContentReader_Thr*> s_reader = nullptr;
    static inline std::atomic<int> s_count = 0;
};

// One file's worker on a thread of its own, with its replies collected on the test's thread
// as a requester would see them.
class ReaderThread
{
public:
    ReaderThread(const QString& uri, const QSharedPointer<TvContentCache>& cache)
        : m_worker(new TvContentReader_Thr(uri, cache))
    {
        // Created without a parent so it can move to the thread; deleteLater on finished then
        // deletes it on that thread.
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        // Makes a slot that appends a reply to the given list.
        const auto collect = [](QList<Reply>* list) {
            return [list](const QString& uri, int page, const QSize& size) {
                list->append({uri, page, size});
            };
        };
        // Queued to a receiver on the test's thread, so the lists and counter are only ever
        // touched there.
        QObject::connect(m_worker, &TvContentReader_Thr::aborted, &m_receiver, collect(&aborted),
                         Qt::QueuedConnection);
        QObject::connect(m_worker, &TvContentReader_Thr::readyContent, &m_receiver, collect(&ready),
                         Qt::QueuedConnection);
        QObject::connect(
            m_worker, &TvContentReader_Thr::finished, &m_receiver, [this] { ++finished; },
            Qt::QueuedConnection);
        // Started only after every connection is made, so no early signal is missed.
        m_thread.start();
    }
    ~ReaderThread()
    {
        // Quitting ends the thread's loop, and its finished signal deletes the worker.
        m_thread.quit();
        m_thread.wait();
    }
    ReaderThread(const ReaderThread&) = delete;
    ReaderThread& operator=(const ReaderThread&) = delete;

    [[nodiscard]] TvContentReader_Thr* worker() const { return m_worker; }
    void read(int pageIndex)
    {
        // Posted to the worker's thread, where read must run; the call returns without waiting.
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker, pageIndex] { worker->read(pageIndex); });
    }

    QList<Reply> aborted;
    QList<Reply> ready;
    int finished = 0;

private:
    QThread m_thread;
    TvContentReader_Thr* m_worker;
    QObject m_receiver;
};

QList<Reply> replies(const QSignalSpy& spy)
{
    QList<Reply> list;
    // The size is taken from the last argument because failure signals carry a message before it.
    for (const QList<QVariant>& arguments : spy) {
        list.append(
            {arguments.at(0).toString(), arguments.at(1).toInt(), arguments.last().toSize()});
    }
    // Sorted by uri, then page, since workers answer in no fixed order.
    std::sort(list.begin(), list.end(), [](const Reply& a, const Reply& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    return list;
}

} // namespace

class tst_TvContentReader : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fillsCacheOnWorkerThreads();
    void failures_data();
    void failures();
    void lastPdfPage();
    void pageCountKeptWhenPageDoesNotRender();
    void cachedImageIsNotReadAgain();
    void requestAsWorkerRunsDryIsAnswered();
    void readFilesAreCheckedByTheCorrector();
    void stoppingWhileReadingEndsEveryWorker();
    void abortEndsQueuedRequestsWaitingForTheFile();
    void imageAbortedWhileDecodingIsNeitherCachedNorReady();
    void exclusiveLockerHoldsOneReader();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QSharedPointer<TvContentCache> m_cache;
};

void tst_TvContentReader::init()
{
    QVERIFY(m_dir.isValid());
    // A fresh cache per test, shared by pointer with the readers.
    m_cache = QSharedPointer<TvContentCache>::create();
}

void tst_TvContentReader::fillsCacheOnWorkerThreads()
{
    const QString red = path(QStringLiteral("red.png"));
    const QString turned = path(QStringLiteral("turned.jpg"));
    const QString doc = path(QStringLiteral("doc.pdf"));
    const QString broken = path(QStringLiteral("broken.png"));
    QImage redImage(40, 30, QImage::Format_RGB32);
    redImage.fill(Qt::red);
    QVERIFY(redImage.save(red));
    QVERIFY(writeTurnedJpeg(turned));
    QVERIFY(writePdf(doc, 3));
    QVERIFY(writeFile(broken, "not a picture"));

    // Records the threads that store into the cache, guarded because several workers may store at
    // once.
    QSet<QThread*> storingThreads;
    QMutex threadsMutex;
    connect(
        m_cache.get(), &TvContentCache::totalBytesChanged, this,
        [&] {
            const QMutexLocker locker(&threadsMutex);
            storingThreads.insert(QThread::currentThread());
        },
        Qt::DirectConnection);

    TvContentReader reader(m_cache);
    QSignalSpy ready(&reader, &TvContentReader::readyContent);
    QSignalSpy failed(&reader, &TvContentReader::failedToRead);
    QSignalSpy pageCounts(&reader, &TvContentReader::gotContentPageCount);
    // The broken file comes first and stops nothing behind it.
    reader.read(broken);
    // Requests for different files may run on different workers; three go to the one PDF.
    reader.read(red);
    reader.read(turned, 0, QSize(320, 240));
    reader.read(doc, 0);
    reader.read(doc, 1, QSize(640, 480));
    reader.read(doc, 2);
    // Six requests, six answers, ready or failed.
    QTRY_COMPARE_WITH_TIMEOUT(ready.size() + failed.size(), 6, ReadTimeoutMs);

    // In sorted order: doc.pdf before red.png before turned.jpg.
    const QList<Reply> expected{{doc, 0, QSize()},
                                {doc, 1, QSize(640, 480)},
                                {doc, 2, QSize()},
                                {red, 0, QSize()},
                                {turned, 0, QSize(320, 240)}};
    QCOMPARE(replies(ready), expected);
    QCOMPARE(replies(failed), (QList<Reply>{{broken, 0, QSize()}}));
    // One page count per PDF request, the first carrying the 3 pages.
    QCOMPARE(pageCounts.size(), 3);
    QCOMPARE(pageCounts.first(), (QList<QVariant>{doc, 3}));

    const QSharedPointer<QImage> redCached = m_cache->image(red, 0, QSize());
    QVERIFY(redCached);
    QCOMPARE(redCached->size(), QSize(40, 30));
    QCOMPARE(redCached->pixelColor(20, 15), QColor(Qt::red));
    // Turned upright by its EXIF orientation.
    QCOMPARE(m_cache->image(turned, 0, QSize())->size(), QSize(20, 40));
    for (int page = 0; page < 3; ++page) {
        const QSharedPointer<QImage> pageImage = m_cache->image(doc, page, QSize());
        QVERIFY(pageImage);
        QCOMPARE(pageImage->size(), QSize(612, 792));
        QCOMPARE(pageImage->pixelColor(10, 10), QColor(Qt::darkBlue));
        // Transparent on the page, white in the cache.
        QCOMPARE(pageImage->pixelColor(600, 780), QColor(Qt::white));
    }

    const QMutexLocker locker(&threadsMutex);
    // Stores happened, and none on the test's thread.
    QVERIFY(!storingThreads.isEmpty());
    QVERIFY(!storingThreads.contains(QThread::currentThread()));
}

void tst_TvContentReader::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("pdfPages");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("message");

    // No content means no file is written, so the file is missing.
    QTest::newRow("missing file") << "gone.png" << QByteArray() << 0 << 0
                                  << "The file does not exist.";
    QTest::newRow("unsupported type")
        << "notes.txt" << QByteArray("text") << 0 << 0 << "The content type is unsupported.";
    QTest::newRow("picture that does not decode")
        << "broken.jpg" << QByteArray("not a picture") << 0 << 0
        << "An error occurred while reading the image file.";
    QTest::newRow("PDF that does not open") << "broken.pdf" << QByteArray("%PDF-1.4 broken") << 0
                                            << 0 << "The pdf file cannot be opened.";
    QTest::newRow("page below -1")
        << "doc.pdf" << QByteArray() << 3 << -2 << "pageIndex must be -1 or greater.";
    // Index 3 of 3 pages is past the end; the message names the count.
    QTest::newRow("page past the end")
        << "doc.pdf" << QByteArray() << 3 << 3
        << "The specified page index is over page count. The page count is 3.";
    QTest::newRow("page that renders to nothing")
        << "dot.pdf" << unrenderablePdf() << 0 << 0 << "Cannot get an image from the pdf file.";
}

void tst_TvContentReader::failures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, pdfPages);
    QFETCH(int, pageIndex);
    QFETCH(QString, message);

    const QString file = path(name);
    // A page count means a real PDF; otherwise non-null content is written as it is, and a null
    // array writes nothing.
    if (pdfPages > 0)
        QVERIFY(writePdf(file, pdfPages));
    else if (!content.isNull())
        QVERIFY(writeFile(file, content));

    TvContentReader reader(m_cache);
    QSignalSpy failed(&reader, &TvContentReader::failedToRead);
    reader.read(file, pageIndex, QSize(100, 50));
    QVERIFY(failed.wait(ReadTimeoutMs));
    // The failure echoes the request, with the message between page and size.
    QCOMPARE(failed.first(), (QList<QVariant>{file, pageIndex, message, QSize(100, 50)}));
    int images = -1;
    m_cache->getImageCount(&images);
    // A failure leaves no image behind.
    QCOMPARE(images, 0);
}

void tst_TvContentReader::lastPdfPage()
{
    const QString doc = path(QStringLiteral("doc.pdf"));
    QVERIFY(writePdf(doc, 3, QPageSize(QPageSize::A6)));
    TvContentReader reader(m_cache);
    QSignalSpy ready(&reader, &TvContentReader::readyContent);
    reader.read(doc, -1);
    QVERIFY(ready.wait(ReadTimeoutMs));
    // The reply echoes -1 as asked, while the cache holds the image under page 2, the last of 3.
    QCOMPARE(ready.first(), (QList<QVariant>{doc, -1, QSize()}));
    QVERIFY(m_cache->hasImage(doc, 2));
    QVERIFY(!m_cache->hasImage(doc, 0));
}

void tst_TvContentReader::pageCountKeptWhenPageDoesNotRender()
{
    const QString dot = path(QStringLiteral("dot.pdf"));
    QVERIFY(writeFile(dot, unrenderablePdf()));
    TvContentReader reader(m_cache);
    QSignalSpy failed(&reader, &TvContentReader::failedToRead);
    QSignalSpy pageCounts(&reader, &TvContentReader::gotContentPageCount);
    reader.read(dot);
    QVERIFY(failed.wait(ReadTimeoutMs));
    QCOMPARE(pageCounts.size(), 1);
    // The page count of 1 still arrives.
    QCOMPARE(pageCounts.first(), (QList<QVariant>{dot, 1}));
    QStringList uris;
    m_cache->getUriList(&uris);
    // The uri stays in the cache with its page count though no image could be made.
    QCOMPARE(uris, QStringList{dot});
}

void tst_TvContentReader::cachedImageIsNotReadAgain()
{
    const QString red = path(QStringLiteral("red.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(red));

    TvContentReader reader(m_cache);
    QSignalSpy ready(&reader, &TvContentReader::readyContent);
    reader.read(red);
    QVERIFY(ready.wait(ReadTimeoutMs));
    // With the file gone, the second answer can only come from what the first read cached.
    QVERIFY(QFile::remove(red));
    // A size other than the one cached.
    reader.read(red, 0, QSize(16, 16));
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, ReadTimeoutMs);
    QCOMPARE(ready.last(), (QList<QVariant>{red, 0, QSize(16, 16)}));
}

void tst_TvContentReader::requestAsWorkerRunsDryIsAnswered()
{
    const QString red = path(QStringLiteral("red.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(red));

    TvContentReader reader(m_cache);
    QSignalSpy ready(&reader, &TvContentReader::readyContent);
    // Connected after the spy, so on the first answer the spy already holds 1 and one extra
    // request goes out; the guard stops any more.
    connect(&reader, &TvContentReader::readyContent, this, [&] {
        if (ready.size() > 1)
            return;
        // Lets the worker report that it ran dry before the next request goes out.
        QThread::msleep(100);
        // The second request goes out from the ready handler on the test's thread.
        reader.read(red, 0, QSize(16, 16));
    });
    reader.read(red);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, ReadTimeoutMs);
    QCOMPARE(ready.last(), (QList<QVariant>{red, 0, QSize(16, 16)}));
}

void tst_TvContentReader::readFilesAreCheckedByTheCorrector()
{
    const QString red = path(QStringLiteral("red.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(red));
    TvContentReader reader(m_cache);
    QSignalSpy ready(&reader, &TvContentReader::readyContent);
    reader.read(red);
    QVERIFY(ready.wait(ReadTimeoutMs));

    const auto correct = [this] {
        // Blocking queued: returns once the pass on the corrector's thread ends.
        QMetaObject::invokeMethod(m_cache->corrector(), &TvContentCacheCorrector::correct,
                                  Qt::BlockingQueuedConnection);
    };
    // The reader stored the hash of the bytes it decoded: the same file passes.
    correct();
    QVERIFY(m_cache->hasImage(red, 0));
    image.fill(Qt::blue);
    // New bytes under the same name, so the stored hash no longer matches and the next pass drops
    // the image.
    QVERIFY(image.save(red));
    correct();
    QVERIFY(!m_cache->hasImage(red, 0));
}

void tst_TvContentReader::stoppingWhileReadingEndsEveryWorker()
{
    // Many pages in two files, so reading is far from done when the reader is destroyed.
    constexpr int Pages = 200;
    const QString doc = path(QStringLiteral("long.pdf"));
    const QString other = path(QStringLiteral("other.pdf"));
    QVERIFY(writePdf(doc, Pages));
    QVERIFY(writePdf(other, Pages));

    const QWeakPointer<TvContentCache> cache = m_cache;
    auto reader = std::make_unique<TvContentReader>(m_cache);
    // The test drops its own reference, so only the reader and its workers keep the cache alive.
    m_cache.reset();
    QSignalSpy ready(reader.get(), &TvContentReader::readyContent);
    for (int page = 0; page < Pages; ++page) {
        reader->read(doc, page);
        reader->read(other, page);
    }
    QVERIFY(ready.wait(ReadTimeoutMs));
    // Destroyed after the first answer while most requests are still queued; the destructor must
    // end every worker.
    reader.reset();

    // Not every request was answered.
    QVERIFY(ready.size() < 2 * Pages);
    // The workers held the cache too: all of them have let go.
    QVERIFY(cache.isNull());
}

void tst_TvContentReader::abortEndsQueuedRequestsWaitingForTheFile()
{
    const QString doc = path(QStringLiteral("doc.pdf"));
    QVERIFY(writePdf(doc, 2));
    // Another reader holds the file.
    QVERIFY(TvExclusiveLocker::instance()->tryLock(doc));
    // Releases the lock if a check fails early.
    auto unlock = qScopeGuard([&doc] { TvExclusiveLocker::instance()->unlock(doc); });

    ReaderThread reader(doc, m_cache);
    // Both requests are queued on the worker's thread and the call waits for them, so they are
    // waiting for the held file before the abort.
    QMetaObject::invokeMethod(
        reader.worker(),
        [worker = reader.worker()] {
            worker->read(0);
            worker->read(1, QSize(50, 50));
        },
        Qt::BlockingQueuedConnection);
    // Called from the test's thread while the worker waits.
    reader.worker()->abort();
    // Each aborted request still finishes, hence two.
    QTRY_COMPARE_WITH_TIMEOUT(reader.finished, 2, ReadTimeoutMs);
    QCOMPARE(reader.aborted, (QList<Reply>{{doc, 0, QSize()}, {doc, 1, QSize(50, 50)}}));

    // Requests after the abort read normally once the file is free.
    unlock.dismiss();
    // The guard was dismissed first, so the lock is released exactly once.
    TvExclusiveLocker::instance()->unlock(doc);
    // Natural size this time, as the reply shows.
    reader.read(1);
    QTRY_COMPARE_WITH_TIMEOUT(reader.finished, 3, ReadTimeoutMs);
    QCOMPARE(reader.ready, (QList<Reply>{{doc, 1, QSize()}}));
    // The earlier aborts are not repeated.
    QCOMPARE(reader.aborted.size(), 2);
    QVERIFY(m_cache->hasImage(doc, 1));
}

// The abort arrives while the picture is being decoded, after the file was read whole.
void tst_TvContentReader::imageAbortedWhileDecodingIsNeitherCachedNorReady()
{
    const QString picture = path(QStringLiteral("warns.png"));
    QVERIFY(writeFile(picture, pngThatWarnsWhileDecoding()));
    ReaderThread reader(picture, m_cache);
    // Declared after the reader thread so it is destroyed first, restoring the handler and
    // clearing the worker pointer while the worker still exists.
    DecoderWarnings warnings;

    // The warning comes from inside decoding, so the abort lands after the file is read and before
    // the image is stored.
    warnings.abortOnWarning(reader.worker());
    reader.read(0);
    QTRY_COMPARE_WITH_TIMEOUT(reader.finished, 1, ReadTimeoutMs);
    // Proves the abort point was reached.
    QVERIFY(warnings.count() > 0);
    QCOMPARE(reader.aborted, (QList<Reply>{{picture, 0, QSize()}}));
    QCOMPARE(reader.ready, QList<Reply>());
    QVERIFY(!m_cache->hasImage(picture, 0));
    int images = -1;
    m_cache->getImageCount(&images);
    QCOMPARE(images, 0);

    // The same file read without an abort is cached.
    warnings.abortOnWarning(nullptr);
    // Same worker, with no abort this time.
    reader.read(0);
    QTRY_COMPARE_WITH_TIMEOUT(reader.finished, 2, ReadTimeoutMs);
    QCOMPARE(reader.ready, (QList<Reply>{{picture, 0, QSize()}}));
    QVERIFY(m_cache->hasImage(picture, 0));
}

void tst_TvContentReader::exclusiveLockerHoldsOneReader()
{
    TvExclusiveLocker* locker = TvExclusiveLocker::instance();
    const QString name = path(QStringLiteral("a.pdf"));
    // A second lock of the same name fails: one holder at a time.
    QVERIFY(locker->tryLock(name));
    QVERIFY(!locker->tryLock(name));
    // Names that differ by case are separate locks, and unlocking one leaves the other held.
    QVERIFY(locker->tryLock(name.toUpper()));
    locker->unlock(name.toUpper());
    QVERIFY(!locker->tryLock(name));
    locker->unlock(name);
    // Free again after its own unlock.
    QVERIFY(locker->tryLock(name));
    locker->unlock(name);
}

QTEST_MAIN(tst_TvContentReader)
#include "tst_tvcontentreader.moc"
