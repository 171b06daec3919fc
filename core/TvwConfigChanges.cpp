#include "TvwConfigChanges.h"

#include "TvwConfigTable.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace Tvwa {

namespace {

std::optional<QJsonObject> objectOf(const QVariant& section)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(section.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Readers match keys ignoring case, so a key written in another case is the same setting.
void removeKey(QJsonObject& object, const QString& key)
{
    for (auto it = object.begin(); it != object.end();) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            it = object.erase(it);
        else
            ++it;
    }
}

} // namespace

void TvwConfigChanges::setSynced(const QString& column, const QVariant& value)
{
    m_synced.insert(column, value);
}

void TvwConfigChanges::forget(const QString& column)
{
    m_synced.remove(column);
}

QStringList TvwConfigChanges::changed(const QVariantMap& memory,
                                      const QStringList& candidates) const
{
    QStringList columns;
    for (const QString& column : candidates) {
        const auto synced = m_synced.constFind(column);
        if (synced != m_synced.cend() && synced.value() != memory.value(column))
            columns.append(column);
    }
    return columns;
}

QVariant TvwConfigChanges::merged(const QString& column, const QVariant& stored,
                                  const QVariant& memory) const
{
    if (!AppConfigColumn::sections().contains(column))
        return memory;
    std::optional<QJsonObject> result = objectOf(stored);
    if (!result)
        return memory;
    const QJsonObject mine = objectOf(memory).value_or(QJsonObject());
    const QJsonObject before = objectOf(m_synced.value(column)).value_or(QJsonObject());
    QStringList keys = mine.keys() + before.keys();
    keys.removeDuplicates();
    for (const QString& key : std::as_const(keys)) {
        if (mine.value(key) == before.value(key))
            continue;
        removeKey(*result, key);
        if (mine.contains(key))
            result->insert(key, mine.value(key));
    }
    return QJsonDocument(*result).toJson(QJsonDocument::Compact);
}

} // namespace Tvwa
