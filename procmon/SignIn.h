#pragma once

#include <QStringList>

// Start of the monitor at sign-in: the XDG autostart entry "com.morlande.TvwKeeper.desktop",
// which takes over from the player's own "Tessaview*.desktop" entries.
namespace SignIn {

[[nodiscard]] QString entryPath();
// Whether the entry exists and starts this program (the monitor's executable).
[[nodiscard]] bool isLaunchAtSignInEnabled(const QString& program);
// Writes or removes the entry; an entry of another program is left alone.
bool setLaunchAtSignIn(bool enable, const QString& program);
// The player's autostart entries that start the player in the folder playerFolder.
[[nodiscard]] QStringList findPlayerStartupShortcuts(const QString& playerFolder);

} // namespace SignIn
