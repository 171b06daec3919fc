#pragma once

#include "TvwSubWindowStarter.h"

#include <QObject>
#include <QStringList>

namespace Tvwa {

// Starts, on a thread of its own, the sub windows marked for auto start that do not run yet.
// finished comes once every marked window has been probed, or at once when none is marked or
// the settings database cannot be read.
class TvwStartWindowProcesses : public QObject
{
    Q_OBJECT

public:
    explicit TvwStartWindowProcesses(const TvwSubWindowLauncher& launcher,
                                     QObject* parent = nullptr);

public slots:
    void start();

signals:
    void finished();

private:
    void onProbed(const QString& windowId);

    TvwSubWindowStarter m_starter;
    QStringList m_pendingIds;
};

} // namespace Tvwa
