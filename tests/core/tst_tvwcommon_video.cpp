/*
 * Tests TvwCommon::videoColourDescription and TvwVideoColourReader, which return a video's colour
 * primaries, transfer characteristics and matrix coefficients as a map of three named strings. The
 * fixtures cover an MP4 with its index last, one with its index first, and a transport stream.
 * Helpers build the expected maps and write a copy of an MP4 with a large gap before its index.
 * The reader's bytesRead, compared with MaxBytesRead, shows that it seeks to the index instead of
 * reading through the file, and that it stops within its budget on a file it cannot parse.
 */
#include "TvwCommon.h"
#include "TvwVideoColourReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

using namespace Tvwa;

namespace {

using Description = QMap<QString, QString>;

// Builds the expected map under the three keys the reader fills; passing empty strings gives the
// result for an unreadable file.
Description description(const QString& primaries, const QString& transfer, const QString& matrix)
{
    return {{QStringLiteral("colour_primaries"), primaries},
            {QStringLiteral("transfer_characteristics"), transfer},
            {QStringLiteral("matrix_coefficients"), matrix}};
}

const Description Bt709 = description("BT.709", "BT.709", "BT.709");

QString fixture(const char* name)
{
    return QStringLiteral(TVW_TEST_DATA_DIR "/") + QLatin1String(name);
}

// Produces an 8-byte MP4 box header: a 4-byte big-endian size, then the 4-character type taken as
// raw bytes.
QByteArray boxHeader(quint32 size, const char* type)
{
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(size, header.data());
    return header + QByteArray(type, 4);
}

// Copies an MP4 whose index (moov) is its last box and puts a large free box in front of
// the index, as a long recording would have its media data there. The gap is a hole in the
// file, so it costs no disk space.
bool writeWithGapBeforeIndex(const QString& source, const QString& target, quint32 gap)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // The size field sits in the 4 bytes before the type name, so the box starts 4 bytes earlier;
    // if "moov" is absent, indexOf gives -1, moov becomes -5 and the copy is refused.
    const qsizetype moov = bytes.indexOf("moov") - 4;
    if (moov < 0)
        return false;

    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes.left(moov));
    // The free box's size counts its own 8-byte header, so the box spans exactly gap bytes, from
    // moov to moov + gap.
    out.write(boxHeader(gap, "free"));
    // Seeking past the written data leaves the rest of the gap unwritten, and the index then
    // starts where the free box's size says it should.
    out.seek(moov + gap);
    out.write(bytes.mid(moov));
    return true;
}

} // namespace

class TestTvwCommonVideo : public QObject
{
    Q_OBJECT

private slots:
    void colourDescription_data();
    void colourDescription();
    void fileUrlIsAccepted();
    void indexAtTheEndIsReachedBySeeking();
    void largeUnknownFileIsNotReadWhole();
    void missingFileGivesEmptyValues();
};

void TestTvwCommonVideo::colourDescription_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Description>("expected");

    QTest::newRow("BT.709, index at the end") << fixture("colour-bt709.mp4") << Bt709;
    // The library accepts a transport stream only after its first chunk.
    QTest::newRow("BT.709 transport stream") << fixture("colour-bt709.ts") << Bt709;
    QTest::newRow("BT.2020 PQ, index first")
        << fixture("colour-bt2020.mp4") << description("BT.2020", "PQ", "BT.2020 non-constant");
}

void TestTvwCommonVideo::colourDescription()
{
    QFETCH(QString, path);
    QFETCH(Description, expected);

    // The returned map must match all three keys, and their values, exactly.
    QCOMPARE(TvwCommon::videoColourDescription(path), expected);
}

void TestTvwCommonVideo::fileUrlIsAccepted()
{
    const QString url = QUrl::fromLocalFile(fixture("colour-bt709.mp4")).toString();
    QCOMPARE(TvwCommon::videoColourDescription(url), Bt709);
}

void TestTvwCommonVideo::indexAtTheEndIsReachedBySeeking()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("long.mp4");
    // Three full budgets of gap bytes lie between the start of the file and its index.
    constexpr quint32 Gap = 3 * TvwVideoColourReader::MaxBytesRead;
    QVERIFY(writeWithGapBeforeIndex(fixture("colour-bt709.mp4"), path, Gap));

    TvwVideoColourReader reader(path);
    // The reader must still find the index across the gap and return the fixture's values.
    QCOMPARE(reader.read(), Bt709);
    // Reading straight through would have spent the whole budget before the index.
    QVERIFY2(reader.bytesRead() < TvwVideoColourReader::MaxBytesRead,
             qPrintable(QString::number(reader.bytesRead())));
}

void TestTvwCommonVideo::largeUnknownFileIsNotReadWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("blank.mp4"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Creates a 200 MiB file of zero bytes with no recognisable structure.
    QVERIFY(file.resize(200 * 1024 * 1024));
    file.close();

    TvwVideoColourReader reader(file.fileName());
    QCOMPARE(reader.read(), description("", "", ""));
    // A positive count shows that reading was attempted; the next check shows that it stopped
    // within the budget.
    QVERIFY(reader.bytesRead() > 0);
    QVERIFY2(reader.bytesRead() <= TvwVideoColourReader::MaxBytesRead,
             qPrintable(QString::number(reader.bytesRead())));
}

void TestTvwCommonVideo::missingFileGivesEmptyValues()
{
    TvwVideoColourReader reader(QStringLiteral("/nonexistent/clip.mp4"));
    QCOMPARE(reader.read(), description("", "", ""));
    // A file that cannot be opened gives empty values and reads no bytes.
    QCOMPARE(reader.bytesRead(), 0);
}

QTEST_GUILESS_MAIN(TestTvwCommonVideo)
#include "tst_tvwcommon_video.moc"
