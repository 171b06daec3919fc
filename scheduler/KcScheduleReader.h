#pragma once

#include "KcDefs.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

class QDate;

namespace Plon {

// Reads the rows of one day category of a schedule file in a single pass over the table
// (the file has no index and is not ours to add one to) and keeps what the lookups of one
// moment can take from them. SQLite still evaluates every test, so its comparison rules hold.
class KcScheduleReader
{
public:
    // The rows that the lookups of one entry type can take; empty records when none.
    struct Matches
    {
        // URL rows: the row around the moment that ends last. Trigger rows: the first row
        // that starts at the moment.
        QSqlRecord timed;
        QSqlRecord allDay;
    };

    struct Category
    {
        int dateType = KcDefs::DIT_Unknown;
        QString dateText;
        Matches url;
        Matches trigger;
        // The category holds a row of either type on that day.
        bool claimsDay = false;

        [[nodiscard]] const Matches& matches(int type) const;
        [[nodiscard]] bool isFor(const QDate& date, int dateType) const;
    };

    KcScheduleReader(const QSqlDatabase& database, double minutes);

    [[nodiscard]] Category read(const QDate& date, int dateType) const;

private:
    [[nodiscard]] static QString dateTextFor(const QDate& date, int dateType);

    QSqlDatabase m_database;
    double m_minutes = 0;
    QString m_statement;
};

} // namespace Plon
