/*
 * Probes every auto-start sub window once and reports finished when all have answered. start loads
 * the ids into m_pendingIds and queues one startUnlessRunning per id. Each of the starter's three
 * outcome signals lands in onProbed, which strikes that id off the list.
 */
#include "TvwStartWindowProcesses.h"

#include "TvwDatabase.h"
#include "TvwSubWindowStore.h"

#include <QTimer>

namespace Tvwa {

TvwStartWindowProcesses::TvwStartWindowProcesses(const TvwSubWindowLauncher& launcher,
                                                 QObject* parent)
    : QObject(parent)
    , m_starter(launcher, this)
{
    connect(&m_starter, &TvwSubWindowStarter::alreadyRunning, this,
            &TvwStartWindowProcesses::onProbed);
    connect(&m_starter, &TvwSubWindowStarter::started, this, &TvwStartWindowProcesses::onProbed);
    connect(&m_starter, &TvwSubWindowStarter::startFailed, this,
            &TvwStartWindowProcesses::onProbed);
}

void TvwStartWindowProcesses::start()
{
    // A failed read gives nothing, which value_or turns into an empty list, so finished is emitted
    // at once.
    m_pendingIds = TvwSubWindowStore::autoStartIds(TvwDatabase::database()).value_or(QStringList());
    if (m_pendingIds.isEmpty()) {
        emit finished();
        return;
    }
    // The probes begin together once this returns to the event loop.
    for (const QString& id : std::as_const(m_pendingIds))
        QTimer::singleShot(0, this, [this, id] { m_starter.startUnlessRunning(id); });
}

void TvwStartWindowProcesses::onProbed(const QString& windowId)
{
    m_pendingIds.removeOne(windowId);
    if (m_pendingIds.isEmpty())
        emit finished();
}

} // namespace Tvwa
