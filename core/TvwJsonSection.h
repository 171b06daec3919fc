#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Tvwa {

// One JSON section of a settings row as read back: keys are matched ignoring letter case.
// A text that is not a JSON object is invalid, and readers then leave every setting as it is.
class TvwJsonSection
{
public:
    explicit TvwJsonSection(const QByteArray& json);

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] bool contains(const QString& key) const;
    // Undefined when the key is absent.
    [[nodiscard]] QJsonValue value(const QString& key) const;

    // The compact form every section is stored in.
    [[nodiscard]] static QByteArray toJson(const QJsonObject& object);

private:
    bool m_valid = false;
    QHash<QString, QJsonValue> m_values;
};

} // namespace Tvwa
