#pragma once

#include "TvwSubWindowLauncher.h"

#include <QObject>

namespace Tvwa {

// Starts sub windows that do not run yet. A window runs when a process holds its id's claim or
// its server accepts a connection; otherwise its process is started. Works on the thread it
// lives on and reports each window once, by exactly one of alreadyRunning, started or
// startFailed.
class TvwSubWindowStarter : public QObject
{
    Q_OBJECT

public:
    explicit TvwSubWindowStarter(const TvwSubWindowLauncher& launcher, QObject* parent = nullptr);

    void startUnlessRunning(const QString& windowId);

signals:
    void alreadyRunning(const QString& windowId);
    void started(const QString& windowId);
    void startFailed(const QString& windowId);

private:
    void start(const QString& windowId);

    TvwSubWindowLauncher m_launcher;
};

} // namespace Tvwa
