/*
 * Tests the image provider that QML image items load pictures through. Each test writes a picture
 * into a fresh temporary directory, builds the request id the engine would pass, then checks the
 * returned image, the size reported through the size pointer and the imageRequested signal. JPEG
 * EXIF segments, BMP files and cut-short PNGs are assembled byte by byte here, so orientation,
 * decode limits and broken data can be set exactly. Pixel checks sample quadrant centres with a
 * tolerance, because JPEG compression shifts colours.
 */
#include "QmlImageLoader.h"
#include "TvwImageProvider.h"
#include "TvwImageUrl.h"
#include "TvwLog.h"

#include "LogReader.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

#include <memory>

using Tvwa::TvwImageProvider;
using Tvwa::TvwImageUrl;

namespace {

const QString ImageUrlPrefix = QStringLiteral("image://ImageProvider/");

// Four quadrants of distinct colours in a wide picture: any mirroring or rotation shows.
QImage quadrants(const QSize& size = QSize(96, 64))
{
    // The four fills cover the whole image only when both sides are even. The default 96 x 64
    // gives 48 x 32 quadrants.
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    painter.fillRect(w, h, w, h, Qt::white);
    return image;
}

QByteArray bigEndian16(quint16 value)
{
    // High byte first, so 0x0112 becomes the bytes 0x01 then 0x12.
    const char bytes[] = {char(value >> 8), char(value & 0xff)};
    return QByteArray(bytes, 2);
}

QByteArray bigEndian32(quint32 value)
{
    // Built from two 16-bit halves, so 8 becomes 00 00 00 08.
    return bigEndian16(quint16(value >> 16)) + bigEndian16(quint16(value & 0xffff));
}

// An APP1 segment whose TIFF block holds one IFD with the Orientation tag alone.
QByteArray exifSegment(quint16 orientation)
{
    // "MM" marks big-endian TIFF byte order and 42 is TIFF's fixed marker. 8 is the offset of the
    // first IFD, which follows this eight-byte header directly.
    QByteArray tiff = QByteArray("MM") + bigEndian16(42) + bigEndian32(8);
    // Entry count of the single IFD.
    tiff += bigEndian16(1);
    // Tag, type 3 (a 16-bit SHORT) and count 1, then the value. Two zero bytes pad the value to
    // the four-byte field.
    tiff += bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1) + bigEndian16(orientation) +
            bigEndian16(0);
    // A next-IFD offset of zero ends the chain.
    tiff += bigEndian32(0);
    // The explicit length of 6 keeps the two NUL bytes, which the plain char pointer constructor
    // would stop at.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes plus the payload, but not the two marker bytes.
    return QByteArray("\xff\xe1") + bigEndian16(quint16(payload.size() + 2)) + payload;
}

// orientation 0 writes no EXIF data at all.
QByteArray jpeg(const QImage& image, quint16 orientation, int quality = 100)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // On failure the result is empty, which decodesLargePhotoToCoverScreen checks before using it.
    if (!writer.write(image))
        return {};
    QByteArray bytes = buffer.data();
    if (orientation != 0)
        bytes.insert(2, exifSegment(orientation)); // right after the start-of-image marker
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    // Least significant byte first, as BMP stores its integers.
    const char bytes[] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                          char(value >> 24)};
    return QByteArray(bytes, 4);
}

QByteArray bmpFile(const QSize& size, quint16 bitsPerPixel, quint32 compression,
                   const QByteArray& palette, const QByteArray& pixels)
{
    // A 40-byte info header: width, height and one plane, then bits per pixel, compression and
    // pixel data size. Two zero resolutions follow, then the palette entry count (four bytes per
    // entry) and zero important colours.
    const QByteArray info = littleEndian32(40) + littleEndian32(quint32(size.width())) +
                            littleEndian32(quint32(size.height())) + QByteArray("\x01\x00", 2) +
                            QByteArray(1, char(bitsPerPixel)) + QByteArray(1, '\0') +
                            littleEndian32(compression) + littleEndian32(quint32(pixels.size())) +
                            littleEndian32(0) + littleEndian32(0) +
                            littleEndian32(quint32(palette.size() / 4)) + littleEndian32(0);
    // Pixel data starts after the 14-byte file header, the info header and the palette.
    const quint32 offset = quint32(14 + info.size() + palette.size());
    // File size, a reserved zero, then the offset of the pixel data.
    return QByteArray("BM") + littleEndian32(offset + quint32(pixels.size())) + littleEndian32(0) +
           littleEndian32(offset) + info + palette + pixels;
}

void appendRuns(QByteArray& row, int count, char colourIndex)
{
    // A run count is a single byte, so long runs are split. Half of 10000 is 5000, which gives 19
    // runs of 255 and one of 155.
    while (count > 0) {
        const int run = qMin(count, 255);
        row.append(char(run)).append(colourIndex);
        count -= run;
    }
}

// An 8-bit run-length BMP, red on the left and blue on the right: small on disk, large decoded.
QByteArray bmpRunLength(const QSize& size)
{
    QByteArray row;
    // Palette index 0 fills the left half and index 1 the right. With an odd width the extra pixel
    // goes to the right.
    appendRuns(row, size.width() / 2, 0);
    appendRuns(row, size.width() - size.width() / 2, 1);
    row.append("\0\0", 2); // end of line
    // Every row is identical, so one row is repeated and the end-of-bitmap escape closes the data.
    // For 10000 x 10000 each row takes 82 bytes, so the pixels take 820002 bytes against 400 MB
    // decoded.
    const QByteArray pixels = row.repeated(size.height()) + QByteArray("\0\1", 2);
    const QByteArray palette("\0\0\xff\0\xff\0\0\0", 8); // red and blue, as BGR0
    // 8 bits per pixel with compression 1, the run-length mode the rows above are encoded for.
    return bmpFile(size, 8, 1, palette, pixels);
}

quint32 crc32(const QByteArray& bytes)
{
    // The CRC-32 that PNG chunks carry, computed bit by bit from an all-ones start with a final
    // inversion. 0 - (crc & 1) is all ones only when the low bit is set, so the polynomial is
    // XORed in without a branch.
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray body = type + data;
    // The length field counts only the data, while the CRC covers the type and the data.
    return bigEndian32(quint32(data.size())) + body + bigEndian32(crc32(body));
}

// An 8-bit RGB PNG of the given size whose picture data stops after a few bytes.
QByteArray pngCutShort(const QSize& size)
{
    // IHDR holds width, height and the five format bytes for the 8-bit RGB picture named above.
    const QByteArray header = bigEndian32(quint32(size.width())) +
                              bigEndian32(quint32(size.height())) +
                              QByteArray("\x08\x02\x00\x00\x00", 5);
    // The IDAT chunk holds just four bytes of compressed data, far too little for 20000 x 20000
    // pixels. Decoding therefore has to fail partway, though every chunk's CRC is valid.
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x63\x60", 4)) + pngChunk("IEND", {});
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written. An empty array writes zero bytes
    // and still counts as success.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The EXIF orientations as the player turns them: mirror first, then rotate clockwise.
QImage upright(const QImage& stored, int orientation)
{
    struct Turn
    {
        bool horizontally;
        bool vertically;
        qreal angle;
    };
    // Keyed by EXIF orientation value. The mirror is applied before the clockwise rotation by the
    // angle.
    static const QHash<int, Turn> turns = {
        {2, {true, false, 0}},    {3, {false, false, 180}}, {4, {false, true, 0}},
        {5, {true, false, 270}},  {6, {false, false, 90}},  {7, {true, false, 90}},
        {8, {false, false, 270}},
    };
    // Orientation 0, 1 and out-of-range values such as 9 fall back to no turn, so the expected
    // picture is the stored one. Orientation 6 turns 96 x 64 into 64 x 96.
    const Turn turn = turns.value(orientation, {false, false, 0});
    return stored.mirrored(turn.horizontally, turn.vertically)
        .transformed(QTransform().rotate(turn.angle));
}

QList<QPoint> quadrantCentres(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    // The centres of the four quadrants, away from the boundaries where JPEG mixes neighbouring
    // colours.
    return {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
}

bool similar(QRgb a, QRgb b)
{
    // Each channel may differ by up to 47. That absorbs JPEG colour shifts while still telling
    // red, green, blue and white apart.
    return qAbs(qRed(a) - qRed(b)) < 48 && qAbs(qGreen(a) - qGreen(b)) < 48 &&
           qAbs(qBlue(a) - qBlue(b)) < 48;
}

} // namespace

class tst_TvwImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void exifOrientation_data();
    void exifOrientation();
    void correctionFollowsSlot();
    void decodesLargePhotoToCoverScreen_data();
    void decodesLargePhotoToCoverScreen();
    void decodesWholeWithinWhatLargestScreenNeeds();
    void logsPictureItCannotDecodeWithItsSize_data();
    void logsPictureItCannotDecodeWithItsSize();
    void svgSize_data();
    void svgSize();
    void svgKeepsAspectRatio();
    void resourceSvg();
    void blankItem();
    void failedRequestStillReports_data();
    void failedRequestStillReports();
    void fileNamesRoundTrip_data();
    void fileNamesRoundTrip();

private:
    // Builds the id requestImage receives for a path and optional media item id.
    QString request(const QString& path, const QString& mediaItemId = QString()) const;

    // m_appData holds the log directory for the whole case. m_dir and m_provider are replaced
    // before every test function, so no file or setting carries over between rows.
    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwImageProvider> m_provider;
};

void tst_TvwImageProvider::initTestCase()
{
    QVERIFY(m_appData.isValid());
    // The log belongs to the thread that first asks for it; that must not be a loading thread.
    Tvwa::TvwLog::instance();
}

void tst_TvwImageProvider::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_provider = std::make_unique<TvwImageProvider>();
}

// The id the engine hands the provider for the URL the image items build.
QString tst_TvwImageProvider::request(const QString& path, const QString& mediaItemId) const
{
    // forImage builds the full image URL.
    const QString url = TvwImageUrl::forImage(path, mediaItemId);
    // Dropping the scheme and authority leaves "/" plus the id, and mid(1) removes that slash.
    return QUrl(url).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}

void tst_TvwImageProvider::exifOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("correcting");

    // Row 0 writes no EXIF segment, and row 9 is out of range; upright leaves both unturned.
    QTest::newRow("no EXIF data, corrected") << 0 << true;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        QTest::addRow("orientation %d, corrected", orientation) << orientation << true;
        QTest::addRow("orientation %d, as stored", orientation) << orientation << false;
    }
    QTest::newRow("orientation out of range 9, corrected") << 9 << true;
}

void tst_TvwImageProvider::exifOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, correcting);

    const QString path = m_dir->filePath(QStringLiteral("photo.jpg"));
    QVERIFY(writeFile(path, jpeg(quadrants(), quint16(orientation))));
    m_provider->setCorrectingImageOrientationWithExif(correcting);

    QSize size;
    // The 10 x 10 requested size is given, yet the checks below expect the picture's full size.
    const QImage image = m_provider->requestImage(request(path), &size, QSize(10, 10));

    const QImage expected = correcting ? upright(quadrants(), orientation) : quadrants();
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(size, expected.size());
    const QList<QPoint> centres = quadrantCentres(expected.size());
    for (const QPoint& centre : centres) {
        QVERIFY2(similar(image.pixel(centre), expected.pixel(centre)),
                 qPrintable(QStringLiteral("at %1,%2").arg(centre.x()).arg(centre.y())));
    }
}

void tst_TvwImageProvider::correctionFollowsSlot()
{
    const QString path = m_dir->filePath(QStringLiteral("turned.jpg"));
    QVERIFY(writeFile(path, jpeg(quadrants(), 6)));
    QSize size;

    // Orientation 6 is corrected by default, turning 96 x 64 into 64 x 96.
    QCOMPARE(m_provider->requestImage(request(path), &size, {}).size(), QSize(64, 96));
    // Called by name through the meta-object, so this only works if the setter is invokable there.
    QMetaObject::invokeMethod(m_provider.get(), "setCorrectingImageOrientationWithExif",
                              Q_ARG(bool, false));
    QCOMPARE(m_provider->requestImage(request(path), &size, {}).size(), QSize(96, 64));
}

void tst_TvwImageProvider::decodesLargePhotoToCoverScreen_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("correcting");
    QTest::addColumn<QSize>("expectedSize");

    // 7000 x 5000 at four bytes a pixel is beyond what Qt decodes by default. The offscreen
    // screen is 800 x 800: the picture shrinks until its shorter side meets the screen's.
    QTest::newRow("no EXIF data") << 0 << true << QSize(1120, 800);
    QTest::newRow("orientation 3, corrected") << 3 << true << QSize(1120, 800);
    // 7000 x 5000 scaled by 800 / 5000 = 0.16 gives 1120 x 800. Orientations 6 and 8 swap that to
    // 800 x 1120 when corrected.
    QTest::newRow("orientation 6, corrected") << 6 << true << QSize(800, 1120);
    QTest::newRow("orientation 6, as stored") << 6 << false << QSize(1120, 800);
    QTest::newRow("orientation 8, corrected") << 8 << true << QSize(800, 1120);
}

void tst_TvwImageProvider::decodesLargePhotoToCoverScreen()
{
    QFETCH(int, orientation);
    QFETCH(bool, correcting);
    QFETCH(QSize, expectedSize);

    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 800));
    // Static, so the large JPEG is encoded once for all rows. Each row copies it and inserts its
    // own EXIF segment.
    static const QByteArray photo = jpeg(quadrants(QSize(7000, 5000)), 0, 90);
    QVERIFY(!photo.isEmpty());
    QByteArray bytes = photo;
    if (orientation != 0)
        bytes.insert(2, exifSegment(quint16(orientation)));
    const QString path = m_dir->filePath(QStringLiteral("camera.jpg"));
    QVERIFY(writeFile(path, bytes));
    m_provider->setCorrectingImageOrientationWithExif(correcting);

    QSize size;
    const QImage image = m_provider->requestImage(request(path), &size, {});
    QCOMPARE(image.size(), expectedSize);
    QCOMPARE(size, expectedSize);
    // Only where each colour lies matters, so the small quadrant picture scaled to the same size
    // serves as the reference.
    const QImage expected =
        (correcting ? upright(quadrants(), orientation) : quadrants()).scaled(expectedSize);
    const QList<QPoint> centres = quadrantCentres(expectedSize);
    for (const QPoint& centre : centres) {
        QVERIFY2(similar(image.pixel(centre), expected.pixel(centre)),
                 qPrintable(QStringLiteral("at %1,%2").arg(centre.x()).arg(centre.y())));
    }
}

// 10000 x 10000 takes 400 MB at four bytes a pixel: beyond Qt's default, within the limit a
// picture for the largest screens needs. BMP cannot be decoded scaled, only whole.
void tst_TvwImageProvider::decodesWholeWithinWhatLargestScreenNeeds()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 800));
    const QString path = m_dir->filePath(QStringLiteral("poster.bmp"));
    // Red fills the left half and blue the right. Decoded whole and scaled to 800 x 800, x = 200
    // falls in red and x = 600 in blue.
    QVERIFY(writeFile(path, bmpRunLength(QSize(10000, 10000))));

    QSize size;
    const QImage image = m_provider->requestImage(request(path), &size, {});
    QCOMPARE(image.size(), QSize(800, 800));
    QCOMPARE(size, QSize(800, 800));
    QCOMPARE(image.pixelColor(200, 400), QColor(Qt::red));
    QCOMPARE(image.pixelColor(600, 400), QColor(Qt::blue));
}

void tst_TvwImageProvider::logsPictureItCannotDecodeWithItsSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("sizeText");

    // PNG decodes scaled, so only broken data stops it; BMP decodes whole, which no limit a
    // real screen needs allows at this size.
    QTest::newRow("PNG whose data stops short")
        << "huge.png" << pngCutShort(QSize(20000, 20000)) << "20000x20000";
    QTest::newRow("BMP too large to decode whole")
        << "huge.bmp" << bmpFile(QSize(16000, 16000), 24, 0, {}, {}) << "16000x16000";
}

void tst_TvwImageProvider::logsPictureItCannotDecodeWithItsSize()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, sizeText);

    const QString path = m_dir->filePath(fileName);
    QVERIFY(writeFile(path, contents));
    QSignalSpy requested(m_provider.get(), &TvwImageProvider::imageRequested);

    LogReader::start(m_appData.path());
    // Preset to a valid size so the check below sees the provider overwrite it with an invalid
    // one.
    QSize size(7, 7);
    const QImage image = m_provider->requestImage(request(path, "huge"), &size, {});
    // Exactly one log line is expected. Only its prefix, naming the path and the stored
    // dimensions, is checked, not the reason after it.
    const QStringList lines = LogReader::stopAndRead(m_appData.path());

    QVERIFY(image.isNull());
    QVERIFY(!size.isValid());
    QCOMPARE(requested.size(), 1);
    QCOMPARE(lines.size(), 1);
    const QString expected =
        QStringLiteral("[Warning]\tImageProvider cannot decode %1 (%2): ").arg(path, sizeText);
    QVERIFY2(lines.at(0).contains(expected), qPrintable(lines.at(0)));
}

void tst_TvwImageProvider::svgSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("requestedSize");
    QTest::addColumn<QSize>("expectedSize");

    // The offscreen screen's whole area is available, so the picture is exactly its size.
    const QSize screenArea = QGuiApplication::primaryScreen()->availableGeometry().size();

    QTest::newRow("requested size") << "logo.svg" << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("no requested size: the screens' area") << "logo.svg" << QSize() << screenArea;
    QTest::newRow("upper-case suffix") << "logo.SVG" << QSize(40, 30) << QSize(40, 30);
    // A zero height yields no image and an invalid size.
    QTest::newRow("requested size with no height") << "logo.svg" << QSize(300, 0) << QSize();
}

void tst_TvwImageProvider::svgSize()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, requestedSize);
    QFETCH(QSize, expectedSize);

    const QString path = m_dir->filePath(fileName);
    QVERIFY(QFile::copy(QStringLiteral(":/images/square.svg"), path));
    // A sentinel that every row must overwrite, including with the invalid QSize of the
    // zero-height row.
    QSize size(-5, -5);
    const QImage image = m_provider->requestImage(request(path), &size, requestedSize);
    QCOMPARE(image.isNull(), !expectedSize.isValid());
    if (!image.isNull())
        QCOMPARE(image.size(), expectedSize);
    QCOMPARE(size, expectedSize);
}

void tst_TvwImageProvider::svgKeepsAspectRatio()
{
    const QString path = m_dir->filePath(QStringLiteral("square.svg"));
    QVERIFY(QFile::copy(QStringLiteral(":/images/square.svg"), path));
    QSize size;
    // The drawing is fitted into 300 x 100: red at the centre, transparent near both side edges.
    // So it is scaled uniformly and centred, not stretched.
    const QImage image = m_provider->requestImage(request(path), &size, QSize(300, 100));

    QCOMPARE(image.pixelColor(150, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(20, 50).alpha(), 0);
    QCOMPARE(image.pixelColor(280, 50).alpha(), 0);
}

void tst_TvwImageProvider::resourceSvg()
{
    QSignalSpy requested(m_provider.get(), &TvwImageProvider::imageRequested);
    QSize size;
    // A qrc path, not a file path. The media item id still arrives as the signal's first argument.
    const QImage image = m_provider->requestImage(
        request(QStringLiteral("qrc:///images/square.svg"), QStringLiteral("logo")), &size,
        QSize(50, 50));
    QCOMPARE(image.size(), QSize(50, 50));
    QCOMPARE(image.pixelColor(25, 25), QColor(Qt::red));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("logo"));
}

void tst_TvwImageProvider::blankItem()
{
    QSignalSpy requested(m_provider.get(), &TvwImageProvider::imageRequested);
    QSize size(-5, -5);
    // An empty path gives a transparent 100 x 100 image whatever size was requested. It leaves the
    // size untouched and still reports the id.
    const QImage image =
        m_provider->requestImage(request(QString(), QStringLiteral("ab")), &size, QSize(8, 8));
    QCOMPARE(image.size(), QSize(100, 100));
    QCOMPARE(image.pixelColor(50, 50).alpha(), 0);
    QCOMPARE(size, QSize(-5, -5));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("ab"));
}

void tst_TvwImageProvider::failedRequestStillReports_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("otherId");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("mediaItemId");
    QTest::addColumn<bool>("unreadable");

    QTest::newRow("missing file") << "missing.jpg"
                                  << "" << QByteArray() << "i1" << true;
    QTest::newRow("broken JPEG") << "broken.jpg"
                                 << "" << QByteArray("\xff\xd8 not really") << "i2" << false;
    QTest::newRow("JPEG named .svg") << "picture.svg"
                                     << "" << jpeg(quadrants(), 0) << "i3" << false;
    // Given as a raw id that forImage would never build, with the item id in a tmiid query.
    QTest::newRow("not a file URL")
        << ""
        << "http://example.invalid/a.jpg?tmiid=i4" << QByteArray() << "i4" << true;
    // With no item id the signal still fires, carrying an empty string.
    QTest::newRow("no item id") << "missing.jpg"
                                << "" << QByteArray() << "" << true;
}

void tst_TvwImageProvider::failedRequestStillReports()
{
    QFETCH(QString, fileName);
    QFETCH(QString, otherId);
    QFETCH(QByteArray, contents);
    QFETCH(QString, mediaItemId);
    QFETCH(bool, unreadable);

    const QString path = fileName.isEmpty() ? QString() : m_dir->filePath(fileName);
    const QString id = otherId.isEmpty() ? request(path, mediaItemId) : otherId;
    if (!contents.isEmpty())
        QVERIFY(writeFile(path, contents));
    if (unreadable) {
        // In the URL row the path is empty, so the expected message ends at the colon and space.
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(QStringLiteral("ImageProvider can not this path: ") + path));
    }

    QSignalSpy requested(m_provider.get(), &TvwImageProvider::imageRequested);
    QSize size(7, 7);
    const QImage image = m_provider->requestImage(id, &size, QSize(10, 10));
    QVERIFY(image.isNull());
    // Every failure leaves an invalid size and emits exactly one signal with the id.
    QVERIFY(!size.isValid());
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), mediaItemId);
}

void tst_TvwImageProvider::fileNamesRoundTrip_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("space") << "two words.jpg";
    QTest::newRow("hash") << "take#2.jpg";
    QTest::newRow("question mark") << "why?.jpg";
    QTest::newRow("percent") << "100%.jpg";
    // Already-escaped text must come back as typed, not unescaped a second time.
    QTest::newRow("percent escape look-alike") << "a%23b%20c.jpg";
    // Resembles the tmiid query part that carries the item id, so a name containing it must not be
    // split there.
    QTest::newRow("ampersand and equals") << "a&tmiid=x.jpg";
    QTest::newRow("Japanese") << "日本語の写真.jpg";
    QTest::newRow("all at once, as SVG") << "#1 ?100% 画像.svg";
}

// Through a QML Image, so the engine's own URL handling and loading thread take part.
void tst_TvwImageProvider::fileNamesRoundTrip()
{
    QFETCH(QString, fileName);

    const QString path = m_dir->filePath(fileName);
    if (fileName.endsWith(QLatin1String(".svg")))
        QVERIFY(QFile::copy(QStringLiteral(":/images/square.svg"), path));
    else
        QVERIFY(writeFile(path, jpeg(quadrants(), 0)));

    auto* provider = new TvwImageProvider;
    // The spy is attached before the loader receives the provider, so no request is missed.
    QSignalSpy requested(provider, &TvwImageProvider::imageRequested);
    QmlImageLoader loader(TvwImageUrl::ImageProviderName, provider);

    const QmlImageLoader::Result result = loader.load(TvwImageUrl::forImage(path, "item-7"));
    QCOMPARE(result.status, 1);
    QVERIFY(!result.sourceSize.isEmpty());
    // Waited for, since the engine's loading thread may emit the signal after load has returned.
    QTRY_COMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("item-7"));
}

QTEST_MAIN(tst_TvwImageProvider)
#include "tst_tvwimageprovider.moc"
