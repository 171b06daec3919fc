#include "TvwSubWindowStarter.h"

#include "TvwIpcAddress.h"
#include "TvwWindowIds.h"

#include <QLocalSocket>
#include <QVariant>
#include <QTimer>

namespace Tvwa {

namespace {

// A server that neither accepts nor refuses is busy, not gone.
constexpr int ProbeTimeoutMs = 2000;

} // namespace

TvwSubWindowStarter::TvwSubWindowStarter(const TvwSubWindowLauncher& launcher, QObject* parent)
    : QObject(parent)
    , m_launcher(launcher)
{}

void TvwSubWindowStarter::startUnlessRunning(const QString& windowId)
{
    // An id that is no sub window's names no claim or socket to look at: the launcher
    // refuses it and says so.
    if (!TvwWindowIds::isSubWindowId(windowId)) {
        start(windowId);
        return;
    }
    if (TvwSubWindowLauncher::holdsClaim(windowId)) {
        emit alreadyRunning(windowId);
        return;
    }
    const QString path = TvwIpcAddress::socketPath(TvwIpcAddress::serverName(windowId));
    if (path.isEmpty()) {
        start(windowId);
        return;
    }
    auto* probe = new QLocalSocket(this);
    // Whichever of connect, error and time limit comes first decides; the others are ignored.
    const auto settle = [this, probe, windowId](bool running) {
        if (probe->property("settled").toBool())
            return;
        probe->setProperty("settled", true);
        probe->abort();
        probe->deleteLater();
        if (running)
            emit alreadyRunning(windowId);
        else
            start(windowId);
    };
    connect(probe, &QLocalSocket::connected, this, [settle] { settle(true); });
    connect(probe, &QLocalSocket::errorOccurred, this, [settle] { settle(false); });
    QTimer::singleShot(ProbeTimeoutMs, probe, [settle] { settle(true); });
    probe->connectToServer(path, QIODevice::ReadWrite);
}

void TvwSubWindowStarter::start(const QString& windowId)
{
    if (m_launcher.start(windowId))
        emit started(windowId);
    else
        emit startFailed(windowId);
}

} // namespace Tvwa
