/*
 * Tracks the value each column last held in the settings row and works out what memory has changed
 * since then. Section columns hold JSON objects and are compared key by key in changedKeys. merged
 * lays those changed keys over the stored object before a write, and setLoaded resets the synced
 * value after a load so that the kept changes still count.
 */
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
    // A value that fails to parse or is not an object yields nullopt, which callers treat as an
    // empty object or as a reason to keep memory's value whole.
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
        // A candidate missing from memory is compared as an invalid QVariant, so it counts as
        // changed whenever it has a synced value.
        if (isChanged(column, memory.value(column)))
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
    const QStringList keys = changedKeys(column, memory);
    // All removals first: one of another letter case would take the value just set.
    for (const QString& key : keys)
        removeKey(*result, key);
    // A changed key that is absent from memory stays removed, so a key this process deleted is
    // deleted from the stored section too: synced {a:1,b:2}, memory {a:5} and stored {A:1,b:2,c:3}
    // give {a:5,c:3}.
    for (const QString& key : keys) {
        if (mine.contains(key))
            result->insert(key, mine.value(key));
    }
    return QJsonDocument(*result).toJson(QJsonDocument::Compact);
}

QVariant TvwConfigChanges::loaded(const QString& column, const QVariant& stored,
                                  const QVariant& memory) const
{
    return isChanged(column, memory) ? merged(column, stored, memory) : stored;
}

void TvwConfigChanges::setLoaded(const QString& column, const QVariant& before,
                                 const QVariant& after)
{
    if (!isChanged(column, before)) {
        setSynced(column, after);
        return;
    }
    // A column that is no section was kept whole, and stays changed as it was.
    if (!AppConfigColumn::sections().contains(column))
        return;
    const QJsonObject synced = objectOf(m_synced.value(column)).value_or(QJsonObject());
    QJsonObject result = objectOf(after).value_or(QJsonObject());
    // Changed keys take back their old synced value, or are dropped if they had none, so memory
    // still differs there: synced {a:1}, before {a:5} and after {a:5,c:3} give synced {a:1,c:3}.
    for (const QString& key : changedKeys(column, before)) {
        result.remove(key);
        if (synced.contains(key))
            result.insert(key, synced.value(key));
    }
    setSynced(column, QJsonDocument(result).toJson(QJsonDocument::Compact));
}

bool TvwConfigChanges::isChanged(const QString& column, const QVariant& memory) const
{
    const auto synced = m_synced.constFind(column);
    // A column that was never synced, or was forgotten, is never changed and so is never written.
    return synced != m_synced.cend() && synced.value() != memory;
}

QStringList TvwConfigChanges::changedKeys(const QString& column, const QVariant& memory) const
{
    const QJsonObject mine = objectOf(memory).value_or(QJsonObject());
    const QJsonObject before = objectOf(m_synced.value(column)).value_or(QJsonObject());
    QStringList keys = mine.keys() + before.keys();
    keys.removeDuplicates();
    // A key present on one side only reads as undefined on the other, so added and deleted keys
    // both count as changed.
    keys.removeIf([&](const QString& key) { return mine.value(key) == before.value(key); });
    return keys;
}

} // namespace Tvwa
