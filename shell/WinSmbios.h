#pragma once

#include <QByteArrayView>
#include <QString>

namespace Tvwa {

// The firmware's system UUID as "8-4-4-4-12" upper-case hexadecimal, or empty.
// The parsers never read past the bytes they are given, whatever lengths the
// data announces.
class WinSmbios
{
public:
    WinSmbios() = delete;

    // From /sys/firmware/dmi/tables/DMI, else /sys/class/dmi/id/product_uuid;
    // both are readable only by root.
    [[nodiscard]] static QString readSystemUuid();

    // A raw table as firmware interfaces hand it over: an 8-byte header whose
    // last four bytes announce the structure data's length, then the structures.
    [[nodiscard]] static QString uuidFromRawTable(QByteArrayView table);
    // The structures alone, as the DMI file holds them.
    [[nodiscard]] static QString uuidFromStructures(QByteArrayView structures);
    // The kernel's text form of the UUID.
    [[nodiscard]] static QString uuidFromText(QStringView text);
};

} // namespace Tvwa
