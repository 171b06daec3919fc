/*
 * Stores settings rows of one SQLite table as maps from column name to value, building each
 * INSERT, UPDATE and SELECT from the record's own keys, with one named placeholder per column.
 * Every operation declares a TvwConnectionScope before its queries, so the queries are destroyed
 * before the scope closes a connection it opened itself. Values pass through boundValue before
 * binding, so bools are stored as 1 or 0 and empty text as NULL. createTables runs the schema
 * scripts inside inImmediateTransaction, which other writers can also use to group their reads and
 * writes. Failures come back as false or an empty record, with an optional message set through
 * setConfigMessage.
 */
#include "TvwConfigTable.h"

#include "TvwConfigMessage.h"
#include "TvwConnectionScope.h"
#include "TvwDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace Tvwa {

const QStringList& AppConfigColumn::all()
{
    // selectRecord reads each of these names from the SELECT * row, so every name listed here must
    // exist as a column of the table.
    static const QStringList columns = {Id,         Enabled,    ConfigType,        Name,    Version,
                                        UpdateTime, AutoStart,  ReferMainSettings, Windows, Basic,
                                        Content,    Transition, MotionEffect,      Others};
    return columns;
}

const QStringList& AppConfigColumn::sections()
{
    static const QStringList columns = {Windows, Basic, Content, Transition, MotionEffect, Others};
    return columns;
}

namespace {

// createTables looks this name up in sqlite_master, so it must match the index that the second
// script creates.
const QString IndexName = QStringLiteral("AppConfig_IDX");
// Run in this order, because the index script needs the table that the first script creates.
const QStringList SchemaScripts = {QStringLiteral(":/SQL/CreateTableAppConfig.sql"),
                                   QStringLiteral(":/SQL/CreateIndexAppConfig.sql")};

QString placeholder(const QString& column)
{
    // Turns "Id" into ":Id". Column names go into the SQL unquoted, so record keys must be plain
    // column names.
    return u':' + column;
}

// "column=:column", as used both in SET lists and in the row condition.
QString binding(const QString& column)
{
    return column + u'=' + placeholder(column);
}

// Binds every key of the record to its ":key" placeholder after boundValue. On false the query
// keeps lastError for the caller.
bool executeWithRecord(QSqlQuery& query, const QString& statement, const QVariantMap& record)
{
    if (!query.prepare(statement))
        return false;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        query.bindValue(placeholder(it.key()), TvwConfigTable::boundValue(it.value()));
    return query.exec();
}

// The scripts are run as single statements, so line breaks and tabs only separate words.
bool readScript(const QString& path, QString* statement)
{
    QFile file(path);
    // On failure the caller's string stays empty, because createTables has already appended it.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *statement = QString::fromUtf8(file.readAll());
    // For example, "CREATE TABLE\n\tX" becomes "CREATE TABLE  X".
    for (const QChar separator : {u'\t', u'\r', u'\n'})
        statement->replace(separator, u' ');
    return true;
}

} // namespace

bool TvwConfigTable::createTables(QString* message)
{
    QSqlDatabase db = TvwDatabase::database();
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForTablesFailed);
        return false;
    }

    QSqlQuery query(db);
    // Reading sqlite_master first means that a database which already has both the table and the
    // index returns true without reading the scripts or taking a write lock.
    if (!query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')"))) {
        setConfigMessage(message, ConfigMessage::TableListFailed);
        return false;
    }
    // Each name that sqlite_master lists is struck off. Only an empty list means there is nothing
    // to create; otherwise both scripts run.
    QStringList missing = {AppConfigColumn::Table, IndexName};
    while (query.next())
        missing.removeOne(query.value(0).toString());
    if (missing.isEmpty())
        return true;

    QStringList statements;
    for (const QString& path : SchemaScripts) {
        // emplace_back appends an empty string that readScript fills, so statements keeps the
        // order of the scripts.
        if (!readScript(path, &statements.emplace_back())) {
            setConfigMessage(message, ConfigMessage::ScriptUnreadable);
            return false;
        }
    }
    // All or nothing, so that a start killed half way never leaves the table without its
    // index; each script creates only what is missing. IMMEDIATE makes a second process that
    // starts at the same moment wait instead of failing.
    const bool created = inImmediateTransaction(db, [&] {
        // all_of stops at the first failing statement, and the false result makes the transaction
        // roll back without running the rest.
        return std::all_of(statements.cbegin(), statements.cend(),
                           [&](const QString& statement) { return query.exec(statement); });
    });
    if (!created)
        setConfigMessage(message, ConfigMessage::CreateTableFailed);
    return created;
}

QVariantMap TvwConfigTable::selectRecord(QSqlDatabase db, const QString& id, QString* message,
                                         bool* found)
{
    // Cleared first, so that found is false after every early return.
    if (found)
        *found = false;
    if (id.isEmpty()) {
        setConfigMessage(message, ConfigMessage::IdEmpty);
        return {};
    }
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForSelectFailed);
        return {};
    }

    QVariantMap record;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2")
                      .arg(AppConfigColumn::Table, binding(AppConfigColumn::Id)));
    query.bindValue(placeholder(AppConfigColumn::Id), id);
    // Only the first row is used. A failed exec and a missing row both leave the record empty and
    // are reported as RecordNotFound.
    if (query.exec() && query.next()) {
        for (const QString& column : AppConfigColumn::all())
            record.insert(column, query.value(column));
    }

    if (record.isEmpty()) {
        setConfigMessage(message, ConfigMessage::RecordNotFound, id);
    } else if (found) {
        *found = true;
    }
    return record;
}

bool TvwConfigTable::insertRecord(const QVariantMap& record, QSqlDatabase db, QString* message)
{
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForWriteFailed);
        return false;
    }

    // QVariantMap keys come out sorted, and each placeholder is built from the same key. {Id,
    // Name} gives "INSERT INTO AppConfig_TBL (Id,Name) VALUES (:Id,:Name)". Columns absent from
    // the record take the table's defaults.
    const QStringList columns = record.keys();
    QStringList placeholders;
    for (const QString& column : columns)
        placeholders.append(placeholder(column));
    QSqlQuery query(db);
    const bool done = executeWithRecord(
        query,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(AppConfigColumn::Table, columns.join(u','), placeholders.join(u',')),
        record);
    if (!done) {
        setConfigMessage(message, ConfigMessage::InsertFailed);
    }
    return done;
}

bool TvwConfigTable::updateRow(const QVariantMap& record, QSqlDatabase db, QString* message)
{
    const QString id = record.value(AppConfigColumn::Id).toString();
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForWriteFailed);
        return false;
    }

    QStringList assignments;
    // The id only selects the row and is never rewritten. {Id:"a", Name:"b"} gives "UPDATE
    // AppConfig_TBL SET Name=:Name WHERE Id=:Id".
    for (const QString& column : record.keys()) {
        if (column != AppConfigColumn::Id)
            assignments.append(binding(column));
    }
    QSqlQuery query(db);
    const QString statement =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(AppConfigColumn::Table, assignments.join(u','), binding(AppConfigColumn::Id));
    if (!executeWithRecord(query, statement, record)) {
        setConfigMessage(message, ConfigMessage::StatementFailed, query.lastError().text());
        return false;
    }
    // A statement that succeeds but matches no id changes zero rows. This check turns that into a
    // failure.
    if (query.numRowsAffected() < 1) {
        setConfigMessage(message, ConfigMessage::RecordNotFound, id);
        return false;
    }
    return true;
}

bool TvwConfigTable::rowExists(const QString& id, QSqlDatabase db, bool* exists, QString* message)
{
    *exists = false;
    const TvwConnectionScope scope(db);
    if (!scope.isOpen()) {
        setConfigMessage(message, ConfigMessage::OpenForWriteFailed);
        return false;
    }

    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(*) AS size FROM %1 WHERE %2")
                      .arg(AppConfigColumn::Table, binding(AppConfigColumn::Id)));
    query.bindValue(placeholder(AppConfigColumn::Id), id);
    if (!query.exec() || !query.next()) {
        setConfigMessage(message, ConfigMessage::StatementFailed, query.lastError().text());
        return false;
    }
    *exists = query.value(QStringLiteral("size")).toInt() >= 1;
    return true;
}

bool TvwConfigTable::inImmediateTransaction(QSqlDatabase db, const std::function<bool()>& work,
                                            QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    // A failed work() rolls back but leaves error untouched; the work reports its own failure.
    if (!work()) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (query.exec(QStringLiteral("COMMIT")))
        return true;
    if (error)
        *error = query.lastError().text();
    // Rolled back after a failed COMMIT so that the connection is not left inside an open
    // transaction.
    query.exec(QStringLiteral("ROLLBACK"));
    return false;
}

QVariant TvwConfigTable::boundValue(const QVariant& value)
{
    // For example, true binds as 1 and "" binds as a null QString, which the driver writes as
    // NULL. Every other value passes through unchanged.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return value;
}

} // namespace Tvwa
