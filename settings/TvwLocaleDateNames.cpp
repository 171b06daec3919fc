/*
 * Derives the date selector's names from a QLocale: the order of year, month and day in the short
 * date format, month names in long and short form, and numbered year and day entries. Each method
 * without a locale argument uses the default QLocale. The numbered lists are new unparented
 * objects that removeAll deletes.
 */
#include "TvwLocaleDateNames.h"

namespace Tvwa {

namespace {

bool isJapanese(const QLocale& locale)
{
    return locale.language() == QLocale::Japanese;
}

// The date part a run of one format letter stands for, or none. Runs of three or more
// "d" name the weekday, not the day of the month.
QString datePartOf(QChar letter, qsizetype run)
{
    // Any run of "y" or "M" counts, so "yy" and "MMMM" still stand for the year and the month.
    if (letter == u'y')
        return QStringLiteral("Y");
    if (letter == u'M')
        return QStringLiteral("M");
    if (letter == u'd' && run <= 2)
        return QStringLiteral("D");
    return {};
}

QStringList monthNames(const QLocale& locale, QLocale::FormatType format)
{
    QStringList names;
    // Months are numbered 1 to 12 for QLocale::monthName.
    for (int month = 1; month <= 12; ++month)
        names.append(locale.monthName(month, format));
    return names;
}

QList<TvwNameWithValue*> numberedNames(int first, int last, const QString& suffix)
{
    QList<TvwNameWithValue*> names;
    // Gives an empty list when first is greater than last.
    for (int number = first; number <= last; ++number)
        names.append(new TvwNameWithValue(QString::number(number) + suffix, number));
    return names;
}

} // namespace

TvwLocaleDateNames::TvwLocaleDateNames(QObject* parent)
    : QObject(parent)
{
    // Registered so these types and their lists can pass through QVariant and QML method calls.
    qRegisterMetaType<TvwNameWithValue>();
    qRegisterMetaType<TvwNameWithValue*>();
    qRegisterMetaType<QList<TvwNameWithValue*>>();
}

QStringList TvwLocaleDateNames::datePartsOrder() const
{
    return datePartsOrder(QLocale());
}

// Separators differ between locales ("/", ".", "-", " ", none), so the fields are found by
// their letters; text in quotes is literal and skipped.
QStringList TvwLocaleDateNames::datePartsOrder(const QLocale& locale) const
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QStringList order;
    bool quoted = false;
    // Walks runs of one letter: "dd.MM.yyyy" yields the runs dd, ., MM, ., yyyy and so the order
    // D, M, Y.
    for (qsizetype i = 0; i < format.size();) {
        const QChar letter = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == letter)
            ++run;
        if (letter == u'\'')
            quoted = (run % 2 == 1) ? !quoted : quoted;
        else if (!quoted) {
            const QString part = datePartOf(letter, run);
            // A part that appears twice in the format is listed once, at its first place.
            if (!part.isEmpty() && !order.contains(part))
                order.append(part);
        }
        i += run;
    }
    return order;
}

QStringList TvwLocaleDateNames::monthFullNames() const
{
    return monthFullNames(QLocale());
}

QStringList TvwLocaleDateNames::monthFullNames(const QLocale& locale) const
{
    return monthNames(locale, QLocale::LongFormat);
}

QStringList TvwLocaleDateNames::monthShortNames() const
{
    return monthShortNames(QLocale());
}

QStringList TvwLocaleDateNames::monthShortNames(const QLocale& locale) const
{
    return monthNames(locale, QLocale::ShortFormat);
}

QList<TvwNameWithValue*> TvwLocaleDateNames::yearFullNames(const QDate& fromDate,
                                                           const QDate& toDate) const
{
    return yearFullNames(fromDate, toDate, QLocale());
}

QList<TvwNameWithValue*> TvwLocaleDateNames::yearFullNames(const QDate& fromDate,
                                                           const QDate& toDate,
                                                           const QLocale& locale) const
{
    // The year of an invalid date reads as 0, which would list two thousand years.
    if (!fromDate.isValid() || !toDate.isValid())
        return {};
    // In a Japanese locale a year suffix is appended; 2020 to 2022 gives three entries valued
    // 2020, 2021 and 2022.
    return numberedNames(fromDate.year(), toDate.year(),
                         isJapanese(locale) ? QStringLiteral("年") : QString());
}

QList<TvwNameWithValue*> TvwLocaleDateNames::dayOfMonthFullNames(const QDate& date) const
{
    return dayOfMonthFullNames(date, QLocale());
}

QList<TvwNameWithValue*> TvwLocaleDateNames::dayOfMonthFullNames(const QDate& date,
                                                                 const QLocale& locale) const
{
    // February 2024 gives 29 entries; an invalid date has 0 days, so its list is empty.
    return numberedNames(1, date.daysInMonth(),
                         isJapanese(locale) ? QStringLiteral("日") : QString());
}

void TvwLocaleDateNames::removeAll(const QList<TvwNameWithValue*>& list) const
{
    // Every entry is deleted, so the caller must not use the list's pointers afterwards.
    qDeleteAll(list);
}

} // namespace Tvwa
