/*
 * Checks TvPdf against a two-page Letter fixture that is written once into a temporary folder and
 * read into memory. The tests cover loading from raw bytes and from a shared buffer, rejecting
 * bytes that are not a PDF, sizing rendered pages, and closing. Every test that loads a document
 * holds the pdfium mutex for its whole body, while closeWithoutDocument loads nothing and takes no
 * lock.
 */
#include "TestPdfFiles.h"
#include "TvPdf.h"
#include "TvPdfLibrary.h"

#include <QFile>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QTemporaryDir>
#include <QTest>

using Tvwc::TvPdf;

class TestTvPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsFromMemory();
    void rejectsWhatIsNotAPdf_data();
    void rejectsWhatIsNotAPdf();
    void sharedBufferOutlivesCaller();
    void renderPage_data();
    void renderPage();
    void closeWithoutDocument();

private:
    QTemporaryDir m_dir;
    QByteArray m_letterPdf;
};

void TestTvPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath("letter.pdf");
    // The fixture has two pages at the default Letter size, so pages 0 and 1 exist and page 2 is
    // past the end.
    QVERIFY(writePdf(path, 2));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_letterPdf = file.readAll();
}

void TestTvPdf::loadsFromMemory()
{
    const QMutexLocker locker(&Tvwc::pdfiumMutex());
    TvPdf pdf;
    pdf.setFilePath(QStringLiteral("/show/letter.pdf"));
    QVERIFY(pdf.loadMemory(m_letterPdf.constData(), int(m_letterPdf.size()), QString()));
    QCOMPARE(pdf.pageCount(), 2);

    // Closing forgets both the page count and the file path that was set before loading.
    pdf.close();
    QCOMPARE(pdf.pageCount(), 0);
    QVERIFY(pdf.filePath().isEmpty());
}

void TestTvPdf::rejectsWhatIsNotAPdf_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << QByteArray("%PDF-1.7\n");
    QTest::newRow("text") << QByteArray("not a document at all");
}

void TestTvPdf::rejectsWhatIsNotAPdf()
{
    QFETCH(QByteArray, bytes);

    const QMutexLocker locker(&Tvwc::pdfiumMutex());
    TvPdf pdf;
    QVERIFY(!pdf.loadMemory(bytes.constData(), int(bytes.size()), QString()));
    QCOMPARE(pdf.pageCount(), 0);
    // Rendering after a failed load gives no image, even for page 0 with an empty size.
    QVERIFY(!pdf.renderPage(0, QSize()));
}

void TestTvPdf::sharedBufferOutlivesCaller()
{
    const QMutexLocker locker(&Tvwc::pdfiumMutex());
    TvPdf pdf;
    {
        auto buffer = QSharedPointer<QByteArray>::create(m_letterPdf);
        QVERIFY(pdf.loadMemory(buffer, QString()));
    }
    // The document still reads its bytes after the caller let go of them.
    QCOMPARE(pdf.pageCount(), 2);
    QVERIFY(pdf.renderPage(1, QSize(50, 50)));
    pdf.close();
}

void TestTvPdf::renderPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");

    // A Letter page is 612 by 792 points, so an empty size renders at one pixel per point. A
    // requested size is fitted keeping the aspect ratio: 100 by 100 gives 100 high and
    // 612*100/792, about 77, wide; 306 by 1000 gives 306 wide and 396 high.
    QTest::newRow("one pixel per point") << 0 << QSize() << QSize(612, 792);
    QTest::newRow("fitted keeping aspect") << 0 << QSize(100, 100) << QSize(77, 100);
    QTest::newRow("last page") << 1 << QSize(306, 1000) << QSize(306, 396);
    // Pages outside 0 to 1 give no image, and an empty expected size marks those rows.
    QTest::newRow("page past the end") << 2 << QSize() << QSize();
    QTest::newRow("negative page") << -1 << QSize() << QSize();
}

void TestTvPdf::renderPage()
{
    QFETCH(int, page);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    const QMutexLocker locker(&Tvwc::pdfiumMutex());
    TvPdf pdf;
    QVERIFY(pdf.loadMemory(m_letterPdf.constData(), int(m_letterPdf.size()), QString()));
    const std::unique_ptr<QImage> image = pdf.renderPage(page, requested);
    pdf.close();

    if (expected.isEmpty()) {
        QVERIFY(!image);
        return;
    }
    QVERIFY(image);
    QCOMPARE(image->size(), expected);
    QCOMPARE(image->format(), QImage::Format_ARGB32);
    // The fixture paints a block near the top left and leaves the rest unpainted.
    const QPoint painted(image->width() / 4, image->height() / 20);
    QVERIFY(qAlpha(image->pixel(painted)) > 0);
}

void TestTvPdf::closeWithoutDocument()
{
    TvPdf pdf;
    pdf.setFilePath(QStringLiteral("/show/a.pdf"));
    pdf.close();
    QVERIFY(pdf.filePath().isEmpty());
    QCOMPARE(pdf.pageCount(), 0);
}

QTEST_MAIN(TestTvPdf)
#include "tst_tvpdf.moc"
