#include "IpcTestPeer.h"
#include "TvwConfig.h"
#include "TvwIpcAddress.h"
#include "TvwIpcManager.h"
#include "TvwIpcServerAsync.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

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

private:
    static QString path(const QString& windowId)
    {
        return TvwIpcAddress::socketPath(TvwIpcAddress::serverName(windowId));
    }
    static bool answersRunning(const QString& windowId)
    {
        IpcTestPeer peer(path(windowId));
        return peer.request(QStringLiteral("(X)[GET_RUNNING]")) ==
               QStringLiteral("(%1)[RET_RUNNING]true").arg(windowId);
    }
    static void startPeer(QProcess& process, const QString& windowId)
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(TVW_IPC_PEER), {QStringLiteral("serve"), windowId});
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(answersRunning(windowId), 10000);
    }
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
    connect(&manager, &TvwIpcManager::reqGetPlayingStatus, this, [&](int* status) {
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
    QTRY_COMPARE(quit.size(), 1);
    QCOMPARE(rect.size(), 1);
    QCOMPARE(rect.at(0).at(0).toRect(), QRect(1, 2, 30, 40));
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
    manager.quit();
    QTRY_COMPARE(finished.size(), 1);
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
    QCOMPARE(finished.size(), 1);
    QVERIFY(!QFileInfo::exists(path(config.id())));
}

void TestTvwIpcManager::secondProcessAnswersAndQuitsInOrder()
{
    const QString id = QStringLiteral("WID000000034");
    QProcess process;
    startPeer(process, id);
    IpcTestPeer peer(path(id));
    QCOMPARE(peer.request(QStringLiteral("(WID000000001)[QUIT]")),
             QStringLiteral("(%1)[RES_QUIT]ACT").arg(id));
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(path(id)));
}

void TestTvwIpcManager::staleSocketOfAKilledServerIsTakenOver()
{
    const QString id = QStringLiteral("WID000000035");
    QProcess process;
    startPeer(process, id);
    process.kill();
    QVERIFY(process.waitForFinished());
    QVERIFY(QFileInfo::exists(path(id)));

    TvwIpcServerAsync server(TvwIpcAddress::serverName(id), id);
    QSignalSpy started(&server, &TvwIpcServerAsync::serverStarted);
    server.startServer();
    QVERIFY(started.wait());
    QVERIFY(answersRunning(id));
}

void TestTvwIpcManager::liveServerKeepsItsName()
{
    const QString id = QStringLiteral("WID000000036");
    QProcess process;
    startPeer(process, id);
    {
        TvwIpcServerAsync server(TvwIpcAddress::serverName(id), id);
        QSignalSpy failed(&server, &TvwIpcServerAsync::serverStartingFailed);
        server.startServer();
        QVERIFY(failed.wait());
        QVERIFY(!server.isServerRunning());
    }
    QVERIFY(answersRunning(id));
    IpcTestPeer peer(path(id));
    QVERIFY(peer.request(QStringLiteral("(A)[QUIT]")).endsWith(u"ACT"));
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestTvwIpcManager)
#include "tst_tvwipcmanager.moc"
