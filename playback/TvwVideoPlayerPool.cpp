#include "TvwVideoPlayerPool.h"

#include "CMediaPlayer.h"

#include <QQuickItem>

#include <algorithm>

namespace Tvwa {

// The media backend wants every element in the NULL state before its last reference goes. A
// view's video sink builds a new element as it goes, and only a sink still attached to its
// player has that element taken to NULL as it lets go of the player. Players come back emptied,
// their pipelines down; their views go now, still attached, while the window stands.
TvwVideoPlayerPool::~TvwVideoPlayerPool()
{
    for (const Lease& lease : std::as_const(m_idle))
        delete lease.view.data();
}

TvwVideoPlayerPool::Lease TvwVideoPlayerPool::acquire()
{
    if (!m_idle.isEmpty())
        return m_idle.takeLast();
    QSharedPointer<CMediaPlayer> player(new CMediaPlayer);
    m_players.append(player);
    return {player, nullptr};
}

void TvwVideoPlayerPool::release(const Lease& lease)
{
    if (!lease.player || !m_players.contains(lease.player) || isIdle(lease.player.data()))
        return;
    if (lease.view)
        lease.view->setVisible(false);
    // Without media the pipeline is down, so no frame of this clip reaches the view once the
    // next item has it, and that item's file loads anew even when it is the same one.
    lease.player->stop();
    lease.player->setSource({});
    m_idle.append(lease);
}

bool TvwVideoPlayerPool::isIdle(const CMediaPlayer* player) const
{
    return std::any_of(m_idle.cbegin(), m_idle.cend(),
                       [player](const Lease& idle) { return idle.player == player; });
}

} // namespace Tvwa
