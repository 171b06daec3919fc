// A second process for the IPC tests.
//   tvw_ipc_peer serve <window id>   serves like a player window until asked to QUIT or until
//                                    its standard input ends, then shuts its IPC manager down
//                                    and exits 0. Lines on standard input:
//                                      status <n>   the playing status to answer from now on
//                                                   ("answering <n>" once taken)
//                                      stall <ms>   blocks the GUI thread ("stalling", then
//                                                   "resumed" on standard output)
//                                      hold         blocks the GUI thread as stall does, until
//                                                   the next line comes
//                                      hog <n>      opens descriptors until all but n of the
//                                                   limit are taken ("hogging")
//                                    Each SET_RECT that reaches the GUI thread prints "rect".
//   tvw_ipc_peer ask <window id> <message>
//                                    sends one request with the client; prints the reply and
//                                    exits 0, exits 4 on an error, 5 when the client refuses
//   tvw_ipc_peer connect <path>      exits 0 when a connection to the socket succeeds, else 3
// Log lines go to standard error.
#include "TvwConfig.h"
#include "TvwIpcAddress.h"
#include "TvwIpcClient.h"
#include "TvwIpcManager.h"
#include "TvwLog.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <vector>

#include <fcntl.h>

#include <unistd.h>

using namespace Tvwa;

namespace {

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

// Reads the commands of standard input on the GUI thread; its end quits the manager.
class StdinCommands : public QObject
{
public:
    StdinCommands(TvwIpcManager& manager, int& playingStatus)
        : m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, &manager, &playingStatus] {
            char buffer[256];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0) {
                m_notifier.setEnabled(false);
                manager.quit();
                return;
            }
            m_pending.append(buffer, count);
            for (QByteArray line = takeLine(); !line.isNull(); line = takeLine())
                run(line, playingStatus);
        });
    }

private:
    // A null array until a whole line has come.
    QByteArray takeLine()
    {
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0)
            return {};
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        return line;
    }

    // Blocks until the next line has come, and takes it.
    void waitForLine()
    {
        while (takeLine().isNull()) {
            char buffer[256];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0)
                return;
            m_pending.append(buffer, count);
        }
    }

    void run(const QByteArray& line, int& playingStatus)
    {
        if (line == "hold") {
            say("stalling");
            waitForLine();
            say("resumed");
            return;
        }
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            return;
        if (words.at(0) == "status") {
            playingStatus = words.at(1).toInt();
            say(QByteArray("answering " + QByteArray::number(playingStatus)).constData());
        } else if (words.at(0) == "stall") {
            say("stalling");
            QThread::msleep(words.at(1).toULong());
            say("resumed");
        } else if (words.at(0) == "hog") {
            hog(words.at(1).toInt());
            say("hogging");
        }
    }

    // As the rest of a player does when it runs short: held until the process ends.
    static void hog(int left)
    {
        static std::vector<int> taken;
        for (int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC); descriptor >= 0;
             descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
            taken.push_back(descriptor);
        for (; left > 0 && !taken.empty(); --left) {
            ::close(taken.back());
            taken.pop_back();
        }
    }

    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

int serve(QCoreApplication& app, const QString& windowId)
{
    TvwConfig config;
    config.setId(windowId);
    TvwIpcManager manager(&config);
    int playingStatus = 0;
    StdinCommands commands(manager, playingStatus);
    QObject::connect(&manager, &TvwIpcManager::reqGetPlayingStatus,
                     [&playingStatus](int* status) { *status = playingStatus; });
    QObject::connect(&manager, &TvwIpcManager::reqSetRect, [] { say("rect"); });
    QObject::connect(&manager, &TvwIpcManager::reqQuitApp, &manager, &TvwIpcManager::quit);
    QObject::connect(&manager, &TvwIpcManager::finished, &app, &QCoreApplication::quit);
    manager.startServer();
    return app.exec();
}

int ask(QCoreApplication& app, const QString& windowId, const QString& message)
{
    TvwIpcClient client;
    QObject::connect(&client, &TvwIpcClient::recieved, [](const QString& reply) {
        say(reply.toUtf8().constData());
        QCoreApplication::exit(0);
    });
    QObject::connect(&client, &TvwIpcClient::errorOccured,
                     [](QLocalSocket::LocalSocketError) { QCoreApplication::exit(4); });
    if (!client.send(message, TvwIpcAddress::serverName(windowId)))
        return 5;
    return app.exec();
}

int probe(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(5000) ? 0 : 3;
}

int run(QCoreApplication& app, const QStringList& args)
{
    if (args.size() == 3 && args.at(1) == u"serve")
        return serve(app, args.at(2));
    if (args.size() == 4 && args.at(1) == u"ask")
        return ask(app, args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == u"connect")
        return probe(args.at(2));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TvwLog::start();
    const int code = run(app, app.arguments());
    TvwLog::stop();
    return code;
}
