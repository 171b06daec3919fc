#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Plon {

// Starts the programs of triggers. Replaceable, so that tests record what would run.
class KcLauncher
{
public:
    virtual ~KcLauncher() = default;

    // Starts the program detached, without a shell; the new process id, or nothing.
    // Called from the threads of several triggers at once.
    [[nodiscard]] virtual std::optional<qint64> startDetached(const QString& program,
                                                              const QStringList& arguments,
                                                              const QString& workingDirectory) = 0;
};

} // namespace Plon
