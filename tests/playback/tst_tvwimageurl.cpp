/*
 * Checks that TvwImageUrl's static builders produce the expected strings. forImage and forPdfPage
 * wrap a local path or URL, plus an optional media item id, into an image-provider URL. contentUrl
 * turns its input into a QUrl, and the test checks that URL's local file path. Each _data method
 * fills a table whose rows the matching test fetches column by column and compares against a
 * single call.
 */
#include "TvwImageUrl.h"

#include <QTest>
#include <QUrl>

using Tvwa::TvwImageUrl;

class tst_TvwImageUrl : public QObject
{
    Q_OBJECT

private slots:
    void imageUrl_data();
    void imageUrl();
    void pdfPageUrl_data();
    void pdfPageUrl();
    void contentUrl_data();
    void contentUrl();
};

void tst_TvwImageUrl::imageUrl_data()
{
    QTest::addColumn<QString>("pathOrUrl");
    QTest::addColumn<QString>("mediaItemId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("local file with item id") << "/pics/a.jpg"
                                             << "ab"
                                             << "image://ImageProvider/file:///pics/a.jpg?tmiid=ab";
    // An empty id adds no query at all, not even a bare '?'.
    QTest::newRow("no item id") << "/pics/a.jpg"
                                << ""
                                << "image://ImageProvider/file:///pics/a.jpg";
    // Space, '#', '?' and '%' in the name are percent-escaped, so only the real query separator
    // stays a '?'.
    QTest::newRow("name with delimiters is escaped")
        << "/pics/a b#1?50%.jpg"
        << "ab"
        << "image://ImageProvider/file:///pics/a%20b%231%3F50%25.jpg?tmiid=ab";
    // Non-ASCII names are written as percent-escaped UTF-8 bytes.
    QTest::newRow("Japanese name")
        << "/写真.jpg"
        << "x"
        << "image://ImageProvider/file:///%E5%86%99%E7%9C%9F.jpg?tmiid=x";
    // Input that already has a scheme is kept as it is, not turned into a file URL.
    QTest::newRow("resource") << "qrc:///images/tessaview_a08.svg"
                              << "ab"
                              << "image://ImageProvider/qrc:///images/tessaview_a08.svg?tmiid=ab";
    // An empty path leaves only the provider root followed by the query.
    QTest::newRow("blank item") << ""
                                << "ab"
                                << "image://ImageProvider/?tmiid=ab";
    // A file URL given as input comes out the same as its bare path.
    QTest::newRow("file URL") << "file:///pics/a.jpg"
                              << "ab"
                              << "image://ImageProvider/file:///pics/a.jpg?tmiid=ab";
}

void tst_TvwImageUrl::imageUrl()
{
    QFETCH(QString, pathOrUrl);
    QFETCH(QString, mediaItemId);
    QFETCH(QString, expected);

    QCOMPARE(TvwImageUrl::forImage(pathOrUrl, mediaItemId), expected);
}

void tst_TvwImageUrl::pdfPageUrl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("mediaItemId");
    QTest::addColumn<QString>("expected");

    // Every row uses the fixed path "/d/a#b.pdf" from pdfPageUrl; the page goes before tmiid, and
    // '#' shows up as %23.
    QTest::newRow("first page with item id")
        << 0 << "ab"
        << "image://PdfImageProvider/file:///d/a%23b.pdf?p=0&tmiid=ab";
    QTest::newRow("no item id") << 12 << ""
                                << "image://PdfImageProvider/file:///d/a%23b.pdf?p=12";
}

void tst_TvwImageUrl::pdfPageUrl()
{
    QFETCH(int, page);
    QFETCH(QString, mediaItemId);
    QFETCH(QString, expected);

    QCOMPARE(TvwImageUrl::forPdfPage(QStringLiteral("/d/a#b.pdf"), page, mediaItemId), expected);
}

void tst_TvwImageUrl::contentUrl_data()
{
    QTest::addColumn<QString>("pathOrUrl");
    QTest::addColumn<QString>("localPath");

    // A plain path and its percent-encoded file URL give the same local file, while a non-file URL
    // gives an empty one.
    QTest::newRow("path") << "/d/a #1.pdf"
                          << "/d/a #1.pdf";
    QTest::newRow("file URL") << "file:///d/a%20%231.pdf"
                              << "/d/a #1.pdf";
    QTest::newRow("not a file") << "qrc:///a.pdf"
                                << "";
}

void tst_TvwImageUrl::contentUrl()
{
    QFETCH(QString, pathOrUrl);
    QFETCH(QString, localPath);

    QCOMPARE(TvwImageUrl::contentUrl(pathOrUrl).toLocalFile(), localPath);
}

QTEST_APPLESS_MAIN(tst_TvwImageUrl)
#include "tst_tvwimageurl.moc"
