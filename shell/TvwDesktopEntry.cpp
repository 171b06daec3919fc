/*
 * Reads and writes freedesktop desktop entry files as an ordered list of groups, each an ordered
 * list of key-value pairs, and converts between argument lists and Exec values. load parses line
 * by line and undoes the string escapes; save applies them and writes through QSaveFile, so the
 * file on disk is replaced only once the whole text was written. The Exec helpers handle the
 * second quoting layer: execLine quotes and doubles percent signs, and execArguments undoes both
 * and drops field codes. Every lookup takes the first exact name match.
 */
#include "TvwDesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace Tvwa {

namespace {

// Characters that force an Exec argument into double quotes.
const QString ReservedInExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Characters escaped with a backslash inside a quoted Exec argument.
const QString EscapedInQuotes = QStringLiteral("\"`$\\");

// Only a space in first position becomes \s, because load trims the value after '='; inner spaces
// stay, so " a b" is written "\sa b".
QString escapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeValue(QStringView value)
{
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash as the value's last character is kept as it stands.
        if (c != u'\\' || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            plain += u' ';
            break;
        case 'n':
            plain += u'\n';
            break;
        case 't':
            plain += u'\t';
            break;
        case 'r':
            plain += u'\r';
            break;
        case '\\':
            plain += u'\\';
            break;
        default:
            // Not a string escape: the Exec quoting rule reads it later.
            plain += c;
            plain += next;
        }
    }
    return plain;
}

QString quoteArgument(const QString& argument)
{
    // An empty argument is quoted so it stays an argument of its own: "" instead of nothing.
    const bool needsQuotes =
        argument.isEmpty() || std::any_of(argument.cbegin(), argument.cend(),
                                          [](QChar c) { return ReservedInExec.contains(c); });
    QString quoted;
    if (needsQuotes)
        quoted += u'"';
    for (const QChar c : argument) {
        // Every character in EscapedInQuotes is also in ReservedInExec, so an argument holding one
        // is always quoted and never needs a backslash outside quotes.
        if (needsQuotes && EscapedInQuotes.contains(c))
            quoted += u'\\';
        quoted += c;
        // Percent signs are doubled whether quoted or not; "50%" becomes 50%% unquoted, since % is
        // not reserved.
        if (c == u'%')
            quoted += u'%';
    }
    if (needsQuotes)
        quoted += u'"';
    return quoted;
}

} // namespace

bool TvwDesktopEntry::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QList<Group> groups;
    while (!file.atEnd()) {
        // Whole lines are trimmed first, so indented headers and keys are accepted; a header must
        // start and end with its brackets after trimming.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            groups.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no '=' or with '=' first is dropped, as is any entry before the first group.
        if (equals <= 0 || groups.isEmpty())
            continue;
        groups.last().entries.append({line.left(equals).trimmed(),
                                      unescapeValue(QStringView(line).mid(equals + 1).trimmed())});
    }
    // The groups read replace m_groups even when the main group is missing and false is returned.
    m_groups = groups;
    return findGroup(MainGroup) != nullptr;
}

bool TvwDesktopEntry::save(const QString& path, QString* errorMessage) const
{
    // The result of mkpath is not checked; a folder that could not be made surfaces as the open
    // failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    QByteArray text;
    for (const Group& group : m_groups) {
        // One blank line between groups, none before the first.
        if (!text.isEmpty())
            text += '\n';
        text += '[' + group.name.toUtf8() + "]\n";
        for (const auto& [key, value] : group.entries)
            text += key.toUtf8() + '=' + escapeValue(value).toUtf8() + '\n';
    }
    // Until commit succeeds, QSaveFile writes to a temporary file that it discards when it fails,
    // so an existing file stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    if (errorMessage)
        *errorMessage = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

bool TvwDesktopEntry::contains(const QString& group, const QString& key) const
{
    const Group* found = findGroup(group);
    return found && std::any_of(found->entries.cbegin(), found->entries.cend(),
                                [&key](const auto& entry) { return entry.first == key; });
}

QString TvwDesktopEntry::value(const QString& group, const QString& key) const
{
    if (const Group* found = findGroup(group)) {
        for (const auto& [name, value] : found->entries) {
            if (name == key)
                return value;
        }
    }
    return {};
}

QStringList TvwDesktopEntry::groups() const
{
    QStringList names;
    for (const Group& group : m_groups)
        names.append(group.name);
    return names;
}

void TvwDesktopEntry::setValue(const QString& group, const QString& key, const QString& value)
{
    Group* found = findGroup(group);
    if (!found) {
        m_groups.append({group, {}});
        found = &m_groups.last();
    }
    // An existing key keeps its place; a new key goes to the end of its group, as a new group goes
    // to the end of the file.
    for (auto& entry : found->entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    found->entries.append({key, value});
}

QString TvwDesktopEntry::execLine(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(quoteArgument(argument));
    return quoted.join(u' ');
}

QStringList TvwDesktopEntry::execArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // This runs before the quote check, so field codes are handled inside quotes too: %% gives
        // one %, any other code such as %f is dropped without starting an argument, and a % as the
        // last character falls through and is kept.
        if (c == u'%' && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            if (code == u'%') {
                current += u'%';
                inArgument = true;
            }
            continue;
        }
        if (inQuotes) {
            if (c == u'"')
                inQuotes = false;
            else if (c == u'\\' && i + 1 < exec.size() && EscapedInQuotes.contains(exec.at(i + 1)))
                current += exec.at(++i);
            else
                current += c;
        } else if (c == u'"') {
            // An opening quote starts an argument by itself, so "" between spaces yields one empty
            // argument.
            inQuotes = true;
            inArgument = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            // Outside quotes a backslash takes the next character literally, whatever it is.
            if (c == u'\\' && i + 1 < exec.size())
                current += exec.at(++i);
            else
                current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

TvwDesktopEntry::Group* TvwDesktopEntry::findGroup(const QString& name)
{
    // The non-const overload reuses the const search; the cast only removes the const that the
    // call itself added.
    return const_cast<Group*>(std::as_const(*this).findGroup(name));
}

const TvwDesktopEntry::Group* TvwDesktopEntry::findGroup(const QString& name) const
{
    for (const Group& group : m_groups) {
        if (group.name == name)
            return &group;
    }
    return nullptr;
}

} // namespace Tvwa
