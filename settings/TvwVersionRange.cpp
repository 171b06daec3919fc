/*
 * Decides whether a dotted version lies between a minimum and a maximum, both inclusive. All three
 * are padded to the same number of numeric parts before comparing, so "2" and "2.0.0" count as
 * equal.
 */
#include "TvwVersionRange.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace Tvwa {

namespace {

QList<int> parts(const QString& version, qsizetype count)
{
    QList<int> numbers;
    const QStringList texts = version.split(QLatin1Char('.'));
    for (const QString& text : texts)
        numbers.append(text.toInt());
    // Pads with zeros, or cuts off, to count parts; e.g. "1.2" with count 3 gives 1, 2, 0.
    numbers.resize(count, 0);
    return numbers;
}

// Negative when a is smaller, positive when larger, 0 when equal.
int compare(const QList<int>& a, const QList<int>& b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return a.at(i) < b.at(i) ? -1 : 1;
    }
    return 0;
}

} // namespace

bool TvwVersionRange::contains(const QString& current, const QString& minimum,
                               const QString& maximum)
{
    // One more part than the most dots in any of the three; "1.2" and "1.2.3" give count 3.
    const qsizetype count =
        std::max({current.count(QLatin1Char('.')), minimum.count(QLatin1Char('.')),
                  maximum.count(QLatin1Char('.'))}) +
        1;
    const QList<int> currentParts = parts(current, count);
    const int againstMinimum = compare(currentParts, parts(minimum, count));
    // Below the minimum is outside and equal is inside, without looking at the maximum.
    if (againstMinimum <= 0)
        return againstMinimum == 0;
    return compare(currentParts, parts(maximum, count)) <= 0;
}

} // namespace Tvwa
