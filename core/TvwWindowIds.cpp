#include "TvwWindowIds.h"

#include "TvwConfigTable.h"
#include "TvwConnectionScope.h"
#include "TvwDatabase.h"

#include <QSqlQuery>

#include <limits>
#include <optional>

namespace Tvwa {

namespace {

const QString IdPrefix = QStringLiteral("WID");
constexpr int FirstSubWindowNumber = 11;
constexpr int LastWindowNumber = 999999999;
constexpr int NumberDigits = 9;

// The number after the prefix of the largest id, 0 when the table is empty or the tail is
// not a number; nothing when the query fails.
std::optional<int> largestIdNumber(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(%1) FROM %2")
                        .arg(AppConfigColumn::Id, AppConfigColumn::Table)) ||
        !query.next()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const int number = query.value(0).toString().mid(IdPrefix.size()).toInt(&isNumber, 10);
    return isNumber ? number : 0;
}

int nextNumber(int number)
{
    return number + 1 > LastWindowNumber ? FirstSubWindowNumber : number + 1;
}

// The count of rows matching the bound value; nothing when the query fails.
std::optional<int> countRows(QSqlQuery& query, const QString& value)
{
    query.bindValue(0, value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    const int rows = query.value(0).toInt();
    // A finished read holds no lock, so another connection's insert can go ahead while
    // this one prepares its own.
    query.finish();
    return rows;
}

} // namespace

QString TvwWindowIds::windowIdFromNumber(int number)
{
    return IdPrefix + QStringLiteral("%1").arg(number, NumberDigits, 10, QLatin1Char('0'));
}

bool TvwWindowIds::isSubWindowId(const QString& id)
{
    if (!id.startsWith(IdPrefix, Qt::CaseInsensitive) ||
        id.size() != IdPrefix.size() + NumberDigits) {
        return false;
    }
    bool ok = false;
    const int number = id.mid(IdPrefix.size()).toInt(&ok, 10);
    return ok && number >= FirstSubWindowNumber && number <= LastWindowNumber;
}

QString TvwWindowIds::mainWindowId()
{
    static const QString id = windowIdFromNumber(1);
    return id;
}

QString TvwWindowIds::allocateWindowId(bool insert)
{
    QSqlDatabase db = TvwDatabase::database();
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return {};

    const std::optional<int> largest = largestIdNumber(db);
    if (!largest)
        return {};

    QSqlQuery count(db);
    QSqlQuery reserve(db);
    // OR IGNORE lets a process that took the id between the count and the insert make this
    // attempt fail quietly instead of handing the same id out twice.
    if (!count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:%2")
                           .arg(AppConfigColumn::Table, AppConfigColumn::Id)) ||
        (insert && !reserve.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES "
                                                   "(:%2, :%3)")
                                        .arg(AppConfigColumn::Table, AppConfigColumn::Id,
                                             AppConfigColumn::Enabled)))) {
        return {};
    }

    int number =
        *largest >= 10 && *largest <= LastWindowNumber - 1 ? *largest + 1 : FirstSubWindowNumber;
    for (int attempt = 0; attempt < LastWindowNumber; ++attempt, number = nextNumber(number)) {
        const QString candidate = windowIdFromNumber(number);
        const std::optional<int> rows = countRows(count, candidate);
        if (!rows)
            return {};
        if (*rows > 0)
            continue;
        if (!insert)
            return candidate;

        reserve.bindValue(0, candidate);
        reserve.bindValue(1, 0);
        if (!reserve.exec())
            return {};
        if (reserve.numRowsAffected() == 1)
            return candidate;
    }
    return {};
}

QString TvwWindowIds::uniqueWindowName(QSqlDatabase db, const QString& baseName, bool* ok)
{
    if (ok)
        *ok = false;
    const TvwConnectionScope scope(db);
    if (!scope.isOpen())
        return baseName;

    QSqlQuery count(db);
    if (!count.prepare(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:%2 AND %3=1")
                .arg(AppConfigColumn::Table, AppConfigColumn::Name, AppConfigColumn::Enabled))) {
        return baseName;
    }

    // Nothing when the query fails: a name that could not be checked is never free.
    const auto isFree = [&count](const QString& name) -> std::optional<bool> {
        const std::optional<int> rows = countRows(count, name);
        if (!rows)
            return std::nullopt;
        return *rows < 1;
    };
    const auto found = [ok](const QString& name) {
        if (ok)
            *ok = true;
        return name;
    };

    std::optional<bool> free = isFree(baseName);
    if (free.value_or(false))
        return found(baseName);
    for (int number = 1; free && number < std::numeric_limits<int>::max(); ++number) {
        const QString candidate = QStringLiteral("%1 %2").arg(baseName).arg(number);
        free = isFree(candidate);
        if (free.value_or(false))
            return found(candidate);
    }
    return baseName;
}

} // namespace Tvwa
