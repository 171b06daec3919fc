#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariantMap>

namespace Tvwa {

// What a schedule file resolves to at one moment, as the schedule viewer reads it: a heading,
// then either "error" or the entry maps "url" and (at a trigger's minute) "trigger". The error and
// the entry maps are rich text, with the schedule file's own texts escaped; the heading is plain.
class TvwScheduleViewInfo
{
public:
    TvwScheduleViewInfo() = delete;

    [[nodiscard]] static QVariantMap at(const QDateTime& dateTime, const QString& schedulePath,
                                        bool holidayInSchedule, const QLocale& locale);
    [[nodiscard]] static QString heading(const QDateTime& dateTime, const QLocale& locale);
};

} // namespace Tvwa
