#pragma once

#include <QString>

namespace Tvwa {

// The file steps of a live update behind one seam, so that tests can make a step fail.
class TvwFileOperations
{
public:
    virtual ~TvwFileOperations() = default;

    // Replaces an existing destination in one atomic step; the destination stays as it
    // was when the call fails.
    [[nodiscard]] virtual bool rename(const QString& from, const QString& to, QString* error);
    [[nodiscard]] virtual bool remove(const QString& path, QString* error);
};

} // namespace Tvwa
