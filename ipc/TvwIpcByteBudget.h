#pragma once

#include <QtGlobal>

namespace Tvwa {

// The bytes of unfinished requests that all peers of one server may hold together; used on
// the server thread only. The first PeerShare bytes of each peer are not counted: the number
// of peers is bounded on its own, so what they hold of small frames is bounded too, and large
// frames filling the budget never shut out a short request.
class TvwIpcByteBudget
{
public:
    static constexpr qint64 PeerShare = 4 * 1024;

    explicit TvwIpcByteBudget(qint64 limit)
        : m_limit(limit)
    {}

    // Changes what one peer holds to bytes; held is what the budget counts of it. False,
    // changing nothing, when the bytes would go over the limit.
    [[nodiscard]] bool hold(qint64& held, qint64 bytes)
    {
        const qint64 counted = bytes > PeerShare ? bytes : 0;
        if (m_used - held + counted > m_limit)
            return false;
        m_used += counted - held;
        held = counted;
        return true;
    }

private:
    const qint64 m_limit;
    qint64 m_used = 0;
};

} // namespace Tvwa
