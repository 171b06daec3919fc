#pragma once

#include "KcLauncher.h"

namespace Plon {

// Starts programs as processes of their own with the player's environment.
class KcProcessLauncher : public KcLauncher
{
public:
    [[nodiscard]] std::optional<qint64> startDetached(const QString& program,
                                                      const QStringList& arguments,
                                                      const QString& workingDirectory) override;
};

} // namespace Plon
