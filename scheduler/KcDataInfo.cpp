/*
 * Finds the schedule entry that applies at a moment. It opens the schedule file read-only through
 * KcConnection and reads categories with KcScheduleReader. It tries the dated category, then a
 * holiday, then the day of week, then the default, until a URL entry is valid. The trigger is then
 * taken from the category that supplied that URL. Holidays come either from the schedule file's
 * own table or from a per-territory holidays database. Rows become TimeInfo values, with times
 * stored as minutes since midnight turned into QTime.
 */
#include "KcDataInfo.h"

#include "KcConnection.h"
#include "KcDescription.h"
#include "TvwCom.h"
#include "TvwLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace Plon {

namespace {

constexpr double EndOfDayMinutes = 1440.0;

QTime timeFromMinutes(double minutes)
{
    // QTime has no 24:00, so 1440 minutes or more become the last millisecond of the day.
    if (minutes >= EndOfDayMinutes)
        return QTime(23, 59, 59, 999);
    // A negative time gives an invalid QTime.
    if (minutes < 0)
        return {};
    // For example, 90.5 minutes give 5,430,000 ms, which is 01:30:30.
    return QTime::fromMSecsSinceStartOfDay(int(minutes * 60 * 1000));
}

// A time the file does not hold as a number (NULL, text) is no time rather than midnight.
QTime timeFromColumn(const QVariant& value)
{
    bool isNumber = false;
    const double minutes = value.toDouble(&isNumber);
    return isNumber && !value.isNull() ? timeFromMinutes(minutes) : QTime();
}

int intOrZero(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

// A statement that fails (missing table or column, damaged file) finds nothing by design.
bool countIsPositive(QSqlQuery& query)
{
    // A failed statement, a result with no row, and a count of zero all give false.
    return query.exec() && query.next() && intOrZero(query.value(0)) > 0;
}

QString territoryCode(const QLocale& locale)
{
    // Without a territory the code is empty, so the holidays file path becomes
    // "holidays/holidays_.db".
    if (locale.territory() == QLocale::AnyTerritory)
        return {};
    return QLocale::territoryToCode(locale.territory());
}

QString quotedIdentifier(QString name)
{
    // Inner quotes are doubled: tbl"x becomes "tbl""x". This lets a table name read from the file
    // be placed into SQL text.
    return u'"' + name.replace(u'"', QLatin1String("\"\"")) + u'"';
}

void setError(KcDataInfo::ErrorInfo* error, const QString& message)
{
    // A null target or an empty message leaves the error untouched; hasError is only ever set
    // here, never cleared.
    if (!error || message.isEmpty())
        return;
    error->hasError = true;
    error->message = message;
}

} // namespace

bool KcDataInfo::TimeInfo::operator==(const TimeInfo& other) const
{
    return date == other.date && startTime == other.startTime && endTime == other.endTime &&
           name == other.name && url == other.url && isDefault == other.isDefault &&
           isBlank == other.isBlank && type == other.type && dateType == other.dateType &&
           reserved == other.reserved && executableInfo == other.executableInfo;
}

bool KcDataInfo::TimeInfo::isValid() const
{
    // A blank entry is valid without a known type, as long as its date type is known.
    return dateType != KcDefs::DIT_Unknown && (type != KcDefs::TIT_Unknown || isBlank);
}

QString KcDataInfo::TimeInfo::toString(const QString& separator) const
{
    QStringList items = {
        QStringLiteral("Schedule Type: %1").arg(enumeratorName<KcDefs::DateInfoTypes>(dateType)),
        QStringLiteral("Type: %1").arg(enumeratorName<KcDefs::TimeInfoTypes>(type)),
    };
    // A dated entry shows its full date; a day-of-week entry shows only the weekday name of its
    // date.
    if (dateType == KcDefs::DIT_Date)
        items << QStringLiteral("Date: %1").arg(date.toString(ScheduleDateFormat));
    else if (dateType == KcDefs::DIT_DayOfWeek)
        items << QStringLiteral("DayOfWeek: %1").arg(QLocale::c().dayName(date.dayOfWeek()));
    const QString timeFormat = QStringLiteral("HH:mm:ss");
    QStringList programs;
    for (const KcExecutableInfo& program : executableInfo)
        programs << program.toString(QStringLiteral(", "));
    items << QStringLiteral("Time: %1 - %2")
                 .arg(startTime.toString(timeFormat), endTime.toString(timeFormat))
          << QStringLiteral("isDefault: %1").arg(boolText(isDefault))
          << QStringLiteral("name: %1").arg(name) << QStringLiteral("url: %1").arg(url)
          << QStringLiteral("isValid: %1").arg(boolText(isValid()))
          << QStringLiteral("isBlank: %1").arg(boolText(isBlank))
          << QStringLiteral("executableInfo: [%1]").arg(programs.join(separator));
    return items.join(separator);
}

QMap<int, KcDataInfo::TimeInfo> KcDataInfo::timeInfos(const QDateTime& dateTime,
                                                      const QString& schedulePath,
                                                      const QLocale& locale,
                                                      bool useHolidayInSchedule, ErrorInfo* error)
{
    if (!dateTime.isValid()) {
        setError(error, tr("The specified date and time is invalid."));
        return {};
    }
    if (schedulePath.isEmpty()) {
        setError(error, tr("The specified data path is empty."));
        return {};
    }
    // Checked here so that a missing file gets its own message rather than SQLite's refusal.
    if (!QFileInfo::exists(schedulePath)) {
        setError(error, tr("The specified data path does not exist. (%1)").arg(schedulePath));
        return {};
    }
    KcConnection connection(schedulePath);
    QString openError;
    if (!connection.open(&openError)) {
        setError(error, tr("Unable to open the file. %1").arg(openError));
        return {};
    }
    const QSqlDatabase& database = connection.database();
    // The reader gets the time of day as minutes, for example 13:45:30 as 825.5.
    const KcScheduleReader reader(database, minutesOfDay(dateTime.time()));
    const QDate date = dateTime.date();

    // The dated category comes first and wins whenever it yields a valid URL entry.
    KcScheduleReader::Category category = reader.read(date, KcDefs::DIT_Date);
    TimeInfo url = findTimeInfo(category, date, KcDefs::TIT_Url);
    // Each lookup replaces category as well as url, so category is always the last one read.
    const auto lookUp = [&](int dateType) {
        category = reader.read(date, dateType);
        url = findTimeInfo(category, date, KcDefs::TIT_Url);
    };
    // Holidays are consulted only when the date has no valid URL entry, and only count when the
    // chosen source lists the day.
    if (!url.isValid()) {
        const bool holiday = useHolidayInSchedule ? isHolidayInSchedule(database, date, locale)
                                                  : isHolidayInDatabase(date, locale);
        if (holiday)
            lookUp(KcDefs::DIT_Holiday);
    }
    // The order gives the precedence date, holiday, day of week, default; the loop stops at the
    // first valid URL entry, including one from the holiday step.
    for (const int dateType : {KcDefs::DIT_DayOfWeek, KcDefs::DIT_Default}) {
        if (url.isValid())
            break;
        lookUp(dateType);
    }

    QMap<int, TimeInfo> entries;
    // The URL entry is always inserted, even when no category gave a valid one.
    entries.insert(KcDefs::TIT_Url, url);
    // Triggers only come from the category that decided the day.
    if (!category.isFor(url.date, url.dateType))
        category = reader.read(url.date, url.dateType);
    const TimeInfo trigger = findTimeInfo(category, url.date, KcDefs::TIT_Trigger);
    // A blank trigger is left out, so callers find no TIT_Trigger key.
    if (!trigger.isBlank)
        entries.insert(KcDefs::TIT_Trigger, trigger);
    return entries;
}

KcDataInfo::TimeInfo KcDataInfo::currentTimeInfo(const QString& schedulePath, const QLocale& locale,
                                                 bool useHolidayInSchedule)
{
    ErrorInfo error;
    const QMap<int, TimeInfo> entries =
        timeInfos(QDateTime::currentDateTime(), schedulePath, locale, useHolidayInSchedule, &error);
    // A failure is logged and answered with a default TimeInfo.
    if (error.hasError) {
        Tvwa::TvwLog::warning(error.message);
        return {};
    }
    return entries.value(KcDefs::TIT_Url);
}

double KcDataInfo::minutesOfDay(const QTime& time)
{
    // The last instant of the day counts as its end, so that no item ending at 1440 covers it.
    if (time == QTime(23, 59, 59, 999))
        return EndOfDayMinutes;
    // Seconds become a fraction of a minute and milliseconds are dropped, for example 00:01:30
    // gives 1.5.
    return time.hour() * 60 + time.minute() + time.second() / 60.0;
}

QString KcDataInfo::holidaysDatabasePath(const QLocale& locale)
{
    // For example, a Japanese locale gives holidays/holidays_JP.db under the application data
    // path.
    return QDir(Tvwa::TvwCom::appDataPath())
        .filePath(QStringLiteral("holidays/holidays_%1.db").arg(territoryCode(locale)));
}

QList<KcExecutableInfo> KcDataInfo::executableInfosFromJson(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Bad JSON gives an empty list. A missing executableInfo key reads as an empty array, and
    // elements that are not objects are skipped.
    if (parseError.error != QJsonParseError::NoError)
        return {};
    const QJsonValue programs = document.object().value(QLatin1String("executableInfo"));
    QList<KcExecutableInfo> result;
    for (const QJsonValue& program : programs.toArray()) {
        if (program.isObject())
            result << KcExecutableInfo::fromJson(program.toObject());
    }
    return result;
}

KcDataInfo::TimeInfo KcDataInfo::findTimeInfo(const KcScheduleReader::Category& category,
                                              const QDate& date, int type)
{
    // A timed match is preferred, and the all-day match is the fallback.
    const TimeInfo timed = queryTimeInfo(category, date, type, false);
    if (timed.isValid())
        return timed;
    return queryTimeInfo(category, date, type, true);
}

KcDataInfo::TimeInfo KcDataInfo::queryTimeInfo(const KcScheduleReader::Category& category,
                                               const QDate& date, int type, bool allDay)
{
    TimeInfo entry;
    const KcScheduleReader::Matches& matches = category.matches(type);
    // An empty record leaves the entry at its defaults, which is invalid unless the category
    // claims the day.
    const QSqlRecord& row = allDay ? matches.allDay : matches.timed;
    if (!row.isEmpty()) {
        entry.startTime = timeFromColumn(row.value(QStringLiteral("start_time")));
        entry.endTime = timeFromColumn(row.value(QStringLiteral("end_time")));
        entry.name = row.value(QStringLiteral("name")).toString();
        entry.url = row.value(QStringLiteral("url")).toString();
        entry.date =
            QDate::fromString(row.value(QStringLiteral("date")).toString(), ScheduleDateFormat);
        entry.dateType = intOrZero(row.value(QStringLiteral("date_type")));
        entry.type = intOrZero(row.value(QStringLiteral("type")));
        // isDefault marks the entry as coming from the all-day match.
        entry.isDefault = allDay;
        // The extra column is read only for triggers.
        if (type == KcDefs::TIT_Trigger) {
            entry.executableInfo =
                executableInfosFromJson(row.value(QStringLiteral("extra")).toByteArray());
        }
    }
    // Any row of the category on that day claims the whole day, found or not.
    if (allDay && category.claimsDay) {
        // The blank marking overrides the row's date and type. Because a blank entry with a known
        // date type is valid, a claimed day stops timeInfos from falling through to later
        // categories.
        entry.dateType = category.dateType;
        entry.isBlank = true;
        entry.date = date;
    }
    return entry;
}

bool KcDataInfo::isHolidayInSchedule(const QSqlDatabase& database, const QDate& date,
                                     const QLocale& locale)
{
    QSqlQuery query(database);
    // If the statement cannot be prepared, for example because the file has no holidays_tbl, the
    // day is not a holiday.
    if (!query.prepare(QStringLiteral("SELECT count(id) FROM \"holidays_tbl\" WHERE date = :date "
                                      "AND territory_code = :territory_code")))
        return false;
    query.bindValue(QStringLiteral(":date"), date.toString(ScheduleDateFormat));
    query.bindValue(QStringLiteral(":territory_code"), territoryCode(locale));
    return countIsPositive(query);
}

bool KcDataInfo::isHolidayInDatabase(const QDate& date, const QLocale& locale)
{
    // Opened read-only; a missing or unreadable holidays file means no holiday.
    KcConnection connection(holidaysDatabasePath(locale));
    if (!connection.open())
        return false;
    const QSqlDatabase& database = connection.database();

    QString tableName;
    QSqlQuery byLanguage(database);
    // The table for the locale's language is tried first, then the row marked as the default
    // language.
    if (byLanguage.prepare(QStringLiteral(
            "SELECT table_name FROM \"tables_tbl\" WHERE language_code=:language_code"))) {
        byLanguage.bindValue(QStringLiteral(":language_code"),
                             QLocale::languageToCode(locale.language()));
        if (byLanguage.exec() && byLanguage.next())
            tableName = byLanguage.value(0).toString();
    }
    if (tableName.isEmpty()) {
        QSqlQuery byDefault(database);
        if (byDefault.exec(QStringLiteral(
                "SELECT table_name FROM \"tables_tbl\" WHERE default_language=true")) &&
            byDefault.next())
            tableName = byDefault.value(0).toString();
    }
    if (tableName.isEmpty())
        return false;

    QSqlQuery count(database);
    // A table name cannot be bound as a parameter, so it is quoted into the text instead.
    if (!count.prepare(QStringLiteral("SELECT count(id) FROM %1 WHERE date = :date")
                           .arg(quotedIdentifier(tableName))))
        return false;
    count.bindValue(QStringLiteral(":date"), date.toString(ScheduleDateFormat));
    return countIsPositive(count);
}

} // namespace Plon
