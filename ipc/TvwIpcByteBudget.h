#pragma once

#include <QtGlobal>

namespace Tvwa {

// The bytes of unfinished requests that all peers of one server may hold together; used on
// the server thread only.
class TvwIpcByteBudget
{
public:
    explicit TvwIpcByteBudget(qint64 limit)
        : m_limit(limit)
    {}

    // False, taking nothing, when the bytes would go over the limit.
    [[nodiscard]] bool take(qint64 bytes)
    {
        if (m_used + bytes > m_limit)
            return false;
        m_used += bytes;
        return true;
    }

    void giveBack(qint64 bytes) { m_used -= bytes; }

private:
    const qint64 m_limit;
    qint64 m_used = 0;
};

} // namespace Tvwa
