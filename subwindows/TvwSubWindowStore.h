#pragma once

#include "TvwSubWindowItem.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace Tvwa {

// The sub-window rows of the settings table, as the window manager and its monitor read and
// write them. Every operation opens the connection it is given when needed, closes it again
// only if it opened it, and logs a failing statement with its input.
class TvwSubWindowStore
{
public:
    // Results of a name check.
    enum NameCheck {
        NameAccepted = 0,
        NameEmpty = 1,
        NameInUse = 2,
        NameNotWritten = 3,
        // The database could not be opened, read or written: the name was neither checked
        // nor stored.
        NameCheckFailed = 4,
    };

    TvwSubWindowStore() = delete;

    // The enabled sub-window rows in the order the database returns them; nothing when the
    // database cannot be read.
    [[nodiscard]] static std::optional<QList<TvwSubWindowItem>> enabledSubWindows(QSqlDatabase db);

    // Ids of the sub-window rows marked for auto start, whether enabled or not.
    [[nodiscard]] static std::optional<QStringList> autoStartIds(QSqlDatabase db);

    // Writes the columns into the row of the id, with the current time as UpdateTime unless
    // the values carry one. False when the statement fails or no row has the id.
    [[nodiscard]] static bool saveColumns(QSqlDatabase db, const QString& id, QVariantMap values);

    // Sets one key of the row's Windows section, keeping the others; UpdateTime stays. True
    // without writing when the stored value is equal already.
    [[nodiscard]] static bool saveWindowsValue(QSqlDatabase db, const QString& id,
                                               const QString& key, const QVariant& value);

    // The row's Windows section, typed as windowsValues gives it; nothing when the row is
    // missing or cannot be read.
    [[nodiscard]] static std::optional<QVariantMap> windowsOf(QSqlDatabase db, const QString& id);

    [[nodiscard]] static bool deleteRow(QSqlDatabase db, const QString& id);

    // Checks that no other enabled row has the name and, with save, stores it in the row of
    // id within one transaction.
    [[nodiscard]] static NameCheck checkName(QSqlDatabase db, const QString& name,
                                             const QString& id, bool save);

    // The row's Windows section with its values typed as the section writer expects them.
    [[nodiscard]] static QVariantMap windowsValues(const QByteArray& json);
};

} // namespace Tvwa
