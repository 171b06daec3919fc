#include "TvwConnectionScope.h"

namespace Tvwa {

TvwConnectionScope::TvwConnectionScope(QSqlDatabase db)
    : m_db(std::move(db))
{
    if (!m_db.isOpen())
        m_openedHere = m_db.open();
}

TvwConnectionScope::~TvwConnectionScope()
{
    if (m_openedHere)
        m_db.close();
}

} // namespace Tvwa
