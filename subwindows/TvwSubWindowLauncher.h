#pragma once

#include <QString>

namespace Tvwa {

// Starts the process of a sub window: the player program with "--id" and the window id, as an
// argument list, never through a shell.
class TvwSubWindowLauncher
{
public:
    // An empty program means this process's own executable.
    explicit TvwSubWindowLauncher(const QString& program = {});

    [[nodiscard]] const QString& program() const { return m_program; }

    // Starts the process detached; a failure, or an id that is not a sub window's, is logged
    // with the window id and gives false.
    bool start(const QString& windowId) const;

    // Whether a process of this window id runs or is starting: it holds the id's claim.
    [[nodiscard]] static bool holdsClaim(const QString& windowId);

private:
    QString m_program;
};

} // namespace Tvwa
