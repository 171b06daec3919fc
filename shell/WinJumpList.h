#pragma once

#include <QObject>

namespace Tvwa {

// The player's desktop entry with its one action, "Show on This Monitor", which
// runs DisplayShift beside the player.
class WinJumpList : public QObject
{
    Q_OBJECT

public:
    WinJumpList() = delete;

    // Rewrites $XDG_DATA_HOME/applications/com.morlande.Tessaview.desktop, so
    // whatever actions it held before are gone.
    static void registerTasks();
    [[nodiscard]] static QString entryPath();
};

} // namespace Tvwa
