#pragma once

#include <QDir>
#include <QString>

namespace Tvwa {

// Counts the entries of a folder whose names are not valid UTF-8. Qt's listings leave such
// entries out, as no QString path could name them, so only reading the raw names finds them.
class TvwUndecodableNames
{
public:
    // Hidden names count only when the filters list hidden entries; 0 for a folder that
    // cannot be read.
    [[nodiscard]] static int count(const QString& folderPath, QDir::Filters filters);
};

} // namespace Tvwa
