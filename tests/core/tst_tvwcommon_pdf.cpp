/*
 * Checks that TvwCommon::pdfPageCount returns a PDF's page count, returns zero for anything it
 * cannot read, and answers from a TvPdfCache entry while the file's size and modification time
 * still match that entry. Before every test, init makes a fresh temporary directory, and each test
 * writes its files there with writePdf or as raw bytes. Some tests plant a false count in the
 * cache, so that a cached answer can be told apart from a parsed one. The last test holds the
 * shared pdfium mutex to show that counting waits for it and writes no cache entry until it is
 * released.
 */
#include "TestPdfFiles.h"
#include "TvPdfCache.h"
#include "TvPdfLibrary.h"
#include "TvwCommon.h"

#include <QFile>
#include <QImage>
#include <QRecursiveMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Tvwa;
using Tvwc::TvPdfCache;

class TestTvwCommonPdf : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test function, so every test gets a new empty directory;
    // replacing the previous QTemporaryDir deletes it together with its contents.
    void init();
    void countsPages();
    void unreadableFilesCountZero_data();
    void unreadableFilesCountZero();
    void emptyPathAndFolderCountZero();
    void unchangedFileIsAnsweredByCache();
    void rewrittenFileIsCountedAgain();
    void touchedFileIsCountedAgain();
    void countWaitsForPdfLock();

private:
    // Resolves a bare file name inside the current test's temporary directory.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Owned by the fixture and replaced by each init, so a test never sees files left behind by an
    // earlier one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTvwCommonPdf::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTvwCommonPdf::countsPages()
{
    QVERIFY(writePdf(path("three.pdf"), 3));
    QCOMPARE(TvwCommon::pdfPageCount(path("three.pdf")), 3);

    // A successful count leaves a cache entry that records both the count and the file size it was
    // taken at.
    const TvPdfCache::Entry entry = TvPdfCache::entry(path("three.pdf"));
    QCOMPARE(entry.pageCount, 3);
    QCOMPARE(entry.fileSize, QFileInfo(path("three.pdf")).size());
}

void TestTvwCommonPdf::unreadableFilesCountZero_data()
{
    // Each row gives a file name and the bytes to write, and every row must count zero.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("header but broken body") << "broken.pdf" << QByteArray("%PDF-1.7\n%%garbage");
    QTest::newRow("lower-case header but broken body") << "lower.pdf" << QByteArray("%pdf-1.4 x");
    QTest::newRow("text named .pdf") << "notes.pdf" << QByteArray("just some notes");
    QTest::newRow("empty file") << "empty.pdf" << QByteArray();
    // The content of this row is ignored, because the test body skips writing any file with this
    // name.
    QTest::newRow("missing file") << "missing.pdf" << QByteArray();
}

void TestTvwCommonPdf::unreadableFilesCountZero()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    // The missing row writes nothing, so pdfPageCount is given a path that does not exist.
    if (name != QLatin1String("missing.pdf")) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(TvwCommon::pdfPageCount(path(name)), 0);
}

void TestTvwCommonPdf::emptyPathAndFolderCountZero()
{
    // An empty path counts zero, and so does a directory whose name ends in .pdf.
    QCOMPARE(TvwCommon::pdfPageCount(QString()), 0);
    QVERIFY(QDir().mkpath(path("folder.pdf")));
    QCOMPARE(TvwCommon::pdfPageCount(path("folder.pdf")), 0);
}

void TestTvwCommonPdf::unchangedFileIsAnsweredByCache()
{
    QVERIFY(writePdf(path("cached.pdf"), 3));
    QCOMPARE(TvwCommon::pdfPageCount(path("cached.pdf")), 3);

    // A planted count for the same size and time must come back unparsed.
    TvPdfCache::Entry planted = TvPdfCache::entry(path("cached.pdf"));
    // The planted 42 cannot come from parsing, so getting 42 back proves the count came from the
    // cache.
    planted.pageCount = 42;
    TvPdfCache::setEntry(path("cached.pdf"), planted);
    QCOMPARE(TvwCommon::pdfPageCount(path("cached.pdf")), 42);

    // A real 8x8 JPEG saved under a .pdf name must still count zero, even though another file's
    // entry is in the cache.
    QImage jpeg(8, 8, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QVERIFY(jpeg.save(path("photo.pdf"), "JPG"));
    QCOMPARE(TvwCommon::pdfPageCount(path("photo.pdf")), 0);
}

void TestTvwCommonPdf::rewrittenFileIsCountedAgain()
{
    QVERIFY(writePdf(path("doc.pdf"), 3));
    QCOMPARE(TvwCommon::pdfPageCount(path("doc.pdf")), 3);

    // The rewritten file no longer matches the cached entry, so it is parsed again and gives 5
    // rather than the cached 3.
    QVERIFY(writePdf(path("doc.pdf"), 5));
    QCOMPARE(TvwCommon::pdfPageCount(path("doc.pdf")), 5);
}

void TestTvwCommonPdf::touchedFileIsCountedAgain()
{
    QVERIFY(writePdf(path("doc.pdf"), 3));
    QCOMPARE(TvwCommon::pdfPageCount(path("doc.pdf")), 3);
    TvPdfCache::Entry planted = TvPdfCache::entry(path("doc.pdf"));
    planted.pageCount = 42;
    TvPdfCache::setEntry(path("doc.pdf"), planted);

    // Same size, another modification time.
    QFile file(path("doc.pdf"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Moving the modification time back 60 seconds keeps the size, so only the time tells the
    // files apart; getting 3 rather than the planted 42 shows the entry was dropped.
    QVERIFY(file.setFileTime(planted.lastModified.addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(TvwCommon::pdfPageCount(path("doc.pdf")), 3);
}

void TestTvwCommonPdf::countWaitsForPdfLock()
{
    QVERIFY(writePdf(path("locked.pdf"), 3));

    // Starts at -1, so a thread that never finished cannot be mistaken for a result of 0.
    int count = -1;
    std::unique_ptr<QThread> counter(
        QThread::create([&] { count = TvwCommon::pdfPageCount(path("locked.pdf")); }));
    {
        // Holds pdfiumMutex in the test thread before the counter starts, so the counter has to
        // block on it.
        const QMutexLocker locker(&Tvwc::pdfiumMutex());
        counter->start();
        // This can only pass wrongly, never fail wrongly: a count that finishes while
        // the lock is held is a real fault.
        QVERIFY(!counter->wait(QDeadlineTimer(500)));
        // While the counter is blocked, no cache entry may exist yet for the file.
        QVERIFY(TvPdfCache::entry(path("locked.pdf")).isEmpty());
    }
    // The locker's scope has ended and released the mutex, so the counter can now finish; it gets
    // up to 30 seconds.
    QVERIFY(counter->wait(QDeadlineTimer(30000)));
    QCOMPARE(count, 3);
}

QTEST_MAIN(TestTvwCommonPdf)
#include "tst_tvwcommon_pdf.moc"
