/*
 * Finds the firmware's system UUID: readSystemUuid tries the binary DMI structures first, then the
 * kernel's text file. uuidFromStructures steps through the structures by their length bytes and
 * string sets until the system information one, and formatUuid turns its 16 UUID bytes into text.
 * uuidFromRawTable first strips the 8-byte header and clamps the announced length. All-zero and
 * all-0xFF values count as unset and give empty.
 */
#include "WinSmbios.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace Tvwa {

namespace {

constexpr qsizetype RawHeaderSize = 8;
constexpr quint8 SystemInformationType = 1;
constexpr quint8 SystemInformationMinLength = 0x19;
constexpr qsizetype UuidOffset = 8;
constexpr qsizetype UuidSize = 16;

bool isPlaceholder(QByteArrayView bytes)
{
    const auto all = [&bytes](char value) {
        return std::all_of(bytes.begin(), bytes.end(), [value](char c) { return c == value; });
    };
    return all('\x00') || all('\xff');
}

// SMBIOS 2.6 and later store the first three fields least significant byte first.
QString formatUuid(QByteArrayView bytes)
{
    if (isPlaceholder(bytes))
        return {};
    // Example: bytes 00 11 22 … FF in storage order give 33221100-5544-7766-8899-AABBCCDDEEFF.
    static constexpr int Order[UuidSize] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    QString text;
    for (int i = 0; i < UuidSize; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QStringLiteral("%1").arg(quint8(bytes[Order[i]]), 2, 16, QChar(u'0')).toUpper();
    }
    return text;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString WinSmbios::readSystemUuid()
{
    const QString fromTable =
        uuidFromStructures(readFile(QStringLiteral("/sys/firmware/dmi/tables/DMI")));
    if (!fromTable.isEmpty())
        return fromTable;
    return uuidFromText(
        QString::fromLatin1(readFile(QStringLiteral("/sys/class/dmi/id/product_uuid"))));
}

QString WinSmbios::uuidFromRawTable(QByteArrayView table)
{
    if (table.size() < RawHeaderSize)
        return {};
    // Example: a 100-byte table announcing 200 bytes is parsed over the 92 bytes it has.
    const quint32 announced = qFromLittleEndian<quint32>(table.data() + 4);
    const qsizetype available = table.size() - RawHeaderSize;
    return uuidFromStructures(table.sliced(RawHeaderSize, qMin<qsizetype>(announced, available)));
}

QString WinSmbios::uuidFromStructures(QByteArrayView structures)
{
    const qsizetype end = structures.size();
    qsizetype at = 0;
    while (at + 4 <= end) {
        const quint8 type = quint8(structures[at]);
        const quint8 length = quint8(structures[at + 1]);
        // A length below the 4-byte header of type, length and handle cannot advance the walk, so
        // parsing stops.
        if (length < 4)
            return {};
        if (type == SystemInformationType && length >= SystemInformationMinLength) {
            // A type 1 structure of at least 0x19 bytes holds the UUID at offset 8; its 16 bytes
            // must also lie inside the data.
            if (at + UuidOffset + UuidSize > end)
                return {};
            return formatUuid(structures.sliced(at + UuidOffset, UuidSize));
        }
        // The string set after the formatted area ends with two zero bytes.
        qsizetype strings = at + length;
        while (strings + 1 < end && (structures[strings] != 0 || structures[strings + 1] != 0))
            ++strings;
        // No terminator before the end means the data is cut short.
        if (strings + 1 >= end)
            return {};
        at = strings + 2;
    }
    return {};
}

QString WinSmbios::uuidFromText(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    // Upper-cased first so a valid result has the same form as formatUuid's.
    const QString uuid = text.trimmed().toString().toUpper();
    if (!pattern.match(uuid).hasMatch())
        return {};
    const QByteArray bytes = QByteArray::fromHex(uuid.toLatin1());
    return isPlaceholder(bytes) ? QString() : uuid;
}

} // namespace Tvwa
