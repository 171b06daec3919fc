#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace Tvwa {

// What this process has changed in its settings row since it last read or wrote each column,
// and the values that write only that. Other processes write the row at any time: a column this
// process did not change is not written, and in a section only the keys it changed replace
// those of the section as the row holds it at the time of writing.
class TvwConfigChanges
{
public:
    // Memory holds value for the column, as read from or written to the row.
    void setSynced(const QString& column, const QVariant& value);
    // Memory no longer stands for the column, which is then never written.
    void forget(const QString& column);

    // The columns among candidates whose value in memory differs from the one last synced.
    [[nodiscard]] QStringList changed(const QVariantMap& memory,
                                      const QStringList& candidates) const;

    // The value to write into a changed column: memory's, or for a section the stored one with
    // the keys this process changed set or removed. A stored section that is no JSON object is
    // replaced whole.
    [[nodiscard]] QVariant merged(const QString& column, const QVariant& stored,
                                  const QVariant& memory) const;

    // The value a load puts into memory from the stored one: what this process changed and has
    // not written yet stays, key by key in a section, so that the next save still writes it.
    [[nodiscard]] QVariant loaded(const QString& column, const QVariant& stored,
                                  const QVariant& memory) const;
    // After a load put loaded's value into memory, which held before and now holds after:
    // memory stands for the row, but for the changes loaded kept.
    void setLoaded(const QString& column, const QVariant& before, const QVariant& after);

private:
    [[nodiscard]] bool isChanged(const QString& column, const QVariant& memory) const;
    // The keys of a section whose value in memory differs from the one last synced.
    [[nodiscard]] QStringList changedKeys(const QString& column, const QVariant& memory) const;

    QVariantMap m_synced;
};

} // namespace Tvwa
