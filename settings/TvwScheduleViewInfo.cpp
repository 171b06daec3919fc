/*
 * Builds the map a schedule view shows for one moment. KcDataInfo::timeInfos reads the schedule
 * file, at turns its URL and trigger entries into maps of translated labels and formatted values,
 * and heading adds the date and time line. Labels are translated in the same "Plon::KcDataInfo"
 * context that QT_TRANSLATE_NOOP marks them in, and texts taken from the schedule are
 * HTML-escaped.
 */
#include "TvwScheduleViewInfo.h"

#include "KcDataInfo.h"
#include "KcDefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QVariantList>

namespace Tvwa {

using Plon::KcDataInfo;
using Plon::KcDefs;

namespace {

const QString HeadingKey = QStringLiteral("dateTimeString");
const char* const TextContext = "Plon::KcDataInfo";

QString text(const char* sourceText)
{
    return QCoreApplication::translate(TextContext, sourceText);
}

QString viewTypeText(int dateType)
{
    switch (dateType) {
    case KcDefs::DIT_Date:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Specify Date"));
    case KcDefs::DIT_DayOfWeek:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Weekly"));
    case KcDefs::DIT_Holiday:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Holiday"));
    case KcDefs::DIT_Default:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Default"));
    case KcDefs::DIT_UserDefined:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "User Defined"));
    default:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Unknown"));
    }
}

QString scheduleTypeText(const KcDataInfo::TimeInfo& info)
{
    // An all-day default entry gets its own label whatever its type.
    if (info.isDefault)
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "All Day Schedule"));
    switch (info.type) {
    case KcDefs::TIT_Url:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Time Schedule"));
    case KcDefs::TIT_Trigger:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Trigger"));
    default:
        return text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Not Scheduled"));
    }
}

// The viewer renders every text as rich text, so the schedule's own texts are escaped to show
// as typed, while the placeholder keeps its markup.
QString orNone(const QString& value)
{
    return value.isEmpty() ? text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "<i>- None -</i>"))
                           : value.toHtmlEscaped();
}

QVariantMap escapedTexts(QVariantMap map)
{
    for (QVariant& value : map) {
        if (value.typeId() == QMetaType::QString)
            value = value.toString().toHtmlEscaped();
    }
    return map;
}

QVariantMap entryMap(const KcDataInfo::TimeInfo& info, const QLocale& locale)
{
    QVariantMap map;
    // Only URL and trigger entries carry a time and a name.
    const bool timed = info.type == KcDefs::TIT_Url || info.type == KcDefs::TIT_Trigger;
    map.insert(QStringLiteral("viewType"), viewTypeText(info.dateType));
    map.insert(QStringLiteral("scheduleType"), scheduleTypeText(info));
    // The hint appears only for entries that are neither all-day nor timed; every other entry gets
    // an empty string.
    map.insert(
        QStringLiteral("scheduleTypeToolTip"),
        !info.isDefault && !timed
            ? text(QT_TRANSLATE_NOOP("Plon::KcDataInfo", "Display depends on viewer settings"))
            : QString());
    if (info.dateType == KcDefs::DIT_Date)
        map.insert(QStringLiteral("date"), locale.toString(info.date, QLocale::LongFormat));
    if (info.dateType == KcDefs::DIT_DayOfWeek) {
        map.insert(QStringLiteral("dayOfWeek"),
                   locale.standaloneDayName(info.date.dayOfWeek(), QLocale::LongFormat));
    }
    if (!info.isDefault && timed) {
        // "H:mm" drops the hour's leading zero: a URL entry from 9:05 to 17:30 reads "9:05 -
        // 17:30", and a trigger at 9:05 reads "9:05".
        const QString start = info.startTime.toString(QStringLiteral("H:mm"));
        map.insert(QStringLiteral("timeRangeText"),
                   info.type == KcDefs::TIT_Url
                       ? QStringLiteral("%1 - %2").arg(
                             start, info.endTime.toString(QStringLiteral("H:mm")))
                       : start);
        map.insert(QStringLiteral("name"), orNone(info.name));
    }
    if (info.type == KcDefs::TIT_Url)
        map.insert(QStringLiteral("url"), orNone(QDir::toNativeSeparators(info.url)));
    if (info.type == KcDefs::TIT_Trigger && !info.executableInfo.isEmpty()) {
        QVariantList programs;
        // Only string values of each program's map are escaped; numbers and other types pass
        // unchanged.
        for (const auto& program : info.executableInfo)
            programs.append(escapedTexts(program.toVariantMap()));
        map.insert(QStringLiteral("executableInfo"), programs);
    }
    // The key is present only when isValid holds; otherwise it is absent, not false.
    if (info.isValid())
        map.insert(QStringLiteral("isValid"), true);
    return map;
}

} // namespace

QVariantMap TvwScheduleViewInfo::at(const QDateTime& dateTime, const QString& schedulePath,
                                    bool holidayInSchedule, const QLocale& locale)
{
    KcDataInfo::ErrorInfo error;
    const QMap<int, KcDataInfo::TimeInfo> entries =
        KcDataInfo::timeInfos(dateTime, schedulePath, locale, holidayInSchedule, &error);
    QVariantMap result;
    // On an error only the escaped message and the heading are returned, never entry maps.
    if (error.hasError) {
        result.insert(QStringLiteral("error"), error.message.toHtmlEscaped());
    } else {
        // Each key is present only when the schedule has an entry of that type.
        if (entries.contains(KcDefs::TIT_Url))
            result.insert(QStringLiteral("url"), entryMap(entries.value(KcDefs::TIT_Url), locale));
        if (entries.contains(KcDefs::TIT_Trigger)) {
            result.insert(QStringLiteral("trigger"),
                          entryMap(entries.value(KcDefs::TIT_Trigger), locale));
        }
    }
    // The heading is added in every case, error or not.
    result.insert(HeadingKey, heading(dateTime, locale));
    return result;
}

QString TvwScheduleViewInfo::heading(const QDateTime& dateTime, const QLocale& locale)
{
    // Japanese locales, recognised by a name starting with "ja_", get an hour-and-minute format
    // with unit characters; others get two-digit "hh:mm", so 9:05 reads "09:05".
    const QString timeFormat = locale.name().startsWith(QLatin1String("ja_"))
                                   ? QStringLiteral("H時mm分")
                                   : QStringLiteral("hh:mm");
    return QStringLiteral("%1 - %2").arg(locale.toString(dateTime.date(), QLocale::LongFormat),
                                         locale.toString(dateTime.time(), timeFormat));
}

} // namespace Tvwa
