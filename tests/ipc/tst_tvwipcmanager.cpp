/*
 * Exercises the instance server from three sides: TvwIpcManager run in this process,
 * TvwIpcServerAsync started directly, and separate peer processes driven through IpcPeerProcess
 * and QProcess. Requests go through IpcTestPeer, which sends a request to a socket path and
 * returns the reply text. The tests follow the server's life: start, answering, signals handed to
 * receivers, quit and removal of the socket file. Then they cover contested names: a file left by
 * a killed server, a live server without the lock, two processes started together and, when run as
 * root, socket folders and files owned by other users. Each test uses its own window id, so one
 * test's socket path never meets another's.
 */
#include "IpcPeerProcess.h"
#include "IpcTestPeer.h"
#include "TvwConfig.h"
#include "TvwIpcAddress.h"
#include "TvwIpcManager.h"
#include "TvwIpcServerAsync.h"
#include "TvwWindowIds.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Tvwa;

class TestTvwIpcManager : public QObject
{
    Q_OBJECT

private slots:
    void emptyIdServesAsTheMainWindow();
    void requestsReachTheReceiverOnTheGuiThread();
    void quitTwiceFinishesOnce();
    void quitRightAfterStartFinishesAtOnce();
    void secondProcessAnswersAndQuitsInOrder();
    void staleSocketOfAKilledServerIsTakenOver();
    void liveServerKeepsItsName();
    void stoppingLeavesASocketItDidNotBind();
    void serversStartedTogetherNeverBothListen();
    void foreignSocketFolderIsNeitherServedNorAsked();
    void anotherUsersSocketFileIsNamedAsSuch();

private:
    static QString path(const QString& windowId) { return IpcPeerProcess::socketPath(windowId); }
    static bool answersRunning(const QString& windowId)
    {
        return IpcPeerProcess::answersRunning(windowId);
    }
    // Waits until finished has been emitted exactly once, so a test can end only after the manager
    // has shut down.
    static void quitManager(TvwIpcManager& manager)
    {
        QSignalSpy finished(&manager, &TvwIpcManager::finished);
        manager.quit();
        QTRY_COMPARE(finished.size(), 1);
    }
};

void TestTvwIpcManager::emptyIdServesAsTheMainWindow()
{
    TvwConfig config;
    QVERIFY(config.id().isEmpty());
    TvwIpcManager manager(&config);
    manager.startServer();
    // A config with no id is served under WID000000001.
    QTRY_VERIFY(answersRunning(QStringLiteral("WID000000001")));
    quitManager(manager);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("WID000000001"))));
}

void TestTvwIpcManager::requestsReachTheReceiverOnTheGuiThread()
{
    const QString id = QStringLiteral("WID000000031");
    TvwConfig config;
    config.setId(id);
    TvwIpcManager manager(&config);
    bool offGuiThread = false;
    // The handler answers through the pointer, so the manager must call it directly on this thread
    // and only then read the status. The reply "4" proves it read the value afterwards.
    connect(&manager, &TvwIpcManager::reqGetPlayingStatus, this, [&](int* status) {
        // Accumulates with |=, so a single call off the test's thread fails the check, whatever
        // the later calls do.
        offGuiThread |= QThread::currentThread() != thread();
        *status = 4;
    });
    QSignalSpy quit(&manager, &TvwIpcManager::reqQuitApp);
    QSignalSpy rect(&manager, &TvwIpcManager::reqSetRect);
    QSignalSpy state(&manager, &TvwIpcManager::reqSetWindowState);
    QSignalSpy move(&manager, &TvwIpcManager::reqMoveToScreen);
    QSignalSpy pinning(&manager, &TvwIpcManager::reqSetWindowPinning);
    manager.startServer();
    QTRY_VERIFY(answersRunning(id));

    // Every request uses a new IpcTestPeer, so each travels on its own connection.
    const auto ask = [&](const char* request) {
        IpcTestPeer peer(path(id));
        return peer.request(QString::fromUtf8(request));
    };
    QCOMPARE(ask("(X)[GET_PLAYINGSTATUS]"), QStringLiteral("(%1)[RET_PLAYINGSTATUS]4").arg(id));
    QVERIFY(!offGuiThread);
    QVERIFY(ask("(X)[SET_RECT]1,2,30,40").endsWith(u"ACT"));
    QVERIFY(ask("(X)[SET_WINDOWSTATE]1").endsWith(u"ACT"));
    QVERIFY(ask("(X)[MOVE_TO_SCREEN]1930,5").endsWith(u"ACT"));
    QVERIFY(ask("(X)[SET_WINDOWPINNING]true").endsWith(u"ACT"));
    QVERIFY(ask("(X)[QUIT]").endsWith(u"ACT"));
    // The quit signal may come after the reply, hence the waiting compare; the other spies are
    // filled by then.
    QTRY_COMPARE(quit.size(), 1);
    QCOMPARE(rect.size(), 1);
    QCOMPARE(rect.at(0).at(0).toRect(), QRect(1, 2, 30, 40));
    // The window state argument 1 arrives as Qt::WindowMinimized.
    QCOMPARE(state.at(0).at(0).toInt(), int(Qt::WindowMinimized));
    QCOMPARE(move.at(0).at(0).toPoint(), QPoint(1930, 5));
    QCOMPARE(pinning.at(0).at(0).toBool(), true);
    quitManager(manager);
}

void TestTvwIpcManager::quitTwiceFinishesOnce()
{
    TvwConfig config;
    config.setId(QStringLiteral("WID000000032"));
    TvwIpcManager manager(&config);
    manager.startServer();
    QTRY_VERIFY(answersRunning(config.id()));
    QSignalSpy finished(&manager, &TvwIpcManager::finished);
    manager.quit();
    // A second quit while the first is still finishing must not emit finished again.
    manager.quit();
    QTRY_COMPARE(finished.size(), 1);
    // Waits 50 ms so that a late second finished would be counted.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!QFileInfo::exists(path(config.id())));
}

void TestTvwIpcManager::quitRightAfterStartFinishesAtOnce()
{
    TvwConfig config;
    config.setId(QStringLiteral("WID000000033"));
    TvwIpcManager manager(&config);
    QSignalSpy finished(&manager, &TvwIpcManager::finished);
    manager.startServer();
    manager.quit();
    // Compared without waiting: a quit before the server is up must emit finished before quit
    // returns, and leave no socket file.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!QFileInfo::exists(path(config.id())));
}

void TestTvwIpcManager::secondProcessAnswersAndQuitsInOrder()
{
    const QString id = QStringLiteral("WID000000034");
    IpcPeerProcess server(id);
    QVERIFY(server.startAndWaitUntilServing());
    QProcess& process = server.process();
    IpcTestPeer peer(path(id));
    // The reply to QUIT must arrive before the process exits, and it carries the server's id, not
    // the request's.
    QCOMPARE(peer.request(QStringLiteral("(WID000000001)[QUIT]")),
             QStringLiteral("(%1)[RES_QUIT]ACT").arg(id));
    QVERIFY(server.waitForExit());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(path(id)));
}

void TestTvwIpcManager::staleSocketOfAKilledServerIsTakenOver()
{
    const QString id = QStringLiteral("WID000000035");
    IpcPeerProcess killed(id);
    QVERIFY(killed.startAndWaitUntilServing());
    QProcess& process = killed.process();
    // A killed process cannot remove its socket file, and the next check requires that the file is
    // still there.
    process.kill();
    QVERIFY(process.waitForFinished());
    QVERIFY(QFileInfo::exists(path(id)));

    TvwIpcServerAsync server(TvwIpcAddress::serverName(id), id);
    QSignalSpy started(&server, &TvwIpcServerAsync::serverStarted);
    server.startServer();
    // The new server starts on the path that still holds the dead server's file.
    QVERIFY(started.wait());
    QVERIFY(answersRunning(id));
}

void TestTvwIpcManager::liveServerKeepsItsName()
{
    const QString id = QStringLiteral("WID000000036");
    IpcPeerProcess live(id);
    QVERIFY(live.startAndWaitUntilServing());
    QProcess& process = live.process();
    {
        TvwIpcServerAsync server(TvwIpcAddress::serverName(id), id);
        QSignalSpy failed(&server, &TvwIpcServerAsync::serverStartingFailed);
        server.startServer();
        // Another process answers at this name, so starting must fail, and the server must report
        // that it is not running.
        QVERIFY(failed.wait());
        QVERIFY(!server.isServerRunning());
    }
    // Leaving the scope destroyed the failed server; the live one must still answer on its socket
    // afterwards.
    QVERIFY(answersRunning(id));
    IpcTestPeer peer(path(id));
    QVERIFY(peer.request(QStringLiteral("(A)[QUIT]")).endsWith(u"ACT"));
    QVERIFY(live.waitForExit());
    QCOMPARE(process.exitCode(), 0);
}

void TestTvwIpcManager::stoppingLeavesASocketItDidNotBind()
{
    const QString id = QStringLiteral("WID000000037");
    IpcPeerProcess server(id);
    QVERIFY(server.startAndWaitUntilServing());
    // Another socket has the name now, as after a takeover the first server did not notice.
    QVERIFY(QFile::remove(path(id)));
    QLocalServer other;
    QVERIFY(other.listen(path(id)));

    // The stopped server must not remove a file it did not bind: the path still exists and still
    // leads to the other QLocalServer.
    QVERIFY(server.stop());
    QVERIFY(QFileInfo::exists(path(id)));
    QLocalSocket probe;
    probe.connectToServer(path(id));
    QVERIFY(probe.waitForConnected(1000));
}

void TestTvwIpcManager::serversStartedTogetherNeverBothListen()
{
    for (int round = 0; round < 10; ++round) {
        // Every round uses a new id (300 up to 309), so a file left by one round cannot decide the
        // next.
        const QString id = TvwWindowIds::windowIdFromNumber(300 + round);
        IpcPeerProcess first(id);
        IpcPeerProcess second(id);
        first.start();
        second.start();
        // A process that loses the name logs this line with the path. Exactly one of the two may
        // log it.
        const QByteArray lost = "cannot listen on " + path(id).toUtf8();
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return first.log().contains(lost) || second.log().contains(lost); }, 10000),
            qPrintable(QStringLiteral("round %1: both listen").arg(round)));
        const bool firstLost = first.log().contains(lost);
        IpcPeerProcess& loser = firstLost ? first : second;
        IpcPeerProcess& winner = firstLost ? second : first;
        QVERIFY(!winner.log().contains(lost));

        // The loser stops first, so the check after it shows its stop did not disturb the winner's
        // socket.
        QVERIFY(loser.stop());
        QVERIFY2(answersRunning(id), winner.log().constData());
        QVERIFY(winner.stop());
        // After both stop, no socket file is left.
        QVERIFY(!QFileInfo::exists(path(id)));
    }
}

void TestTvwIpcManager::foreignSocketFolderIsNeitherServedNorAsked()
{
    if (::geteuid() != 0)
        QSKIP("Folders of other users need root");
    // The player runs as nobody (65534) without a runtime folder; user 65533 has made its
    // fallback folder first and serves an impostor in it.
    const QString folder = QStringLiteral("/tmp/tessaview-65534");
    // The player fixes the folder's name: test runs side by side on one machine take turns.
    QLockFile turn(folder + QStringLiteral(".test-lock"));
    // The fixed folder name is shared by every run on the machine, so the test waits up to 120 s
    // for the lock file.
    QVERIFY2(turn.tryLock(120000), "another test run kept the folder for 120 s");
    const QString id = QStringLiteral("WID000000041");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkdir(folder));
    const auto removeFolder = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    // The folder belongs to 65533, not to the 65534 the player runs as; mode 0755 still lets the
    // player enter and read it.
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65533, 65533), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QLocalServer impostor;
    // Any user may connect to the impostor, so only the player's own refusal can keep it from
    // asking.
    impostor.setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(impostor.listen(folder + QStringLiteral("/TvwServer_") + id));
    int asked = 0;
    connect(&impostor, &QLocalServer::newConnection, this, [&] {
        while (QLocalSocket* socket = impostor.nextPendingConnection()) {
            ++asked;
            // Every connection is counted and given a reply, so any contact from the player would
            // show in asked.
            socket->write(IpcTestPeer::frame(QStringLiteral("(%1)[RET_PLAYINGSTATUS]999").arg(id)));
            socket->disconnectFromServer();
        }
    });

    const auto runAsPlayer = [](QProcess& process, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without XDG_RUNTIME_DIR the player falls back to the shared /tmp folder that the
        // impostor holds.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] {
            // The group is set before the user, because once the process runs as 65534 it may no
            // longer change its group; exit code 6 marks a failed switch.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(6);
        });
        process.start(QStringLiteral(TVW_IPC_PEER), arguments);
    };
    const QByteArray logged = "The socket folder /tmp/tessaview-65534 is not used, so no instance "
                              "server is started or reached there: it belongs to user 65533";

    QProcess client;
    runAsPlayer(client, {QStringLiteral("ask"), id, QStringLiteral("(X)[GET_PLAYINGSTATUS]")});
    // The impostor answers on this thread, so the client is awaited with the events running.
    QVERIFY(QTest::qWaitFor([&client] { return client.state() == QProcess::NotRunning; }, 10000));
    const QByteArray clientLog = client.readAllStandardError();
    QVERIFY2(client.readAllStandardOutput().isEmpty(), clientLog.constData());
    // The client must end without output and with code 5, and its log must name the folder's
    // owner.
    QCOMPARE(client.exitCode(), 5);
    QVERIFY2(clientLog.contains(logged), clientLog.constData());

    QProcess server;
    runAsPlayer(server, {QStringLiteral("serve"), id});
    QByteArray serverLog;
    QVERIFY(QTest::qWaitFor(
        [&] {
            serverLog += server.readAllStandardError();
            return serverLog.contains(logged);
        },
        10000));
    // Closing standard input ends the serving peer; it must exit with 0 after refusing the folder.
    server.closeWriteChannel();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitCode(), 0);
    // Neither the ask nor the server touched the impostor, and its socket file was left in place.
    QCOMPARE(asked, 0);
    QVERIFY(QFileInfo(folder + QStringLiteral("/TvwServer_") + id).exists());
}

void TestTvwIpcManager::anotherUsersSocketFileIsNamedAsSuch()
{
    if (::geteuid() != 0)
        QSKIP("Files of other users need root");
    // The player runs as nobody (65534); root has left a socket file in its folder, which
    // nobody may connect to.
    // Straight under /tmp: nobody cannot pass through the test's own temporary folder.
    QTemporaryDir runtime(QStringLiteral("/tmp/tvw-other-user-XXXXXX"));
    QVERIFY(runtime.isValid());
    const QString folder = runtime.filePath(QStringLiteral("tessaview"));
    QVERIFY(QDir().mkdir(folder));
    // Both the runtime folder and its tessaview folder belong to 65534 with mode 0700, as a
    // runtime folder of that user would.
    for (const QString& path : {runtime.path(), folder}) {
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0700), 0);
    }
    const QString id = QStringLiteral("WID000000043");
    const QByteArray left = QFile::encodeName(folder + QStringLiteral("/TvwServer_") + id);
    // Root binds a socket and closes it at once, so only the file remains.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, left.constData(), size_t(left.size()) + 1);
    QCOMPARE(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
    // Mode 0755 gives other users no write permission on the socket file, and that permission is
    // needed to connect to it.
    QCOMPARE(::chmod(left.constData(), 0755), 0);

    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the player at this runtime folder instead of falling back to /tmp.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    server.setProcessEnvironment(environment);
    server.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(6);
    });
    server.start(QStringLiteral(TVW_IPC_PEER), {QStringLiteral("serve"), id});
    QByteArray log;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     log += server.readAllStandardError();
                     // The player must name the owner of the file that blocks its path and still
                     // exit with 0.
                     return log.contains("a socket file of user 0 is in the way");
                 },
                 10000),
             log.constData());
    server.closeWriteChannel();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitCode(), 0);
    // The other user's file is not removed.
    QVERIFY(QFileInfo::exists(QFile::decodeName(left)));
}

QTEST_GUILESS_MAIN(TestTvwIpcManager)
#include "tst_tvwipcmanager.moc"
