#pragma once

#include <QString>

namespace Tvwa {

// The file-system tests behind the settings fields. Stateless and safe on any thread.
class TvwPathRules
{
public:
    TvwPathRules() = delete;

    // Whether the text has the form of a path worth asking the file system about.
    [[nodiscard]] static bool hasPathForm(const QString& path);
    [[nodiscard]] static bool isUsableFile(const QString& path);

    // 1 file, 2 folder, 3 something else, 0 missing in an existing folder, -1 folder missing too.
    [[nodiscard]] static int existence(const QString& path);

    // Only a lower-case "file:" scheme counts for these two.
    [[nodiscard]] static bool isDirectoryUrl(const QString& url);
    [[nodiscard]] static bool isFileUrl(const QString& url);
    // Any letter case of the scheme counts; other text comes back unchanged.
    [[nodiscard]] static QString localPathFromUrl(const QString& url);
};

} // namespace Tvwa
