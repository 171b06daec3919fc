#pragma once

#include <chrono>

namespace Tvwa {

// How many peers the server may hold without taking the descriptors the rest of the process
// needs (the GUI's wake-up pipes, a video's files): the soft limit, minus what is open for
// other things, minus a reserve. Used on the server thread only.
class TvwIpcDescriptorRoom
{
public:
    // What the rest of a player may still open while the server is full: a video takes
    // about 15, two during a transition.
    static constexpr int Reserve = 64;

    // peers: the descriptors of the peers held now, all of them open.
    [[nodiscard]] int peerLimit(int peers);

private:
    int m_others = -1;
    std::chrono::steady_clock::time_point m_countedAt;
};

} // namespace Tvwa
