#pragma once

#include <QSqlDatabase>

#include <optional>

namespace Tvwa {

// Opens a connection for the length of one operation: a connection that was closed is
// opened here and closed again at the end, one that was open stays open for its owner.
// Declare it before the queries that use the connection, so they are gone when it closes.
// Given a busy wait, the operation waits at most that long for another connection's lock
// instead of the driver's 5 s; the connection's own wait comes back at the end.
class TvwConnectionScope
{
public:
    explicit TvwConnectionScope(QSqlDatabase db, std::optional<int> busyWaitMs = std::nullopt);
    ~TvwConnectionScope();

    TvwConnectionScope(const TvwConnectionScope&) = delete;
    TvwConnectionScope& operator=(const TvwConnectionScope&) = delete;

    [[nodiscard]] bool isOpen() const { return m_db.isOpen(); }

private:
    [[nodiscard]] std::optional<int> busyWait() const;
    void setBusyWait(int ms);

    QSqlDatabase m_db;
    bool m_openedHere = false;
    std::optional<int> m_ownBusyWaitMs;
};

} // namespace Tvwa
