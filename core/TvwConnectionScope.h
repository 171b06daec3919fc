#pragma once

#include <QSqlDatabase>

namespace Tvwa {

// Opens a connection for the length of one operation: a connection that was closed is
// opened here and closed again at the end, one that was open stays open for its owner.
// Declare it before the queries that use the connection, so they are gone when it closes.
class TvwConnectionScope
{
public:
    explicit TvwConnectionScope(QSqlDatabase db);
    ~TvwConnectionScope();

    TvwConnectionScope(const TvwConnectionScope&) = delete;
    TvwConnectionScope& operator=(const TvwConnectionScope&) = delete;

    [[nodiscard]] bool isOpen() const { return m_db.isOpen(); }

private:
    QSqlDatabase m_db;
    bool m_openedHere = false;
};

} // namespace Tvwa
