#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace Tvwa {

// The keys of an INI file with their values exactly as written: URLs and passwords may hold
// ';' and ',' which QSettings would cut off as a comment or split into a list. Group and key
// names match ignoring case; a value may be wrapped in double quotes.
class TvwRawIni
{
public:
    // content: the bytes read from filePath, which relative paths in the values start from.
    TvwRawIni(const QString& filePath, const QByteArray& content);

    [[nodiscard]] QString filePath() const { return m_filePath; }
    // "Group/Key".
    [[nodiscard]] std::optional<QString> text(const QString& key) const;
    [[nodiscard]] QVariant value(const QString& key, const QVariant& defaultValue = {}) const;

private:
    QString m_filePath;
    QHash<QString, QString> m_values;
};

} // namespace Tvwa
