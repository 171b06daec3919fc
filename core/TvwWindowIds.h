#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Tvwa {

// Finds ids and names for new sub windows in the settings table.
class TvwWindowIds
{
public:
    TvwWindowIds() = delete;

    // A sub-window id that no row uses, counting up from the largest id in the table. With
    // insert, a row with Enabled 0 reserves it before it is returned. Empty when the
    // database cannot be read or every id is taken.
    [[nodiscard]] static QString allocateWindowId(bool insert);

    // The base name when no enabled row uses it, else the base name followed by a space and
    // the first number that gives a free name. ok tells whether a free name was found.
    [[nodiscard]] static QString uniqueWindowName(QSqlDatabase db, const QString& baseName,
                                                  bool* ok = nullptr);

    // "WID" followed by the number in nine digits.
    [[nodiscard]] static QString windowIdFromNumber(int number);
    // The id of the main window's row, number 1.
    [[nodiscard]] static QString mainWindowId();
    // Whether the id has the form of a sub window's, any letter case of the prefix.
    [[nodiscard]] static bool isSubWindowId(const QString& id);
};

} // namespace Tvwa
