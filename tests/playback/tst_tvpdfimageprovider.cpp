/*
 * Checks the PDF image provider on a three-page PDF generated in a fresh temporary folder for each
 * test. Each test builds the id the QML engine would hand over, a fully encoded file URL plus a
 * query, and asks the provider for an image. Every page has its own width, so the size of the
 * returned image tells which page was rendered and at what scale, and pixel samples check the
 * background colour. Further tests cover fitting to a shown window's screen or to a set base size,
 * a broken file, the shared page-count cache and a full load through a QML Image.
 */
#include "QmlImageLoader.h"
#include "TvPdfCache.h"
#include "TvPdfImageProvider.h"
#include "TvwImageUrl.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>

using Tvwa::TvwImageUrl;
using Tvwc::TvPdfCache;
using Tvwc::TvPdfImageProvider;

namespace {

// Half of the base target's 1080 pixel height, so every page renders at scale 2 unless a requested
// size or another target says otherwise.
constexpr int PageHeight = 540;

// Page i is 200 + 100 i points wide and 540 high, so against the 1920 x 1080 base target
// it renders at twice its size and its width tells which page it is. A dark block
// covers the top left; the rest of the page is transparent.
bool writePdf(const QString& path, int pageCount)
{
    QPdfWriter writer(path);
    // Without margins the painter's area is the whole page, so the block drawn below starts at the
    // page's top left corner.
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    for (int page = 0; page < pageCount; ++page) {
        const QPageSize size(QSizeF(200 + 100 * page, PageHeight), QPageSize::Point);
        if (page == 0) {
            // The size is set before begin(), and for later pages before newPage(), because each
            // page takes the size that is current when it is opened.
            writer.setPageSize(size);
            if (!painter.begin(&writer))
                return false;
        } else {
            writer.setPageSize(size);
            if (!writer.newPage())
                return false;
        }
        // width() and height() are in the writer's device pixels, so the block is a quarter of the
        // page wide and a tenth high at any resolution. On page 0 at scale 2 that is 100 x 108
        // pixels, which covers the sample taken at (5, 5).
        painter.fillRect(QRect(0, 0, writer.width() / 4, writer.height() / 10), Qt::darkBlue);
    }
    // end() returns false if the file could not be finished, and init() turns that into a failed
    // check.
    return painter.end();
}

int renderedWidthOfPage(int page)
{
    // Page 1, for instance, is 300 points wide and comes out 600 pixels wide.
    return 2 * (200 + 100 * page);
}

} // namespace

class tst_TvPdfImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pageIsClamped_data();
    void pageIsClamped();
    void backgroundIsFlattened_data();
    void backgroundIsFlattened();
    void requestedSizeIsExact();
    void rendersForTheWindowsScreen();
    void baseSize();
    void unloadableFileStillReports();
    void pageCountIsCachedPerFile();
    void oddFileNameThroughQml();

private:
    [[nodiscard]] QString id(const QString& query) const;

    // Recreated in init() for each test function, so no test sees another test's file or provider.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<TvPdfImageProvider> m_provider;
};

void tst_TvPdfImageProvider::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The space in the name makes the encoded URL differ from the plain path, so the provider has
    // to undo the escaping.
    m_path = m_dir->filePath(QStringLiteral("three pages.pdf"));
    QVERIFY(writePdf(m_path, 3));
    m_provider = std::make_unique<TvPdfImageProvider>();
}

// The id the engine hands over: the escaped file URL and the query.
QString tst_TvPdfImageProvider::id(const QString& query) const
{
    // FullyEncoded turns the space into %20. The query is appended as given, so a raw '#' in it is
    // not read as part of the query, as backgroundIsFlattened shows.
    return TvwImageUrl::contentUrl(m_path).toString(QUrl::FullyEncoded) + QLatin1Char('?') + query;
}

void tst_TvPdfImageProvider::pageIsClamped_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("page");

    QTest::newRow("middle page") << "p=1" << 1;
    // Seven is past the last index, 2, of the three pages. The extra tmiid key does not disturb
    // the page parsing.
    QTest::newRow("past the end: the last page") << "p=7&tmiid=a" << 2;
    QTest::newRow("negative: the first page") << "p=-4" << 0;
    QTest::newRow("not a number: the first page") << "p=x" << 0;
    QTest::newRow("no page") << "tmiid=a" << 0;
    QTest::newRow("key in upper case") << "P=1" << 1;
    // With the key given twice, the later value, 2, is used.
    QTest::newRow("a later page wins") << "p=0&p=2" << 2;
}

void tst_TvPdfImageProvider::pageIsClamped()
{
    QFETCH(QString, query);
    QFETCH(int, page);

    QSize size;
    const QImage image = m_provider->requestImage(id(query), &size, QSize());
    // All pages are 540 points high, so the height is 1080 on every row and only the width tells
    // the pages apart.
    QCOMPARE(image.size(), QSize(renderedWidthOfPage(page), 2 * PageHeight));
}

void tst_TvPdfImageProvider::backgroundIsFlattened_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QColor>("background");

    QTest::newRow("named colour") << "c=red" << QColor(Qt::red);
    QTest::newRow("no colour: white") << "p=0" << QColor(Qt::white);
    // %23 is an escaped '#', so the value reaches the provider as #00ff00.
    QTest::newRow("escaped # form") << "c=%2300ff00" << QColor(Qt::green);
    // Unescaped, '#' ends the query, so the colour is dropped and the default white is left.
    QTest::newRow("raw # form is a fragment: white") << "c=#00ff00" << QColor(Qt::white);
    QTest::newRow("not a colour: white") << "c=nonsense" << QColor(Qt::white);
}

void tst_TvPdfImageProvider::backgroundIsFlattened()
{
    QFETCH(QString, query);
    QFETCH(QColor, background);

    QSize size;
    const QImage image = m_provider->requestImage(id(query), &size, QSize());
    // The sample near the bottom right lies in the transparent part of the page, so it shows the
    // flattened background. Near the top left the dark block must stay as drawn.
    QCOMPARE(image.pixelColor(image.width() - 5, image.height() - 5), background);
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::darkBlue));
}

void tst_TvPdfImageProvider::requestedSizeIsExact()
{
    QSize size;
    // An explicit 400 x 300 is returned as is, even though page 2's 800 x 540 shape does not fit
    // it, and the reported size matches it.
    QCOMPARE(m_provider->requestImage(id("p=2"), &size, QSize(400, 300)).size(), QSize(400, 300));
    QCOMPARE(size, QSize(400, 300));

    // Without a request the reported size is the image's own: page 2 at scale 2 is 1600 x 1080.
    const QImage unscaled = m_provider->requestImage(id("p=2"), &size, QSize());
    QCOMPARE(size, unscaled.size());
    QCOMPARE(size.height(), 1080);
}

void tst_TvPdfImageProvider::rendersForTheWindowsScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen size in device pixels. The screen must be lower than 1080 pixels so that a fit to
    // it can be told apart from the base target.
    const QSize target = screen->virtualSize() * screen->devicePixelRatio();
    QVERIFY(target.height() < 1080);

    auto window = std::make_unique<QWindow>();
    window->setObjectName(QStringLiteral("rootWindow"));
    window->setGeometry(QRect(QPoint(10, 10), QSize(200, 100)));
    // While this window is shown, both the provider made before it and one made after it fit the
    // page to the screen's height.
    window->show();

    // The fit is truncated to whole pixels.
    QSize size;
    QVERIFY(qAbs(m_provider->requestImage(id("p=0"), &size, QSize()).height() - target.height()) <=
            1);
    TvPdfImageProvider createdLater;
    QVERIFY(qAbs(createdLater.requestImage(id("p=0"), &size, QSize()).height() - target.height()) <=
            1);

    // Once the window is gone, the base target applies again and the height is back to 1080.
    window.reset();
    QCOMPARE(m_provider->requestImage(id("p=0"), &size, QSize()).height(), 1080);
}

void tst_TvPdfImageProvider::baseSize()
{
    QSize size;
    // Page 0 is 200 x 540 points. Fitted into 100 x 2000, the width limits it to scale 0.5, which
    // gives 100 x 270.
    m_provider->setBaseSize(QSize(100, 2000), false);
    QCOMPARE(m_provider->requestImage(id("p=0"), &size, QSize()).size(), QSize(100, 270));

    // With the second argument left out, the expected 400 x 1080 is page 0 at scale 2 set by the
    // width alone; the 100 pixel height is not applied.
    m_provider->setBaseSize(QSize(400, 100));
    QCOMPARE(m_provider->requestImage(id("p=0"), &size, QSize()).size(), QSize(400, 1080));
}

void tst_TvPdfImageProvider::unloadableFileStillReports()
{
    // A PDF header followed by nothing leaves a file that cannot be loaded.
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("%PDF-1.4 and then nothing");
    file.close();

    QSignalSpy requested(m_provider.get(), &TvPdfImageProvider::imageRequested);
    // Preset to 7 x 7 so the check can show that a failed request leaves the size untouched.
    QSize size(7, 7);
    QVERIFY(m_provider->requestImage(id("p=0&tmiid=i1"), &size, QSize(10, 10)).isNull());
    QCOMPARE(size, QSize(7, 7));
    // The request is still reported exactly once, carrying the tmiid value, and nothing is cached
    // for the broken file.
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("i1"));
    QVERIFY(TvPdfCache::entry(m_path).isEmpty());
}

void tst_TvPdfImageProvider::pageCountIsCachedPerFile()
{
    // TvPdfCache is one shared instance, so this spy sees changes caused by any provider's
    // request.
    QSignalSpy changed(TvPdfCache::instance(), &TvPdfCache::pageCountChanged);
    QSize size;

    QVERIFY(!m_provider->requestImage(id("p=0"), &size, QSize()).isNull());
    QCOMPARE(TvPdfCache::entry(m_path).pageCount, 3);
    QCOMPARE(TvPdfCache::entry(m_path).fileSize, QFileInfo(m_path).size());
    QVERIFY(!m_provider->requestImage(id("p=1"), &size, QSize()).isNull());
    // A second page of an unchanged file reuses the cached count and announces nothing.
    QCOMPARE(changed.size(), 0);

    // Rewriting the file with five pages changes it. The next request reads the new count and
    // announces it once, with the path and the count.
    QVERIFY(writePdf(m_path, 5));
    QVERIFY(!m_provider->requestImage(id("p=4"), &size, QSize()).isNull());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), m_path);
    QCOMPARE(changed.at(0).at(1).toUInt(), 5u);

    QCOMPARE(TvPdfImageProvider::pageCount(m_path), 5);
    // pageCount accepts a file URL as well as a path, and reading the count after the refresh
    // announces nothing new.
    QCOMPARE(TvPdfImageProvider::pageCount(QUrl::fromLocalFile(m_path).toString()), 5);
    QCOMPARE(changed.size(), 1);
}

// Through a QML Image, so the engine's own URL handling and loading thread take part.
void tst_TvPdfImageProvider::oddFileNameThroughQml()
{
    // Non-ASCII characters, a space, '#', '?' and '%' all need escaping in a URL, so any slip in
    // encoding or decoding would load no file.
    const QString path = m_dir->filePath(QStringLiteral("報告 #3 ?50%.pdf"));
    QVERIFY(QFile::copy(m_path, path));

    auto* provider = new TvPdfImageProvider;
    QSignalSpy requested(provider, &TvPdfImageProvider::imageRequested);
    QmlImageLoader loader(TvwImageUrl::PdfImageProviderName, provider);

    const QmlImageLoader::Result result =
        loader.load(TvwImageUrl::forPdfPage(path, 1, QStringLiteral("item-9")));
    // Status 1 is the QML Image's Ready state, and the source size is page 1 at scale 2.
    QCOMPARE(result.status, 1);
    QCOMPARE(result.sourceSize, QSize(renderedWidthOfPage(1), 2 * PageHeight));
    // Waited for with QTRY because the request runs on the engine's loading thread and its signal
    // can arrive after load() returns.
    QTRY_COMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("item-9"));
    QCOMPARE(TvPdfCache::entry(path).pageCount, 3);
}

QTEST_MAIN(tst_TvPdfImageProvider)
#include "tst_tvpdfimageprovider.moc"
