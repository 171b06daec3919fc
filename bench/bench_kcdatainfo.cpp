// Median time of resolving one date and time against a schedule file of 10,000 rows.
#include "BenchTiming.h"
#include "KcDataInfo.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The recursive query counts i from 0 to RowCount - 1; rows 0 to 8999 are dated rows, and 9000 to
// 9999 are the other kinds.
constexpr int RowCount = 10000;
// An odd count gives a single middle run: the median is run index 250 of 501.
constexpr int Runs = 501;

// Date rows over about three years, nine a day, then weekly, holiday, default and trigger rows.
bool writeSchedule(const QString& path)
{
    bool ok = false;
    {
        // A named connection leaves the default connection alone; db and query live in the inner
        // block so they are gone before removeDatabase, which warns about a connection still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench");
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // Each step runs only if the ones before succeeded. Trace for i = 9: date 2023-01-02 (9 /
        // 9 = 1 day), date_type 1, start 0.0, end 120.0, and as i % 10 = 9 it is type 2 with an
        // executableInfo extra; i = 9950 gives date 2006-07-10 + 3 days and date_type 32.
        ok = db.open() &&
             query.exec("CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "date TEXT, date_type INTEGER, name TEXT, url TEXT, start_time REAL, "
                        "end_time REAL, type INTEGER, extra TEXT)") &&
             query.exec("CREATE TABLE holidays_tbl (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "date TEXT, territory_code TEXT)") &&
             query.exec(
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) "
                                "INSERT INTO schedule_tbl (date, date_type, name, url, start_time, "
                                "end_time, type, extra) SELECT "
                                "CASE WHEN i < 9000 THEN date('2023-01-01', '+' || (i / 9) || "
                                "' days') ELSE date('2006-07-10', '+' || (i % 7) || ' days') END, "
                                "CASE WHEN i < 9000 THEN 1 WHEN i < 9700 THEN 8 WHEN i < 9900 "
                                "THEN 16 ELSE 32 END, 'row ' || i, '/content/' || i, "
                                "(i % 9) * 150.0, (i % 9) * 150.0 + 120.0, "
                                "CASE WHEN i % 10 = 9 THEN 2 ELSE 1 END, "
                                "CASE WHEN i % 10 = 9 THEN '{\"executableInfo\": [{\"type\": 127, "
                                "\"path\": \"/bin/true\"}]}' ELSE '' END FROM n")
                     .arg(RowCount - 1)) &&
             query.exec("INSERT INTO holidays_tbl (date, territory_code) VALUES "
                        "('2024-05-03', 'JP'), ('2024-05-06', 'JP')");
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase("bench");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder and the schedule file inside it are removed when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.tvscd");
    if (!writeSchedule(path))
        return 1;

    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    // The dated rows cover 1,000 days from 2023-01-01, so this moment falls among them, near the
    // JP holidays written above.
    const QDateTime moment(QDate(2024, 5, 15), QTime(12, 0));
    bool resolved = true;
    // resolved short-circuits: after one empty result later runs skip timeInfos, and main returns
    // 1 without printing figures.
    const BenchTimings timings = timeRuns(Runs, [&] {
        resolved = resolved && !Plon::KcDataInfo::timeInfos(moment, path, locale, true).isEmpty();
    });
    if (!resolved)
        return 1;
    std::printf("timeInfos over %d rows: median %.3f ms (min %.3f, max %.3f, %d runs)\n", RowCount,
                timings.median, timings.min, timings.max, Runs);
    return 0;
}
