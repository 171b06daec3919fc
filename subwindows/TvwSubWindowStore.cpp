/*
 * Reads and writes sub window rows of the config table through Qt SQL. Each public function first
 * opens a TvwConnectionScope and gives up when it is not open. Statements are prepared with named
 * placeholders built by binding, and prepare, execute and logFailure log a failure before the
 * caller returns nothing or false. itemFromRecord and windowsValues turn a row and its JSON
 * windows column into a TvwSubWindowItem, while saveWindowsValue and checkName wrap their reads
 * and writes in a transaction.
 */
#include "TvwSubWindowStore.h"

#include "TvwConfigRecord.h"
#include "TvwConfigTable.h"
#include "TvwConnectionScope.h"
#include "TvwLog.h"
#include "TvwPinnedWindowInfo.h"
#include "TvwWindowsSection.h"

#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Tvwa {

namespace {

QString binding(const QString& column)
{
    // For a column named name this gives "name=:name", usable both in SET and in WHERE; the
    // placeholder is bound later under ':' plus the column.
    return QStringLiteral("%1=:%1").arg(column);
}

void logFailure(const QString& operation, const QString& id, const QString& error)
{
    TvwLog::warning(QStringLiteral("Sub windows: %1 of %2 failed: %3").arg(operation, id, error));
}

bool execute(QSqlQuery& query, const QString& operation, const QString& id)
{
    if (query.exec())
        return true;
    logFailure(operation, id, query.lastError().text());
    return false;
}

bool prepare(QSqlQuery& query, const QString& statement, const QString& operation,
             const QString& id)
{
    if (query.prepare(statement))
        return true;
    logFailure(operation, id, query.lastError().text());
    return false;
}

TvwSubWindowItem itemFromRecord(const QSqlRecord& record)
{
    TvwSubWindowItem item;
    // Built through the setters, so change signals fire on this fresh item, to which nothing is
    // connected yet.
    item.setId(record.value(AppConfigColumn::Id).toString());
    item.setName(record.value(AppConfigColumn::Name).toString());
    bool ok = false;
    // A value that is not a number, or is 0 or negative, leaves auto start off; "2" turns it on.
    const int autoStart = record.value(AppConfigColumn::AutoStart).toInt(&ok);
    item.setAutoStart(ok && autoStart > 0);
    const QVariantMap windows =
        TvwSubWindowStore::windowsValues(record.value(AppConfigColumn::Windows).toByteArray());
    item.setWindowRect(windows.value(TvwWindowsSection::Rect).toRect());
    item.setWindowState(windows.value(TvwWindowsSection::State).toInt());
    item.setWindowPinning(windows.value(TvwWindowsSection::WindowPinning).toBool());
    // A time that does not parse as ISO with milliseconds gives an invalid QDateTime.
    item.setLastUpdated(QDateTime::fromString(record.value(AppConfigColumn::UpdateTime).toString(),
                                              Qt::ISODateWithMs));
    // Returned by value through the item's copy constructor, which gives the copy no parent.
    return item;
}

} // namespace

std::optional<QVariantMap> TvwSubWindowStore::windowsOf(QSqlDatabase db, const QString& id)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    if (!prepare(query,
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                     .arg(AppConfigColumn::Windows, AppConfigColumn::Table,
                          binding(AppConfigColumn::Id)),
                 QStringLiteral("reading the window values"), id)) {
        return std::nullopt;
    }
    query.bindValue(u':' + AppConfigColumn::Id, id);
    // No matching row also gives nothing, so callers cannot tell a missing row from a failed
    // query.
    if (!execute(query, QStringLiteral("reading the window values"), id) || !query.next())
        return std::nullopt;
    return windowsValues(query.value(0).toByteArray());
}

namespace {

// Number of enabled rows other than id with the name; nothing when the query fails.
std::optional<int> otherNameUsers(QSqlDatabase db, const QString& name, const QString& id)
{
    QSqlQuery query(db);
    // The id is excluded so that the row's own current name never counts against it; only enabled
    // rows are counted.
    if (!prepare(query,
                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3!=:%3 AND %4=1")
                     .arg(AppConfigColumn::Table, binding(AppConfigColumn::Name),
                          AppConfigColumn::Id, AppConfigColumn::Enabled),
                 QStringLiteral("checking the name"), id)) {
        return std::nullopt;
    }
    query.bindValue(u':' + AppConfigColumn::Name, name);
    query.bindValue(u':' + AppConfigColumn::Id, id);
    if (!execute(query, QStringLiteral("checking the name"), id) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

// Rows changed by writing the name; nothing when the statement fails.
std::optional<int> writeName(QSqlDatabase db, const QString& name, const QString& id)
{
    QSqlQuery query(db);
    if (!prepare(query,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(AppConfigColumn::Table, binding(AppConfigColumn::Name),
                          binding(AppConfigColumn::Id)),
                 QStringLiteral("writing the name"), id)) {
        return std::nullopt;
    }
    query.bindValue(u':' + AppConfigColumn::Name, TvwConfigTable::boundValue(name));
    query.bindValue(u':' + AppConfigColumn::Id, id);
    if (!execute(query, QStringLiteral("writing the name"), id))
        return std::nullopt;
    // Zero rows means no row has the id; checkName reports that as NameNotWritten.
    return query.numRowsAffected();
}

bool runStatement(QSqlDatabase db, const QString& statement, const QString& id)
{
    QSqlQuery query(db);
    // Runs the statement unprepared; here it carries only checkName's fixed BEGIN, ROLLBACK and
    // COMMIT texts.
    if (query.exec(statement))
        return true;
    TvwLog::warning(QStringLiteral("Sub windows: \"%1\" for %2 failed: %3")
                        .arg(statement, id, query.lastError().text()));
    return false;
}

} // namespace

std::optional<QList<TvwSubWindowItem>> TvwSubWindowStore::enabledSubWindows(QSqlDatabase db)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    if (!prepare(
            query,
            QStringLiteral("SELECT * FROM %1 WHERE %2=1 AND %3=1")
                .arg(AppConfigColumn::Table, AppConfigColumn::ConfigType, AppConfigColumn::Enabled),
            QStringLiteral("reading the sub windows"), QStringLiteral("all rows")) ||
        !execute(query, QStringLiteral("reading the sub windows"), QStringLiteral("all rows"))) {
        return std::nullopt;
    }
    QList<TvwSubWindowItem> items;
    while (query.next()) {
        TvwSubWindowItem item = itemFromRecord(query.record());
        // Rows whose id reads empty are dropped, so every returned item has an id.
        if (!item.id().isEmpty())
            items.append(item);
    }
    return items;
}

std::optional<QStringList> TvwSubWindowStore::autoStartIds(QSqlDatabase db)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    if (!prepare(query,
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3=1 AND %4=1")
                     .arg(AppConfigColumn::Id, AppConfigColumn::Table, AppConfigColumn::AutoStart,
                          AppConfigColumn::ConfigType),
                 QStringLiteral("reading the auto-start rows"), QStringLiteral("all rows")) ||
        !execute(query, QStringLiteral("reading the auto-start rows"),
                 QStringLiteral("all rows"))) {
        return std::nullopt;
    }
    QStringList ids;
    // An empty list, unlike nothing, means the query ran and found no row.
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

bool TvwSubWindowStore::saveColumns(QSqlDatabase db, const QString& id, QVariantMap values)
{
    if (id.isEmpty())
        return false;
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return false;
    // Callers may pass their own time; otherwise the current time text is stamped, so each save
    // updates it.
    if (!values.value(AppConfigColumn::UpdateTime).isValid())
        values.insert(AppConfigColumn::UpdateTime, TvwConfigRecord::currentTimeText());

    QStringList assignments;
    // Each key of values is used as a column name: with keys A and B the SET list reads "A=:A,
    // B=:B", and each placeholder is bound below from the same map.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        assignments.append(binding(it.key()));
    QSqlQuery query(db);
    if (!prepare(query,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(AppConfigColumn::Table, assignments.join(QStringLiteral(", ")),
                          binding(AppConfigColumn::Id)),
                 QStringLiteral("saving columns"), id)) {
        return false;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(u':' + it.key(), TvwConfigTable::boundValue(it.value()));
    query.bindValue(u':' + AppConfigColumn::Id, id);
    // Also false when the statement ran but no row has the id.
    return execute(query, QStringLiteral("saving columns"), id) && query.numRowsAffected() > 0;
}

bool TvwSubWindowStore::saveWindowsValue(QSqlDatabase db, const QString& id, const QString& key,
                                         const QVariant& value)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return false;
    // The sub window writes its own row while it runs: a save of it between the read and the
    // write would be written over.
    QString error;
    // The read, the comparison and the write all run in the one lambda handed to
    // inImmediateTransaction, so they belong to a single transaction.
    const bool saved = TvwConfigTable::inImmediateTransaction(
        db,
        [&] {
            std::optional<QVariantMap> windows = windowsOf(db, id);
            // A missing row or a failed read returns false from the lambda, which becomes the
            // function's result.
            if (!windows)
                return false;
            // A missing key reads as the type's empty value: a null rectangle, 0 or false.
            if (windows->value(key, QVariant(value.metaType())) == value)
                return true;
            windows->insert(key, value);

            QSqlQuery query(db);
            if (!prepare(query,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(AppConfigColumn::Table, binding(AppConfigColumn::Windows),
                                  binding(AppConfigColumn::Id)),
                         QStringLiteral("saving the window values"), id)) {
                return false;
            }
            // The whole map is written back as JSON, so keys other than key keep their values.
            query.bindValue(u':' + AppConfigColumn::Windows, TvwWindowsSection::toJson(*windows));
            query.bindValue(u':' + AppConfigColumn::Id, id);
            return execute(query, QStringLiteral("saving the window values"), id) &&
                   query.numRowsAffected() > 0;
        },
        &error);
    // Only an error text reported by inImmediateTransaction is logged here; query failures inside
    // the lambda were already logged.
    if (!error.isEmpty())
        logFailure(QStringLiteral("saving the window values"), id, error);
    return saved;
}

bool TvwSubWindowStore::deleteRow(QSqlDatabase db, const QString& id)
{
    if (id.isEmpty())
        return false;
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return false;
    QSqlQuery query(db);
    if (!prepare(query,
                 QStringLiteral("DELETE FROM %1 WHERE %2")
                     .arg(AppConfigColumn::Table, binding(AppConfigColumn::Id)),
                 QStringLiteral("deleting the row"), id)) {
        return false;
    }
    query.bindValue(u':' + AppConfigColumn::Id, id);
    // Also false when no row had the id, so a second delete of the same id reports false.
    return execute(query, QStringLiteral("deleting the row"), id) && query.numRowsAffected() > 0;
}

TvwSubWindowStore::NameCheck TvwSubWindowStore::checkName(QSqlDatabase db, const QString& name,
                                                          const QString& id, bool save)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return NameCheckFailed;
    if (save && !runStatement(db, QStringLiteral("BEGIN TRANSACTION validateName"), id))
        return NameCheckFailed;
    // Every path that does not commit ends the transaction here, so the connection never
    // stays inside it holding a lock.
    const auto rollback = [&db, &id, save](NameCheck result) {
        if (save)
            runStatement(db, QStringLiteral("ROLLBACK TRANSACTION validateName"), id);
        return result;
    };

    const std::optional<int> users = otherNameUsers(db, name, id);
    if (!users)
        return rollback(NameCheckFailed);
    if (*users > 0)
        return rollback(NameInUse);
    // A check without save ends here: no transaction was opened, so none has to be ended.
    if (!save)
        return NameAccepted;

    const std::optional<int> written = writeName(db, name, id);
    if (!written)
        return rollback(NameCheckFailed);
    // A failed commit still goes through rollback so that the transaction does not stay open.
    if (!runStatement(db, QStringLiteral("COMMIT TRANSACTION validateName"), id))
        return rollback(NameCheckFailed);
    // When the commit succeeded but no row has the id, NameNotWritten tells the caller.
    return *written > 0 ? NameAccepted : NameNotWritten;
}

QVariantMap TvwSubWindowStore::windowsValues(const QByteArray& json)
{
    QVariantMap values = TvwWindowsSection::fromJson(json);
    // Converts each stored JSON value to the type the item setters expect; rectangles keep
    // whatever fromJson produced.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key() == TvwWindowsSection::Rect)
            continue;
        const QJsonValue stored = it.value().value<QJsonValue>();
        // A stored state 2 becomes the int 2. Under any key other than rect, state and pinned
        // window, a JSON value that is not a boolean, such as 1 or "true", becomes false.
        if (it.key() == TvwWindowsSection::State)
            it.value() = stored.toInt();
        else if (it.key() == TvwWindowsSection::PinnedWindow)
            it.value() = QVariant::fromValue(TvwPinnedWindowInfo(stored));
        else
            it.value() = stored.toBool();
    }
    return values;
}

} // namespace Tvwa
