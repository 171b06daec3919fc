#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TestChild.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDeadlineTimer>
#include <QTest>

#include <csignal>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
const QRect StartRect(100, 100, 640, 360);
const QRect MovedRect(320, 260, 640, 360);
// Shorter than the time the player gives a change it cannot save as it ends.
constexpr int BriefLockMs = 10000;
// What the player may take to end when its change cannot be saved, with room for a loaded
// machine.
constexpr int EndBoundMs = 20000;

enum class End { Quit, Terminate };

} // namespace

Q_DECLARE_METATYPE(End)

// The real player told to end while another program holds its settings file: the change made
// just before is saved once the file is free again, or, when it stays locked, the player ends
// all the same and its log says that the change was not saved.
class TestTessaviewBusyDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void quitBehindABriefLockKeepsTheChange_data();
    void quitBehindABriefLockKeepsTheChange();
    void quitBehindALastingLockEndsAndSaysSo_data();
    void quitBehindALastingLockEndsAndSaysSo();

private:
    bool startPlayer();
    // Moves the window through the socket, then ends the player as asked.
    bool moveAndEnd(End end);
    bool waitForNormalExit();

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestTessaviewBusyDatabase::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewBusyDatabase::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewBusyDatabase::init()
{
    PlayerProcess::clearData();
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setDataDirPath(PlayerProcess::stillFolder(QStringLiteral("stills"), Qt::blue));
        config.setWindowRect(StartRect);
    }));
}

void TestTessaviewBusyDatabase::cleanup()
{
    if (m_player) {
        m_player->sendQuit();
        m_player->waitForExit(EndBoundMs);
        m_player.reset();
    }
}

bool TestTessaviewBusyDatabase::startPlayer()
{
    m_player = std::make_unique<PlayerProcess>();
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    // Past the settings panel's load and the start of following the window.
    return m_player->waitUntilServing() && m_player->waitForWindow() &&
           m_player->waitForSteadyGeometry(StartRect, 10000) &&
           QTest::qWaitFor(
               [this] { return m_player->log().contains(QStringLiteral("[Content Start]")); },
               30000);
}

bool TestTessaviewBusyDatabase::moveAndEnd(End end)
{
    if (m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("320,260,640,360")) !=
            QStringLiteral("(WID000000001)[RES_RECT]ACT") ||
        !m_player->waitForSteadyGeometry(MovedRect, 10000)) {
        return false;
    }
    return end == End::Quit ? m_player->sendQuit()
                            : ::kill(pid_t(m_player->processId()), SIGTERM) == 0;
}

bool TestTessaviewBusyDatabase::waitForNormalExit()
{
    return m_player->waitForExit(EndBoundMs) &&
           m_player->process().exitStatus() == QProcess::NormalExit &&
           m_player->process().exitCode() == 0;
}

void TestTessaviewBusyDatabase::quitBehindABriefLockKeepsTheChange_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<QString>("underTheLock");

    const QString deleteRow =
        QStringLiteral("DELETE FROM AppConfig_TBL WHERE Id = '%1'").arg(MainWindow);
    QTest::newRow("QUIT") << End::Quit << QString();
    QTest::newRow("SIGTERM") << End::Terminate << QString();
    QTest::newRow("QUIT, row deleted by the lock holder") << End::Quit << deleteRow;
    QTest::newRow("SIGTERM, row deleted by the lock holder") << End::Terminate << deleteRow;
}

// The lock outlasts many of the player's tries but not its patience: the player is still
// there when the lock goes, and its change lands, in a row of its own again when the lock
// holder deleted it.
void TestTessaviewBusyDatabase::quitBehindABriefLockKeepsTheChange()
{
    QFETCH(End, end);
    QFETCH(QString, underTheLock);
    QVERIFY(startPlayer());
    TestChild lock;
    QCOMPARE(lock.start({QStringLiteral("lock"), PlayerProcess::databasePath(), underTheLock}),
             QByteArray("locked"));
    const QDeadlineTimer lockEnds(BriefLockMs);
    QVERIFY(moveAndEnd(end));

    QVERIFY2(!m_player->waitForExit(int(std::max<qint64>(1, lockEnds.remainingTime()))),
             "the player ended while its change could not be saved");
    QVERIFY(lock.finish());
    QVERIFY2(waitForNormalExit(), "the player did not end normally once the lock was gone");
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), MovedRect);
    const QString log = m_player->log();
    QVERIFY2(log.contains(QStringLiteral("Settings: saving WID000000001 to %1 landed after")
                              .arg(PlayerProcess::databasePath())),
             qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("not saved")), qPrintable(log));
}

void TestTessaviewBusyDatabase::quitBehindALastingLockEndsAndSaysSo_data()
{
    QTest::addColumn<End>("end");

    QTest::newRow("QUIT") << End::Quit;
    QTest::newRow("SIGTERM") << End::Terminate;
}

// A lock held for longer than the player waits: it ends all the same, and the last line its
// log writes before logging ends says that the change was not saved.
void TestTessaviewBusyDatabase::quitBehindALastingLockEndsAndSaysSo()
{
    QFETCH(End, end);
    QVERIFY(startPlayer());
    TestChild lock;
    QCOMPARE(lock.start({QStringLiteral("lock"), PlayerProcess::databasePath()}),
             QByteArray("locked"));
    QVERIFY(moveAndEnd(end));

    QVERIFY2(waitForNormalExit(), "the player did not end normally behind the lock");
    const QString log = m_player->log();
    QVERIFY2(log.contains(QStringLiteral("Tessaview will end")), qPrintable(log));
    // The last word on the change comes just before logging ends.
    const QStringList lines = log.trimmed().split(u'\n');
    QVERIFY2(lines.size() >= 2 && lines.last().endsWith(QStringLiteral("Logging will end")) &&
                 lines.at(lines.size() - 2)
                     .contains(QStringLiteral("[Critical]\tSettings: saving WID000000001 to %1 (")
                                   .arg(PlayerProcess::databasePath())) &&
                 lines.at(lines.size() - 2).endsWith(QStringLiteral("The change was not saved.")),
             qPrintable(log));
    QVERIFY(lock.finish());
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), StartRect);
}

TVW_XVFB_TEST_MAIN(TestTessaviewBusyDatabase)
#include "tst_tessaview_busydatabase.moc"
