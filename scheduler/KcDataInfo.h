#pragma once

#include "KcExecutableInfo.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

class QDateTime;

namespace Plon {

// Resolves a schedule file for a date and time. Never instantiated: it holds the static
// lookups, callable from any thread, and is the translation context of their messages.
class KcDataInfo : public QObject
{
    Q_OBJECT

public:
    // One resolved schedule entry; a plain value that travels through queued signals.
    struct TimeInfo
    {
        QDate date;
        QTime startTime;
        QTime endTime;
        QString name;
        QString url;
        bool isDefault = false;
        bool isBlank = false;
        int type = KcDefs::TIT_Unknown;
        QList<KcExecutableInfo> executableInfo;
        int dateType = KcDefs::DIT_Unknown;
        int reserved = 0;

        [[nodiscard]] bool operator==(const TimeInfo& other) const;
        // Also what the resolution calls found: a category produced it, by a row or a claim.
        [[nodiscard]] bool isValid() const;
        [[nodiscard]] QString toString(const QString& separator) const;
    };

    struct ErrorInfo
    {
        bool hasError = false;
        QString message;
    };

    KcDataInfo() = delete;

    [[nodiscard]] static QMap<int, TimeInfo>
    timeInfos(const QDateTime& dateTime, const QString& schedulePath, const QLocale& locale,
              bool useHolidayInSchedule, ErrorInfo* error = nullptr);
    // The URL entry of this moment; failures are logged and give an empty entry.
    [[nodiscard]] static TimeInfo currentTimeInfo(const QString& schedulePath,
                                                  const QLocale& locale, bool useHolidayInSchedule);

    [[nodiscard]] static double minutesOfDay(const QTime& time);
    [[nodiscard]] static QString holidaysDatabasePath(const QLocale& locale);
    [[nodiscard]] static QList<KcExecutableInfo> executableInfosFromJson(const QByteArray& bytes);

private:
    [[nodiscard]] static TimeInfo findTimeInfo(const QSqlDatabase& database, const QDate& date,
                                               double minutes, int type, int dateType);
    [[nodiscard]] static TimeInfo queryTimeInfo(const QSqlDatabase& database, const QDate& date,
                                                double minutes, int type, int dateType,
                                                bool allDay);
    [[nodiscard]] static bool isHolidayInSchedule(const QSqlDatabase& database, const QDate& date,
                                                  const QLocale& locale);
    [[nodiscard]] static bool isHolidayInDatabase(const QDate& date, const QLocale& locale);
};

} // namespace Plon

Q_DECLARE_METATYPE(Plon::KcDataInfo::TimeInfo)
