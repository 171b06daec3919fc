#pragma once

#include <QString>

namespace Tvwa {

// A shortcut: a .desktop file (lnkPath) that starts targetPath with arguments
// in workingDirectory. arguments is one command line, split and joined as
// QProcess::splitCommand does.
class WinShortcutInfo
{
public:
    WinShortcutInfo(const QString& lnkPath, const QString& targetPath, const QString& arguments,
                    const QString& workingDirectory, const QString& description);

    // Writes the file; its folder is created when missing.
    [[nodiscard]] bool create() const;
    // Replaces the four other fields with what lnkPath holds; false, with the
    // record unchanged, when it cannot be read.
    [[nodiscard]] bool read();
    // Exact comparison: Linux paths are case-sensitive.
    [[nodiscard]] bool hasTarget(const QString& executablePath) const;

    QString lnkPath;
    QString targetPath;
    QString arguments;
    QString workingDirectory;
    QString description;
};

} // namespace Tvwa
