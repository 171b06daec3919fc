#pragma once

#include <atomic>

namespace Tvwa {

// Requests the server thread has handed to the thread that acts on them and that were not
// taken there yet. Bounded, so that a stalled GUI thread cannot make the queue between the two
// grow without end.
class TvwIpcBacklog
{
public:
    static constexpr int Limit = 64;

    // On the server thread: false when the limit is reached.
    [[nodiscard]] bool tryAdd()
    {
        int count = m_count.load();
        while (count < Limit) {
            if (m_count.compare_exchange_weak(count, count + 1))
                return true;
        }
        return false;
    }

    // On the receiving thread, once for each request taken.
    void remove() { m_count.fetch_sub(1); }

private:
    std::atomic<int> m_count = 0;
};

} // namespace Tvwa
