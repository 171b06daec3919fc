#pragma once

#include "TvwNameWithValue.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>

namespace Tvwa {

// Year, month and day names in the order and language of a locale, for the date selector.
// The name lists it returns belong to the caller, who hands them back to removeAll.
class TvwLocaleDateNames : public QObject
{
    Q_OBJECT

public:
    explicit TvwLocaleDateNames(QObject* parent = nullptr);

    // "Y", "M" and "D" in the order the locale's short date format writes them.
    Q_INVOKABLE [[nodiscard]] QStringList datePartsOrder() const;
    Q_INVOKABLE [[nodiscard]] QStringList datePartsOrder(const QLocale& locale) const;
    Q_INVOKABLE [[nodiscard]] QStringList monthFullNames() const;
    Q_INVOKABLE [[nodiscard]] QStringList monthFullNames(const QLocale& locale) const;
    Q_INVOKABLE [[nodiscard]] QStringList monthShortNames() const;
    Q_INVOKABLE [[nodiscard]] QStringList monthShortNames(const QLocale& locale) const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    yearFullNames(const QDate& fromDate, const QDate& toDate) const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    yearFullNames(const QDate& fromDate, const QDate& toDate, const QLocale& locale) const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    dayOfMonthFullNames(const QDate& date) const;
    Q_INVOKABLE [[nodiscard]] QList<Tvwa::TvwNameWithValue*>
    dayOfMonthFullNames(const QDate& date, const QLocale& locale) const;
    Q_INVOKABLE void removeAll(const QList<Tvwa::TvwNameWithValue*>& list) const;
};

} // namespace Tvwa
