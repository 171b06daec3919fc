#pragma once

#include <QString>

namespace Tvwa {

class TvwConfig;

// Reads the INI settings file that a window used before the settings database. A missing
// file gives every default, which is how a first run gets its initial values.
class TvwLegacyImport
{
public:
    TvwLegacyImport() = delete;

    // False only when the file's folder is missing and cannot be created.
    static bool importLegacySettings(TvwConfig& config, QString* message = nullptr);

    // "App.config" in the configuration folder for the main window, else
    // "configurations/<id>.config" there, in lower case.
    [[nodiscard]] static QString legacySettingsFilePath(const TvwConfig& config);
};

} // namespace Tvwa
