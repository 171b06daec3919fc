#pragma once

#include <QString>

// The monitor's command line: "-sw"/"--ShowWindow" and "-lc"/"--locale <name>", in any
// letter case; everything else is ignored.
struct KeeperArguments
{
    bool showWindow = false;
    QString locale;

    [[nodiscard]] static KeeperArguments parse(int argc, const char* const* argv);
    // The language of a locale name: the part before its last "_", empty without one.
    [[nodiscard]] static QString languageOf(const QString& locale);
};
