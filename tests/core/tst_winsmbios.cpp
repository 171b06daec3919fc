/*
 * Tests WinSmbios's UUID extraction three ways: on raw firmware tables built by hand, on UUID text
 * as a kernel file would hold it, and once on the running machine. The helpers build a table byte
 * by byte. structure() lays out one entry, systemInformation() lays out a type-1 entry carrying a
 * UUID, and withHeader() prepends an eight-byte header whose length field may announce more or
 * fewer bytes than follow. Each rawTable row gives the UUID expected, or an empty string when the
 * parser must find none.
 */
#include "WinSmbios.h"

#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace Tvwa;

class TestWinSmbios : public QObject
{
    Q_OBJECT

private slots:
    void rawTable_data();
    void rawTable();
    void kernelText_data();
    void kernelText();
    void thisMachineGivesWhatItsFilesAllow();
};

namespace {

const QByteArray StoredUuid = QByteArray::fromHex("DDCCBBAAFFEEBAABABBACDDCEFFEFAAF");
const QString ExpectedUuid = QStringLiteral("AABBCCDD-EEFF-ABBA-ABBA-CDDCEFFEFAAF");

// One structure: type, length, handle, the rest of the formatted area, strings.
QByteArray structure(quint8 type, QByteArray formatted, const QByteArray& strings = {})
{
    // The length byte counts the four header bytes plus the formatted area, and the next two bytes
    // are handle 1 in little-endian order. Example: structure(127, {}) gives 4 header bytes, no
    // formatted bytes and 2 terminating NULs, 6 bytes in all, with length byte 4.
    QByteArray bytes;
    bytes += char(type);
    bytes += char(formatted.size() + 4);
    bytes += QByteArray("\x01\x00", 2);
    bytes += formatted;
    bytes += strings.isEmpty() ? QByteArray(2, '\0') : strings + QByteArray(2, '\0');
    return bytes;
}

// A system-information structure of the given formatted length with the UUID at offset 8.
QByteArray systemInformation(const QByteArray& uuid, int length = 0x1B)
{
    // Offset 4 of the formatted area is offset 8 of the structure, after its four header bytes.
    // left() trims back to length - 4 when the UUID ran past a short area.
    QByteArray formatted(length - 4, '\0');
    formatted.replace(4, uuid.size(), uuid);
    return structure(1, formatted.left(length - 4), "Maker\0Model");
}

QByteArray withHeader(const QByteArray& structures, qint64 announced = -1)
{
    QByteArray header("\x00\x03\x04\x00", 4);
    header.resize(8);
    // A negative announced length writes the real size of the structures, so only rows that pass a
    // length can misstate it.
    qToLittleEndian<quint32>(announced < 0 ? structures.size() : announced, header.data() + 4);
    return header + structures;
}

} // namespace

void TestWinSmbios::rawTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("uuid");

    const QByteArray bios = structure(0, QByteArray(14, '\x01'), "Vendor\0Version");
    const QByteArray system = systemInformation(StoredUuid);
    const QByteArray end = structure(127, {});
    QTest::newRow("first three fields reversed") << withHeader(bios + system + end) << ExpectedUuid;
    // The 0x18 entry's formatted area is 20 bytes, enough for all 16 UUID bytes from offset 4. The
    // expected result is still the second entry's UUID, so the parser must pass over a type-1
    // entry this short.
    QTest::newRow("short system structure is skipped")
        << withHeader(bios + systemInformation(QByteArray(16, '\x11'), 0x18) + system)
        << ExpectedUuid;
    QTest::newRow("all 0xFF is no id")
        << withHeader(bios + systemInformation(QByteArray(16, '\xff')) + end) << QString();
    QTest::newRow("all zero is no id")
        << withHeader(bios + systemInformation(QByteArray(16, '\0')) + end) << QString();
    // system.left(16) keeps the 4 header bytes and 12 formatted bytes. The UUID, which starts at
    // structure offset 8, is cut after 8 of its 16 bytes, while the header claims the whole
    // structure.
    QTest::newRow("table cut inside the UUID, length announced whole")
        << withHeader(bios + system.left(16), bios.size() + system.size()) << QString();
    QTest::newRow("announced length ends before the system structure")
        << withHeader(bios + system + end, bios.size()) << QString();
    QTest::newRow("strings without their end")
        << withHeader(bios.left(bios.size() - 2)) << QString();
    // A length byte of 2 is shorter than the structure's own header, so the walk must stop there
    // and never reach the valid system structure after it.
    QTest::newRow("length below 4 ends the walk")
        << withHeader(QByteArray("\x00\x02\x00\x00", 4) + system) << QString();
    QTest::newRow("header only") << withHeader({}, 4096) << QString();
    QTest::newRow("shorter than a header") << QByteArray("\x00\x03", 2) << QString();
}

void TestWinSmbios::rawTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, uuid);
    QCOMPARE(WinSmbios::uuidFromRawTable(table), uuid);
}

void TestWinSmbios::kernelText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("lower case with newline") << "aabbccdd-eeff-abba-abba-cddceffefaaf\n"
                                             << ExpectedUuid;
    QTest::newRow("all F") << "ffffffff-ffff-ffff-ffff-ffffffffffff" << QString();
    QTest::newRow("not a UUID") << "To be filled by O.E.M." << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestWinSmbios::kernelText()
{
    QFETCH(QString, text);
    QFETCH(QString, uuid);
    QCOMPARE(WinSmbios::uuidFromText(text), uuid);
}

void TestWinSmbios::thisMachineGivesWhatItsFilesAllow()
{
    const QString uuid = WinSmbios::readSystemUuid();
    if (uuid.isEmpty())
        QSKIP("Neither the firmware tables nor the product UUID are readable for this user");
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                .match(uuid)
                .hasMatch());
}

QTEST_GUILESS_MAIN(TestWinSmbios)
#include "tst_winsmbios.moc"
