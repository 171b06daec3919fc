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
    QString localeName;
};

namespace TvwCommandLine {

// Every element, the program path included, is compared ignoring case; elements that
// match no option are ignored.
[[nodiscard]] CommandLineOptions parse(const QStringList& arguments);

// rawId when it is a window id ("WID" and nine digits, upper case), else the main window's.
[[nodiscard]] QString validatedWindowId(const QString& rawId);

} // namespace TvwCommandLine

} // namespace Tvwa
