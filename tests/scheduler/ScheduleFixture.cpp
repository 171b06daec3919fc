/*
 * Writes the SQLite files the scheduler tests read. The Row helpers fill a schedule row for one
 * kind of entry, and programsJson builds a compact JSON list of programs. writeSchedule and
 * writeHolidayDatabase create and fill tables at the path through withDatabase, which opens a
 * connection for that call only and warns with the database error on failure.
 */
#include "ScheduleFixture.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtDebug>

#include <functional>

namespace ScheduleFixture {

namespace {

bool withDatabase(const QString& path, const std::function<bool(QSqlDatabase&)>& work)
{
    // A fresh UUID as the connection name keeps each call clear of any other named connection.
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open() && work(db);
        if (!ok)
            qWarning() << "fixture" << path << db.lastError().text();
        // The database is closed and goes out of scope before removeDatabase, so the connection is
        // no longer in use when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    qWarning() << query.lastQuery() << query.lastError().text();
    return false;
}

} // namespace

QString weekdayDate(int dayOfWeek)
{
    // dayOfWeek 1 gives the fixed base date and 7 the date six days later, as ISO text.
    return QDate(2006, 7, 10).addDays(dayOfWeek - 1).toString(Qt::ISODate);
}

Row urlRow(int dateType, const QString& date, const QString& url, double start, double end)
{
    // The URL doubles as the name, type is 1, and extra stays empty.
    return {date, dateType, url, url, start, end, 1, {}};
}

Row allDayRow(int dateType, const QString& date, const QString& url)
{
    // Both times -1: the editor marks the all-day row so, and no time window takes it.
    return {date, dateType, url, url, -1, -1, 1, {}};
}

Row triggerRow(int dateType, const QString& date, const QString& name, double start,
               const QString& extra)
{
    // A trigger row has type 2, no URL, and the same start and end time.
    return {date, dateType, name, {}, start, start, 2, extra};
}

QString programsJson(const QStringList& paths)
{
    QJsonArray programs;
    for (const QString& path : paths)
        programs.append(QJsonObject{{"type", 127}, {"name", path}, {"path", path}});
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"executableInfo", programs}}).toJson(QJsonDocument::Compact));
}

bool writeSchedule(const QString& path, const Rows& rows, const Holidays& holidays)
{
    return withDatabase(path, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // CREATE TABLE has no IF NOT EXISTS, so the call fails on a file that already has these
        // tables.
        if (!query.exec(QStringLiteral(
                "CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT, "
                "date_type INTEGER, name TEXT, url TEXT, start_time REAL, end_time REAL, "
                "type INTEGER, extra TEXT)")) ||
            !query.exec(QStringLiteral("CREATE TABLE holidays_tbl (id INTEGER PRIMARY KEY "
                                       "AUTOINCREMENT, date TEXT, territory_code TEXT)")))
            return false;
        // All schedule and holiday rows go in one transaction, committed only after every insert
        // succeeds.
        db.transaction();
        query.prepare(QStringLiteral(
            "INSERT INTO schedule_tbl (date, date_type, name, url, start_time, end_time, type, "
            "extra) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Row& row : rows) {
            query.addBindValue(row.date);
            query.addBindValue(row.dateType);
            query.addBindValue(row.name);
            query.addBindValue(row.url);
            query.addBindValue(row.startTime);
            query.addBindValue(row.endTime);
            query.addBindValue(row.type);
            query.addBindValue(row.extra);
            if (!run(query))
                return false;
        }
        query.prepare(
            QStringLiteral("INSERT INTO holidays_tbl (date, territory_code) VALUES (?, ?)"));
        for (const auto& [date, territory] : holidays) {
            query.addBindValue(date);
            query.addBindValue(territory);
            if (!run(query))
                return false;
        }
        return db.commit();
    });
}

bool writeHolidayDatabase(const QString& path, const QList<HolidayTable>& tables)
{
    return withDatabase(path, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("CREATE TABLE tables_tbl (table_name TEXT, language_code "
                                       "TEXT, default_language BOOLEAN)")))
            return false;
        for (const HolidayTable& table : tables) {
            // Prepared inside the loop because the same query object also runs the CREATE TABLE
            // and the per-table inserts below.
            query.prepare(QStringLiteral("INSERT INTO tables_tbl VALUES (?, ?, ?)"));
            query.addBindValue(table.name);
            query.addBindValue(table.languageCode);
            query.addBindValue(table.isDefault ? 1 : 0);
            if (!run(query))
                return false;
            // Quotes the name as an SQL identifier with inner double quotes doubled, so ja"x
            // becomes "ja""x".
            QString quoted = table.name;
            quoted.replace(u'"', QStringLiteral("\"\""));
            quoted = u'"' + quoted + u'"';
            if (!query.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY "
                                           "AUTOINCREMENT, date TEXT)")
                                .arg(quoted)))
                return false;
            // Prepared once per table and bound once per date, so an empty dates list leaves that
            // table empty.
            query.prepare(QStringLiteral("INSERT INTO %1 (date) VALUES (?)").arg(quoted));
            for (const QString& date : table.dates) {
                query.addBindValue(date);
                if (!run(query))
                    return false;
            }
        }
        return true;
    });
}

} // namespace ScheduleFixture
