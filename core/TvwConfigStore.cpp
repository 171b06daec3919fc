#include "TvwConfigStore.h"

#include "TvwConfig.h"

namespace Tvwa {

TvwConfigStore::TvwConfigStore(TvwConfig& config)
    : m_config(config)
{}

bool TvwConfigStore::load(QString* message)
{
    return loadRecord(message, true, false);
}

bool TvwConfigStore::loadRecord(QString*, bool, bool)
{
    return false;
}

void TvwConfigStore::reloadLater()
{}

bool TvwConfigStore::save(QString*)
{
    return false;
}

bool TvwConfigStore::saveWindowInfo(QString*)
{
    return false;
}

bool TvwConfigStore::saveWindowName()
{
    return false;
}

bool TvwConfigStore::saveAutoStart()
{
    return false;
}

} // namespace Tvwa
