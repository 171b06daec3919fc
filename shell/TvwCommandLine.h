#pragma once

#include <QString>
#include <QStringList>

namespace Tvwa {

// What the player's command line asks for, read once at start-up.
struct CommandLineOptions
{
    bool primaryScreen = false;
    bool noSilent = false;
    // Accepted for older shortcuts; nothing reads it.
    bool disableSubWindow = false;
    bool withoutSplashScreen = false;
    bool openSettings = false;
    // The value after "--id" exactly as written; the window id is validated from it.
    QString rawId;
    // The value after the last "--id", also one that names no window, for the warning.
    QString idArgument;
    QString localeName;
};

namespace TvwCommandLine {

// Every element, the program path included, is compared ignoring case; elements that
// match no option are ignored.
[[nodiscard]] CommandLineOptions parse(const QStringList& arguments);

// rawId when it is the main window's id or a sub window's ("WID" and nine digits, upper case,
// 1 or from 11 on), else the main window's.
[[nodiscard]] QString validatedWindowId(const QString& rawId);

// The log line for an "--id" value that is not a window id, saying which window runs instead;
// empty when the last "--id" named a window or none was given.
[[nodiscard]] QString idWarning(const CommandLineOptions& options);

} // namespace TvwCommandLine

} // namespace Tvwa
