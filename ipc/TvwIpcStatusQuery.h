#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <optional>

namespace Tvwa {

// A question the server thread puts to the GUI thread and waits for, for a limited time.
// Both threads hold it through a shared pointer, so an answer that comes after the server
// has given up writes into live memory and is simply not read.
class TvwIpcStatusQuery
{
public:
    void answer(int value);
    // The answer, or nothing when none came within timeoutMs.
    [[nodiscard]] std::optional<int> wait(int timeoutMs);

private:
    QMutex m_mutex;
    QWaitCondition m_answered;
    std::optional<int> m_value;
};

} // namespace Tvwa
