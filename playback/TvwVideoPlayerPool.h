#pragma once

#include <QList>
#include <QPointer>
#include <QSharedPointer>

class CMediaPlayer;
class QQuickItem;

namespace Tvwa {

// The media players of one window, each with the view it draws into, kept for as long as the
// window plays. Every new player starts pipeline threads whose allocations stay in the
// allocator's arenas, every new view's video sink leaves memory behind in the media backend,
// and tearing a player down stalls the GUI thread and can crash in the media backend: so a
// video item takes a player here with its view and gives both back once it no longer shows
// them. One shows while the next prepares; a third is only made while a transition still
// draws the item that leaves.
class TvwVideoPlayerPool
{
public:
    struct Lease
    {
        QSharedPointer<CMediaPlayer> player;
        // None until an item has made one for the player, or once the window's content went.
        QPointer<QQuickItem> view;
    };

    TvwVideoPlayerPool() = default;
    ~TvwVideoPlayerPool();
    TvwVideoPlayerPool(const TvwVideoPlayerPool&) = delete;
    TvwVideoPlayerPool& operator=(const TvwVideoPlayerPool&) = delete;

    // A player with no media that no item holds, made when there is none.
    [[nodiscard]] Lease acquire();
    // Empties the player, hides its view and keeps both for the next item.
    void release(const Lease& lease);

private:
    [[nodiscard]] bool isIdle(const CMediaPlayer* player) const;

    QList<QSharedPointer<CMediaPlayer>> m_players;
    QList<Lease> m_idle;
};

} // namespace Tvwa
