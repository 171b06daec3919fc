/*
 * Reads one stored JSON settings section. The whole text is parsed once into a hash whose keys are
 * case-folded, and every lookup folds its key the same way, so "duration" and "Duration" name one
 * entry. Numeric reads go through numberValue, which warns on a value of the wrong type. integer
 * then also clamps to a range, with a warning. Text reads are bounded by TvwStoredText using the
 * field name "section.key".
 */
#include "TvwJsonSection.h"

#include "TvwLog.h"
#include "TvwStoredText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>

namespace Tvwa {

namespace {

QString numberText(double number)
{
    // Gives the shortest text that reads back as the same double, so 0.1 is written "0.1" in a
    // warning rather than with trailing noise digits.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

TvwJsonSection::TvwJsonSection(const QByteArray& json, const QString& name)
    : m_name(name)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Bad JSON or a top-level array leaves m_valid false and the hash empty, so every lookup
    // yields Undefined and every numeric read falls back silently.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    m_valid = true;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_values.insert(it.key().toCaseFolded(), it.value());
}

bool TvwJsonSection::contains(const QString& key) const
{
    return m_values.contains(key.toCaseFolded());
}

QJsonValue TvwJsonSection::value(const QString& key) const
{
    return m_values.value(key.toCaseFolded(), QJsonValue(QJsonValue::Undefined));
}

int TvwJsonSection::integer(const QString& key, int fallback, int minimum, int maximum) const
{
    // The fallback is turned into text only for the warning's wording.
    const std::optional<double> number = numberValue(key, QString::number(fallback));
    if (!number)
        return fallback;
    // The range test uses the unrounded value: with maximum 10, 10.4 passes and rounds to 10,
    // while 10.6 fails and gives 10 with a warning.
    if (*number >= minimum && *number <= maximum)
        return int(std::round(*number));
    const int nearest = *number < minimum ? minimum : maximum;
    TvwLog::startupWarning(QStringLiteral("Settings: %1 %2 is beyond its range; %3 is used.")
                               .arg(fieldName(key), numberText(*number))
                               .arg(nearest));
    return nearest;
}

double TvwJsonSection::number(const QString& key, double fallback) const
{
    return numberValue(key, numberText(fallback)).value_or(fallback);
}

QString TvwJsonSection::text(const QString& key, qsizetype maxLength) const
{
    // A value that is not a string gives an empty QString from toString before bounding.
    return TvwStoredText::bounded(value(key).toString(), maxLength, fieldName(key));
}

QByteArray TvwJsonSection::toJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString TvwJsonSection::fieldName(const QString& key) const
{
    return m_name + u'.' + key;
}

std::optional<double> TvwJsonSection::numberValue(const QString& key,
                                                  const QString& fallbackText) const
{
    const QJsonValue json = value(key);
    if (json.isDouble())
        return json.toDouble();
    // An absent key stays silent; null, text, bool, array and object values all warn.
    if (!json.isUndefined()) {
        TvwLog::startupWarning(
            QStringLiteral("Settings: %1 is not a number; the default %2 is used.")
                .arg(fieldName(key), fallbackText));
    }
    return std::nullopt;
}

} // namespace Tvwa
