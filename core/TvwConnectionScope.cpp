/*
 * Opens the connection only when it was closed. On destruction it closes a connection it opened,
 * or gives an already open one back its busy timeout as read before the change.
 */
#include "TvwConnectionScope.h"

#include <QSqlQuery>

namespace Tvwa {

TvwConnectionScope::TvwConnectionScope(QSqlDatabase db, std::optional<int> busyWaitMs)
    : m_db(std::move(db))
{
    if (!m_db.isOpen())
        m_openedHere = m_db.open();
    if (!busyWaitMs || !m_db.isOpen())
        return;
    // A connection opened here is closed at the end, so only an already open one needs its old
    // timeout saved.
    if (!m_openedHere)
        m_ownBusyWaitMs = busyWait();
    setBusyWait(*busyWaitMs);
}

TvwConnectionScope::~TvwConnectionScope()
{
    if (m_openedHere)
        m_db.close();
    else if (m_ownBusyWaitMs)
        setBusyWait(*m_ownBusyWaitMs);
}

std::optional<int> TvwConnectionScope::busyWait() const
{
    QSqlQuery query(m_db);
    // On failure nothing is saved, so the destructor leaves the new timeout in place.
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout")) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

void TvwConnectionScope::setBusyWait(int ms)
{
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

} // namespace Tvwa
