#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

// Schedule files and holiday databases as the schedule editor writes them, with the
// declared column types that decide how SQLite compares the stored values.
namespace ScheduleFixture {

struct Row
{
    QString date;
    int dateType = 0;
    QString name;
    QString url;
    double startTime = 0;
    double endTime = 0;
    int type = 0;
    QString extra;
};
using Rows = QList<Row>;

enum DateType { Date = 1, DayOfWeek = 8, Holiday = 16, Default = 32 };

// Weekly rows carry the date of their weekday in the week of 2006-07-10 (a Monday).
[[nodiscard]] QString weekdayDate(int dayOfWeek);

[[nodiscard]] Row urlRow(int dateType, const QString& date, const QString& url, double start,
                         double end);
[[nodiscard]] Row allDayRow(int dateType, const QString& date, const QString& url);
[[nodiscard]] Row triggerRow(int dateType, const QString& date, const QString& name, double start,
                             const QString& extra = {});

// One program per path, as the editor stores it in a trigger row.
[[nodiscard]] QString programsJson(const QStringList& paths);

// Holidays of the schedule file: (date, territory code).
using Holidays = QList<QPair<QString, QString>>;

[[nodiscard]] bool writeSchedule(const QString& path, const Rows& rows,
                                 const Holidays& holidays = {});

struct HolidayTable
{
    QString name;
    QString languageCode;
    bool isDefault = false;
    QStringList dates;
};

[[nodiscard]] bool writeHolidayDatabase(const QString& path, const QList<HolidayTable>& tables);

} // namespace ScheduleFixture

Q_DECLARE_METATYPE(ScheduleFixture::Rows)
