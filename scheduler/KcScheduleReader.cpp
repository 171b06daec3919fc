#include "KcScheduleReader.h"

#include <QDate>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <initializer_list>

namespace Plon {

namespace {

// Weekly rows are stored against this week: Monday 2006-07-10 to Sunday 2006-07-16.
const QDate ReferenceMonday(2006, 7, 10);
constexpr double AllDayStart = -1.0;

// The tests on each row, selected after its columns in this order.
enum RowTest { IsUrl, IsTrigger, CoversMoment, StartsAtMoment, StartsAllDay, IsCounted, TestCount };

bool isDateBound(int dateType)
{
    return dateType == KcDefs::DIT_Date || dateType == KcDefs::DIT_DayOfWeek;
}

// The categories a schedule file uses; rows of any other value take part in no lookup.
bool isScheduleCategory(int dateType)
{
    return isDateBound(dateType) || dateType == KcDefs::DIT_Holiday ||
           dateType == KcDefs::DIT_Default;
}

// Names as SQLite resolves them: its lower() folds ASCII only, like its name lookup.
QSet<QString> scheduleColumns(const QSqlDatabase& database)
{
    QSet<QString> columns;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT lower(name) FROM pragma_table_xinfo('schedule_tbl')"))) {
        while (query.next())
            columns.insert(query.value(0).toString());
    }
    return columns;
}

// A test naming a missing column would fail the whole statement; as NULL it fails only the
// lookups that need that column, and the others still find their rows.
QString rowTests(const QSet<QString>& columns)
{
    const auto test = [&columns](std::initializer_list<QString> needed, const QString& sql) {
        for (const QString& column : needed) {
            if (!columns.contains(column))
                return QStringLiteral("NULL");
        }
        return sql;
    };
    const QString type = QStringLiteral("type");
    const QString start = QStringLiteral("start_time");
    const QString end = QStringLiteral("end_time");
    const QStringList tests = {
        test({type}, QStringLiteral("type = :url_type")),
        test({type}, QStringLiteral("type = :trigger_type")),
        test({start, end},
             QStringLiteral("start_time <= :window_start AND end_time > :window_end")),
        test({start}, QStringLiteral("start_time = :moment_start")),
        test({start}, QStringLiteral("start_time = :all_day_start")),
        test({QStringLiteral("id")}, QStringLiteral("id IS NOT NULL")),
    };
    return tests.join(QStringLiteral(", "));
}

// SQLite's descending order: numbers, then text, then blobs (NULL never covers a moment).
int storageRank(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return 1;
    case QMetaType::QByteArray:
        return 2;
    default:
        return 0;
    }
}

bool endsLater(const QVariant& end, const QVariant& than)
{
    const int rank = storageRank(end);
    if (rank != storageRank(than))
        return rank > storageRank(than);
    if (rank > 0)
        return end.toByteArray() > than.toByteArray();
    if (end.typeId() == QMetaType::LongLong && than.typeId() == QMetaType::LongLong)
        return end.toLongLong() > than.toLongLong();
    return end.toDouble() > than.toDouble();
}

} // namespace

const KcScheduleReader::Matches& KcScheduleReader::Category::matches(int type) const
{
    return type == KcDefs::TIT_Trigger ? trigger : url;
}

bool KcScheduleReader::Category::isFor(const QDate& date, int otherDateType) const
{
    return dateType == otherDateType && dateText == dateTextFor(date, otherDateType);
}

KcScheduleReader::KcScheduleReader(const QSqlDatabase& database, double minutes)
    : m_database(database)
    , m_minutes(minutes)
    , m_statement(QStringLiteral("SELECT *, %1 FROM \"schedule_tbl\" WHERE date_type = :date_type")
                      .arg(rowTests(scheduleColumns(database))))
{}

KcScheduleReader::Category KcScheduleReader::read(const QDate& date, int dateType) const
{
    Category category;
    category.dateType = dateType;
    category.dateText = dateTextFor(date, dateType);
    if (!isScheduleCategory(dateType))
        return category;
    const bool dateBound = isDateBound(dateType);

    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(m_statement + (dateBound ? QStringLiteral(" AND date = :date") : QString())))
        return category;
    query.bindValue(QStringLiteral(":date_type"), dateType);
    if (dateBound)
        query.bindValue(QStringLiteral(":date"), category.dateText);
    query.bindValue(QStringLiteral(":url_type"), int(KcDefs::TIT_Url));
    query.bindValue(QStringLiteral(":trigger_type"), int(KcDefs::TIT_Trigger));
    query.bindValue(QStringLiteral(":window_start"), m_minutes);
    query.bindValue(QStringLiteral(":window_end"), m_minutes);
    query.bindValue(QStringLiteral(":moment_start"), m_minutes);
    query.bindValue(QStringLiteral(":all_day_start"), AllDayStart);
    if (!query.exec())
        return category;

    const int firstTest = query.record().count() - TestCount;
    const int endColumn = query.record().indexOf(QStringLiteral("end_time"));
    const auto passes = [&](RowTest test) { return query.value(firstTest + test).toBool(); };
    const auto takeFirst = [&](QSqlRecord& match, RowTest test) {
        if (match.isEmpty() && passes(test))
            match = query.record();
    };
    Category found = category;
    QVariant latestEnd;
    while (query.next()) {
        found.claimsDay = found.claimsDay || passes(IsCounted);
        if (passes(IsUrl)) {
            // Of rows ending together the first one read wins, as an ORDER BY on SQLite does.
            if (passes(CoversMoment) &&
                (found.url.timed.isEmpty() || endsLater(query.value(endColumn), latestEnd))) {
                found.url.timed = query.record();
                latestEnd = query.value(endColumn);
            }
            takeFirst(found.url.allDay, StartsAllDay);
        }
        if (passes(IsTrigger)) {
            takeFirst(found.trigger.timed, StartsAtMoment);
            takeFirst(found.trigger.allDay, StartsAllDay);
        }
    }
    // A file that fails part way through decides nothing.
    return query.lastError().isValid() ? category : found;
}

QString KcScheduleReader::dateTextFor(const QDate& date, int dateType)
{
    if (dateType == KcDefs::DIT_DayOfWeek)
        return ReferenceMonday.addDays(date.dayOfWeek() - 1).toString(ScheduleDateFormat);
    if (dateType == KcDefs::DIT_Date)
        return date.toString(ScheduleDateFormat);
    return {};
}

} // namespace Plon
