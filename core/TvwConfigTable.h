#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace Tvwa {

// Names of the settings table and its columns, spelt as stored files and the process
// monitor expect them.
namespace AppConfigColumn {
inline const QString Table = QStringLiteral("AppConfig_TBL");
inline const QString Id = QStringLiteral("Id");
inline const QString Enabled = QStringLiteral("Enabled");
inline const QString ConfigType = QStringLiteral("ConfigType");
inline const QString Name = QStringLiteral("Name");
inline const QString Version = QStringLiteral("Version");
inline const QString UpdateTime = QStringLiteral("UpdateTime");
inline const QString AutoStart = QStringLiteral("AutoStart");
inline const QString ReferMainSettings = QStringLiteral("ReferMainSettings");
inline const QString Windows = QStringLiteral("Windows");
inline const QString Basic = QStringLiteral("Basic");
inline const QString Content = QStringLiteral("Content");
inline const QString Transition = QStringLiteral("Transition");
inline const QString MotionEffect = QStringLiteral("MotionEffect");
inline const QString Others = QStringLiteral("Others");

// Every column in table order.
[[nodiscard]] const QStringList& all();
// The columns that hold a JSON section.
[[nodiscard]] const QStringList& sections();
} // namespace AppConfigColumn

// Rows of the settings table as records: maps from column name to value. Each operation
// opens the connection it is given when needed and closes it again only if it opened it.
class TvwConfigTable
{
public:
    TvwConfigTable() = delete;

    // Creates on the calling thread's connection whichever of the table and its index is
    // missing, both in one transaction.
    [[nodiscard]] static bool createTables(QString* message = nullptr);

    // The row of the id, or an empty record.
    [[nodiscard]] static QVariantMap selectRecord(QSqlDatabase db, const QString& id,
                                                  QString* message = nullptr,
                                                  bool* found = nullptr);

    [[nodiscard]] static bool insertRecord(const QVariantMap& record, QSqlDatabase db,
                                           QString* message = nullptr);

    // Writes the record's columns into the existing row of its id; false when no row has the
    // id, so a save that reached nothing is never taken for done.
    [[nodiscard]] static bool updateRow(const QVariantMap& record, QSqlDatabase db,
                                        QString* message = nullptr);

    // Whether a row with the id exists; false with a message when the query fails.
    [[nodiscard]] static bool rowExists(const QString& id, QSqlDatabase db, bool* exists,
                                        QString* message = nullptr);

    // Runs work in one IMMEDIATE transaction, so that no other process writes between what it
    // reads and what it writes. Commits when work succeeds; error receives the driver's text
    // when the transaction could not be begun or committed.
    [[nodiscard]] static bool inImmediateTransaction(QSqlDatabase db,
                                                     const std::function<bool()>& work,
                                                     QString* error = nullptr);

    // A record value as bound to a statement: bools as 1 or 0, empty text as NULL.
    [[nodiscard]] static QVariant boundValue(const QVariant& value);
};

} // namespace Tvwa
