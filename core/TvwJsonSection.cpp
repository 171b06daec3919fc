#include "TvwJsonSection.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace Tvwa {

TvwJsonSection::TvwJsonSection(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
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

QByteArray TvwJsonSection::toJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace Tvwa
