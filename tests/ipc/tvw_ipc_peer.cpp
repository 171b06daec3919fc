// A second process for the IPC tests.
//   tvw_ipc_peer serve <window id>   serves like a player window until asked to QUIT, then
//                                    shuts its IPC manager down and exits 0
//   tvw_ipc_peer connect <path>      exits 0 when a connection to the socket succeeds, else 3
#include "TvwConfig.h"
#include "TvwIpcManager.h"

#include <QCoreApplication>
#include <QLocalSocket>

using namespace Tvwa;

namespace {

int serve(QCoreApplication& app, const QString& windowId)
{
    TvwConfig config;
    config.setId(windowId);
    TvwIpcManager manager(&config);
    QObject::connect(&manager, &TvwIpcManager::reqQuitApp, &manager, &TvwIpcManager::quit);
    QObject::connect(&manager, &TvwIpcManager::finished, &app, &QCoreApplication::quit);
    manager.startServer();
    return app.exec();
}

int probe(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(5000) ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"serve")
        return serve(app, args.at(2));
    if (args.size() == 3 && args.at(1) == u"connect")
        return probe(args.at(2));
    return 2;
}
