#pragma once

#include <QList>
#include <QSharedPointer>

class CMediaPlayer;

namespace Tvwa {

// The media players of one window, kept for as long as the window plays. Every new player
// starts pipeline threads whose allocations stay in the allocator's arenas, and tearing a
// player down stalls the GUI thread and can crash in the media backend: so a video item takes
// a player here and gives it back when it goes, and players are reused rather than destroyed.
// One shows while the next prepares; a third is only made while a leaving item still holds
// its own.
class TvwVideoPlayerPool
{
public:
    TvwVideoPlayerPool() = default;
    TvwVideoPlayerPool(const TvwVideoPlayerPool&) = delete;
    TvwVideoPlayerPool& operator=(const TvwVideoPlayerPool&) = delete;

    // A stopped player that no item holds, made when there is none.
    [[nodiscard]] QSharedPointer<CMediaPlayer> acquire();
    // Stops the player and keeps it for the next item.
    void release(const QSharedPointer<CMediaPlayer>& player);

    [[nodiscard]] qsizetype size() const { return m_players.size(); }
    [[nodiscard]] qsizetype idleCount() const { return m_idle.size(); }

private:
    QList<QSharedPointer<CMediaPlayer>> m_players;
    QList<QSharedPointer<CMediaPlayer>> m_idle;
};

} // namespace Tvwa
