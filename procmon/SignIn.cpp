/*
 * Manages the monitor's XDG autostart entry, and lists the player's own autostart entries, inside
 * the autostart folder of the user's generic config location.
 */
#include "SignIn.h"

#include "TvwDesktopEntry.h"
#include "WinShortcutInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

using namespace Tvwa;

namespace {

Q_LOGGING_CATEGORY(lcSignIn, "tessaview.keeper.signin")

const QString ExecKey = QStringLiteral("Exec");

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

} // namespace

namespace SignIn {

QString entryPath()
{
    return autostartFolder() + QStringLiteral("/com.morlande.TvwKeeper.desktop");
}

bool isLaunchAtSignInEnabled(const QString& program)
{
    TvwDesktopEntry entry;
    if (!entry.load(entryPath()))
        return false;
    const QStringList command =
        TvwDesktopEntry::execArguments(entry.value(TvwDesktopEntry::MainGroup, ExecKey));
    // Only the first Exec argument is compared, so an entry that starts this program with extra
    // arguments still counts as enabled.
    return !command.isEmpty() && command.first() == program;
}

bool setLaunchAtSignIn(bool enable, const QString& program)
{
    const bool enabled = isLaunchAtSignInEnabled(program);
    // When disabling, an entry that starts another program reads as not enabled, so it returns
    // true here and is never removed.
    if (enable == enabled)
        return true;
    if (!enable)
        return QFile::remove(entryPath());

    TvwDesktopEntry entry;
    const QString& group = TvwDesktopEntry::MainGroup;
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Version"), QStringLiteral("1.4"));
    entry.setValue(group, QStringLiteral("Name"),
                   QCoreApplication::translate("AppMain", "Tessaview Process Monitor"));
    entry.setValue(group, ExecKey, TvwDesktopEntry::execLine({program}));
    QString error;
    if (entry.save(entryPath(), &error))
        return true;
    qCWarning(lcSignIn) << "Cannot write the autostart entry" << error;
    return false;
}

QStringList findPlayerStartupShortcuts(const QString& playerFolder)
{
    // The player's executable, named Tessaview, inside playerFolder.
    const QString player = QDir(playerFolder).absoluteFilePath(QStringLiteral("Tessaview"));
    const QDir folder(autostartFolder());
    QStringList found;
    const QStringList names =
        folder.entryList({QStringLiteral("Tessaview*.desktop")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        WinShortcutInfo shortcut(folder.absoluteFilePath(name), {}, {}, {}, {});
        // Entries that cannot be read, or that start some other file, are skipped.
        if (shortcut.read() && shortcut.hasTarget(player))
            found.append(shortcut.lnkPath);
    }
    return found;
}

} // namespace SignIn
