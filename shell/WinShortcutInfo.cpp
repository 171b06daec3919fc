/*
 * Saves and loads a shortcut as a desktop entry through TvwDesktopEntry. create writes the main
 * group from the fields and turns targetPath plus the split arguments into one Exec line. read
 * reverses that: the first Exec argument becomes the target, and joinCommand joins the rest back
 * into one arguments string.
 */
#include "WinShortcutInfo.h"

#include "TvwDesktopEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace Tvwa {

namespace {

Q_LOGGING_CATEGORY(lcShortcut, "tessaview.shortcut")

const QString TypeKey = QStringLiteral("Type");
const QString VersionKey = QStringLiteral("Version");
const QString NameKey = QStringLiteral("Name");
const QString CommentKey = QStringLiteral("Comment");
const QString ExecKey = QStringLiteral("Exec");
const QString PathKey = QStringLiteral("Path");

// Inverse of QProcess::splitCommand: whitespace needs quotes, a literal quote
// is written as three.
QString joinCommand(const QStringList& arguments)
{
    QStringList parts;
    // Taken by value so the quote replacement leaves the caller's list intact. Example: {"--id",
    // "my clip"} becomes --id "my clip".
    for (QString argument : arguments) {
        const bool hasSpace =
            std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return c.isSpace(); });
        argument.replace(u'"', QStringLiteral("\"\"\""));
        parts.append(hasSpace ? u'"' + argument + u'"' : argument);
    }
    return parts.join(u' ');
}

} // namespace

WinShortcutInfo::WinShortcutInfo(const QString& lnkPath, const QString& targetPath,
                                 const QString& arguments, const QString& workingDirectory,
                                 const QString& description)
    : lnkPath(lnkPath)
    , targetPath(targetPath)
    , arguments(arguments)
    , workingDirectory(workingDirectory)
    , description(description)
{}

bool WinShortcutInfo::create() const
{
    TvwDesktopEntry entry;
    const QString& group = TvwDesktopEntry::MainGroup;
    entry.setValue(group, TypeKey, QStringLiteral("Application"));
    entry.setValue(group, VersionKey, QStringLiteral("1.4"));
    // Name is the file name without its last suffix: Clips.v2.desktop gives Clips.v2.
    entry.setValue(group, NameKey, QFileInfo(lnkPath).completeBaseName());
    if (!description.isEmpty())
        entry.setValue(group, CommentKey, description);
    entry.setValue(
        group, ExecKey,
        TvwDesktopEntry::execLine(QStringList{targetPath} + QProcess::splitCommand(arguments)));
    if (!workingDirectory.isEmpty())
        entry.setValue(group, PathKey, workingDirectory);

    QString error;
    if (entry.save(lnkPath, &error))
        return true;
    qCWarning(lcShortcut) << "Cannot write shortcut" << error;
    return false;
}

bool WinShortcutInfo::read()
{
    TvwDesktopEntry entry;
    // Only a failed load returns false; keys absent from the file leave their fields as they were,
    // so a file without Exec keeps the previous targetPath and arguments.
    if (!entry.load(lnkPath))
        return false;
    const QString& group = TvwDesktopEntry::MainGroup;
    if (entry.contains(group, ExecKey)) {
        const QStringList command = TvwDesktopEntry::execArguments(entry.value(group, ExecKey));
        targetPath = command.value(0);
        arguments = joinCommand(command.mid(1));
    }
    if (entry.contains(group, PathKey))
        workingDirectory = entry.value(group, PathKey);
    if (entry.contains(group, CommentKey))
        description = entry.value(group, CommentKey);
    return true;
}

bool WinShortcutInfo::hasTarget(const QString& executablePath) const
{
    // An empty target never matches, not even an empty executablePath.
    return !targetPath.isEmpty() && targetPath == executablePath;
}

} // namespace Tvwa
