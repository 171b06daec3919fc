// The real player under a low descriptor limit, with more silent peers than it may hold.
#include "PlayerProcess.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QLocalSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace Tvwa;

class TestTessaviewIpcLimits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void silentPeersLeaveThePlayerItsDescriptors_data();
    void silentPeersLeaveThePlayerItsDescriptors();
};

void TestTessaviewIpcLimits::init()
{
    // Each row starts from cleared player data and then writes settings for window WID000000001,
    // the id the running check at the end expects in its reply.
    PlayerProcess::clearData();
    const QString folder = PlayerProcess::stillFolder(QStringLiteral("still"), Qt::darkCyan);
    QVERIFY(PlayerProcess::writeSettings(QStringLiteral("WID000000001"), [&](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setDataDirPath(folder);
        config.setWindowRect(QRect(100, 100, 640, 360));
    }));
}

void TestTessaviewIpcLimits::silentPeersLeaveThePlayerItsDescriptors_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("160 descriptors") << 160;
    QTest::newRow("100 descriptors") << 100;
}

void TestTessaviewIpcLimits::silentPeersLeaveThePlayerItsDescriptors()
{
    QFETCH(int, limit);
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    const QString pid = QString::number(player.processId());
    // prlimit lowers the running player's soft and hard open-file limits to the row's value, both
    // set to the same number.
    QVERIFY(PlayerProcess::runTool(
        QStringLiteral("prlimit"),
        {QStringLiteral("--pid"), pid, QStringLiteral("--nofile=%1:%1").arg(limit)}));

    std::vector<std::unique_ptr<QLocalSocket>> silent;
    // 200 peers connect and never send, more than either row's limit (160 or 100) lets the player
    // hold as descriptors.
    for (int n = 0; n < 200; ++n) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(player.socketPath());
    }
    // Full, whether by the peers it may hold or by the descriptors it has.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     // Either message ends the wait: the player stops taking peers once it holds
                     // as many as it may, or once it runs out of descriptors. The wait lasts at
                     // most 30 s.
                     return player.log().contains(QStringLiteral("peers at once")) ||
                            player.log().contains(QStringLiteral("cannot take a new peer"));
                 },
                 30000),
             qPrintable(player.log()));

    // What a new video, a thread's wake-up pipe or the crash log need is still there.
    const auto open = QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                          .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                          .size();
    // Counts the entries in /proc/<pid>/fd. In the 100 row at least 32 must stay free, so at most
    // 68 may be open.
    QVERIFY2(limit - open >= 32, qPrintable(QStringLiteral("%1 of %2 open").arg(open).arg(limit)));

    // The player still answers a real request while the silent peers stay connected.
    QCOMPARE(player.ask(QStringLiteral("GET_RUNNING")),
             QStringLiteral("(WID000000001)[RET_RUNNING]true"));
    // The silent peers are dropped before quitting. A normal exit with code 0, no crash log and a
    // removed socket file show the shutdown ran to its end.
    silent.clear();
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 0);
    QVERIFY(player.crashLog().isEmpty());
    QVERIFY(!QFile::exists(player.socketPath()));
}

TVW_XVFB_TEST_MAIN(TestTessaviewIpcLimits)
#include "tst_tessaview_ipclimits.moc"
