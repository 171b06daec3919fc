#include "TvwVideoPlayerPool.h"

#include "CMediaPlayer.h"

namespace Tvwa {

QSharedPointer<CMediaPlayer> TvwVideoPlayerPool::acquire()
{
    if (!m_idle.isEmpty())
        return m_idle.takeLast();
    QSharedPointer<CMediaPlayer> player(new CMediaPlayer);
    m_players.append(player);
    return player;
}

void TvwVideoPlayerPool::release(const QSharedPointer<CMediaPlayer>& player)
{
    if (!player || !m_players.contains(player) || m_idle.contains(player))
        return;
    // Stopping with the output still attached is quick; dropping the output is left to the
    // next item, which points it at its own view.
    player->stop();
    m_idle.append(player);
}

} // namespace Tvwa
