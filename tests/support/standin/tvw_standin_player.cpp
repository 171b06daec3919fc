// A stand-in for the player, built under the player's name "Tessaview", for tests of
// the programs that start, watch and drive player windows while the real player is not
// there yet. Like a player window it claims its window id's shared memory (exit 254
// when that id already runs), serves the instance protocol for its id and quits on QUIT.
//
// Arguments: "--id <window id>" (default the main window), anything else is ignored.
// TVW_STANDIN_RECORD names a file that gets one line per start ("start <pid> <args>")
// and per window command received ("SET_RECT x,y,w,h", "SET_WINDOWSTATE n", ...).
// TVW_STANDIN_KEEP_RUNNING set to 1 makes it acknowledge QUIT and go on running, as a
// window that hangs while it shuts down.
// TVW_STANDIN_STALL_MS makes the GUI thread busy for that many milliseconds at a time,
// over and over: a player that is alive but slow to answer.
// TVW_STANDIN_SERVE_AFTER_MS holds its server back for that many milliseconds after the
// start, as a player still loading its window.
#include "TvwConfig.h"
#include "TvwIpcManager.h"
#include "TvwProcessClaim.h"
#include "TvwWindowIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QThread>
#include <QTimer>

using namespace Tvwa;

namespace {

constexpr int PlayingStatus = 4;

void record(const QString& line)
{
    const QString path = qEnvironmentVariable("TVW_STANDIN_RECORD");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8() + '\n');
}

QString windowIdFrom(const QStringList& args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--id"));
    if (at > 0 && at + 1 < args.size())
        return args.at(at + 1).toUpper();
    return TvwWindowIds::mainWindowId();
}

void recordWindowCommands(TvwIpcManager& manager)
{
    QObject::connect(&manager, &TvwIpcManager::reqSetRect, [](const QRect& r) {
        record(QStringLiteral("SET_RECT %1,%2,%3,%4")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height()));
    });
    QObject::connect(&manager, &TvwIpcManager::reqMoveToScreen, [](const QPoint& p) {
        record(QStringLiteral("MOVE_TO_SCREEN %1,%2").arg(p.x()).arg(p.y()));
    });
    QObject::connect(&manager, &TvwIpcManager::reqSetWindowState,
                     [](int state) { record(QStringLiteral("SET_WINDOWSTATE %1").arg(state)); });
    QObject::connect(&manager, &TvwIpcManager::reqSetWindowPinning, [](bool pinning) {
        record(QStringLiteral("SET_WINDOWPINNING %1").arg(pinning ? 1 : 0));
    });
    QObject::connect(&manager, &TvwIpcManager::reqGetPlayingStatus,
                     [](int* status) { *status = PlayingStatus; });
}

void stallWhenAsked(QCoreApplication& app)
{
    const int stallMs = qEnvironmentVariableIntValue("TVW_STANDIN_STALL_MS");
    if (stallMs <= 0)
        return;
    auto* stall = new QTimer(&app);
    QObject::connect(stall, &QTimer::timeout, [stallMs] { QThread::msleep(stallMs); });
    stall->start(10);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString windowId = windowIdFrom(args);

    TvwProcessClaim claim(QStringLiteral("com.morlande.Tessaview.%1.pid").arg(windowId));
    if (!claim.claim())
        return -2;
    record(QStringLiteral("start %1 %2")
               .arg(QCoreApplication::applicationPid())
               .arg(args.mid(1).join(u' ')));

    TvwConfig config;
    config.setId(windowId);
    TvwIpcManager manager(&config);
    recordWindowCommands(manager);
    if (qEnvironmentVariableIntValue("TVW_STANDIN_KEEP_RUNNING") != 1)
        QObject::connect(&manager, &TvwIpcManager::reqQuitApp, &manager, &TvwIpcManager::quit);
    QObject::connect(&manager, &TvwIpcManager::finished, &app, &QCoreApplication::quit);
    QTimer::singleShot(qEnvironmentVariableIntValue("TVW_STANDIN_SERVE_AFTER_MS"), &manager,
                       &TvwIpcManager::startServer);
    stallWhenAsked(app);
    return app.exec();
}
