#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <limits>
#include <optional>

namespace Tvwa {

// One JSON section of a settings row as read back: keys are matched ignoring letter case.
// A text that is not a JSON object is invalid, and readers then leave every setting as it is.
// Values read through integer, number and text are kept to what their field can hold, with
// one warning naming the field ("Content.Duration") for each value that was not.
class TvwJsonSection
{
public:
    // name: the column the section is stored in.
    TvwJsonSection(const QByteArray& json, const QString& name);

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] bool contains(const QString& key) const;
    // Undefined when the key is absent.
    [[nodiscard]] QJsonValue value(const QString& key) const;

    // The key's number as an int within minimum and maximum: beyond them it takes the nearer
    // one. A value that is not a number takes fallback, and so does an absent key (silently).
    [[nodiscard]] int integer(const QString& key, int fallback,
                              int minimum = std::numeric_limits<int>::min(),
                              int maximum = std::numeric_limits<int>::max()) const;
    // The key's number; one that is not a number takes fallback, as an absent key does.
    [[nodiscard]] double number(const QString& key, double fallback) const;
    // The key's text cut to maxLength characters; empty when it is not a text.
    [[nodiscard]] QString text(const QString& key, qsizetype maxLength) const;

    // The compact form every section is stored in.
    [[nodiscard]] static QByteArray toJson(const QJsonObject& object);

private:
    [[nodiscard]] QString fieldName(const QString& key) const;
    // The key's value when it is a number; otherwise nothing, with a warning unless absent.
    [[nodiscard]] std::optional<double> numberValue(const QString& key,
                                                    const QString& fallbackText) const;

    QString m_name;
    bool m_valid = false;
    QHash<QString, QJsonValue> m_values;
};

} // namespace Tvwa
