/*
 * Parses INI text line by line into a map keyed "group/key" in lower case. Each value is kept as
 * written, apart from trimming and one pair of surrounding quotes. Lookups lower-case the
 * requested key the same way. value wraps the text in a QVariant, or returns the default when the
 * key is absent.
 */
#include "TvwRawIni.h"

#include <QTextStream>

namespace Tvwa {

namespace {

QString unquoted(const QString& value)
{
    // Needs at least two characters, so a lone quote is kept as it is.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TvwRawIni::TvwRawIni(const QString& filePath, const QByteArray& content)
    : m_filePath(filePath)
{
    QTextStream stream(content);
    QString group;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        // The header sets the group for every following line. Keys before any header get an empty
        // group and begin with "/".
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals <= 0 drops lines without '=' and lines that start with it, since they have no key
        // name.
        if (line.startsWith(u';') || line.startsWith(u'#') || equals <= 0)
            continue;
        const QString key = (group + u'/' + line.left(equals).trimmed()).toLower();
        // The first occurrence holds, as for QSettings.
        if (!m_values.contains(key))
            m_values.insert(key, unquoted(line.mid(equals + 1).trimmed()));
    }
}

std::optional<QString> TvwRawIni::text(const QString& key) const
{
    const auto found = m_values.constFind(key.toLower());
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

QVariant TvwRawIni::value(const QString& key, const QVariant& defaultValue) const
{
    const std::optional<QString> found = text(key);
    return found ? QVariant(*found) : defaultValue;
}

} // namespace Tvwa
