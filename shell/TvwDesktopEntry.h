#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Tvwa {

// A freedesktop .desktop file: groups of key=value lines. Values are held
// unescaped; the string escapes (\s \n \t \r \\) are applied on save and
// undone on load. Comments and blank lines of a loaded file are not kept.
class TvwDesktopEntry
{
public:
    static inline const QString MainGroup = QStringLiteral("Desktop Entry");

    // False when the file cannot be read or has no main group.
    [[nodiscard]] bool load(const QString& path);
    // Writes the whole file at once, creating its folder when needed.
    [[nodiscard]] bool save(const QString& path, QString* errorMessage = nullptr) const;

    [[nodiscard]] bool contains(const QString& group, const QString& key) const;
    [[nodiscard]] QString value(const QString& group, const QString& key) const;
    [[nodiscard]] QStringList groups() const;
    void setValue(const QString& group, const QString& key, const QString& value);

    // An Exec value that runs exactly these arguments: each one quoted where the
    // specification asks for it, literal percent signs doubled.
    [[nodiscard]] static QString execLine(const QStringList& arguments);
    // The arguments of an Exec value; field codes such as %f expand to nothing.
    [[nodiscard]] static QStringList execArguments(const QString& exec);

private:
    struct Group
    {
        QString name;
        QList<std::pair<QString, QString>> entries;
    };

    Group* findGroup(const QString& name);
    [[nodiscard]] const Group* findGroup(const QString& name) const;

    QList<Group> m_groups;
};

} // namespace Tvwa
