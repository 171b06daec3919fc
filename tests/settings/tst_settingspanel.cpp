#include "PlayerProcess.h"
#include "SettingsPanelDriver.h"
#include "TvwConfig.h"
#include "WindowManager.h"
#include "XvfbTestMain.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

const QString MainId = QStringLiteral("WID000000001");
// The playing-state flags the socket reports.
using namespace PlayingStatus;

QDateTime storedUpdateTime()
{
    QDateTime time;
    PlayerProcess::readSettings(MainId,
                                [&](const TvwConfig& config) { time = config.updateTime(); });
    return time;
}

bool isPaused(int status)
{
    return status == Pausing || status == Paused;
}

// Whether the window manager keeps the window above all others.
bool isAbove(quint32 window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
    return xprop.waitForFinished(5000) &&
           xprop.readAllStandardOutput().contains("_NET_WM_STATE_ABOVE");
}

bool storedTopmost()
{
    bool topmost = false;
    PlayerProcess::readSettings(MainId,
                                [&](const TvwConfig& config) { topmost = config.topmost(); });
    return topmost;
}

} // namespace

// The settings panel in the real player: opened at start, closed with its own button.
class TestSettingsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openPanelPausesAndClosingSavesAndResumes();
    void failedSaveIsReported();
    void topmostBoxKeepsWindowAbove();

private:
    void startWithPanelOpen();
    void tickTopmost();

    QTemporaryDir m_content;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestSettingsPanel::initTestCase()
{
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(name[0] == 'a' ? Qt::red : Qt::blue));
        QVERIFY(image.save(m_content.filePath(QString::fromLatin1(name))));
    }
}

void TestSettingsPanel::init()
{
    PlayerProcess::clearData();
    QVERIFY(PlayerProcess::writeSettings(MainId, [this](TvwConfig& config) {
        config.setDataDirPath(m_content.path());
        config.setDuration(3000);
        config.setEnableLogging(true);
        config.setWindowRect(QRect(100, 100, 900, 600));
    }));
    m_player = std::make_unique<PlayerProcess>(MainId);
}

void TestSettingsPanel::cleanup()
{
    if (m_player->process().state() == QProcess::Running) {
        m_player->sendQuit();
        m_player->waitForExit();
    }
    m_player.reset();
}

void TestSettingsPanel::startWithPanelOpen()
{
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 30000);
    // The content plays on its own from the start; the window counts as started, and so can
    // be paused, once the bars' first hiding has started it.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->log().contains("Tessaview started"), 30000);

    // A click shows the bars; their settings button at the left opens the panel, which pauses.
    QVERIFY(SettingsPanelDriver(*m_player).open());
    QTRY_VERIFY_WITH_TIMEOUT(isPaused(m_player->playingStatus()), 15000);
}

// The shown page focuses its name label; Tab leads through the name field to the box.
void TestSettingsPanel::tickTopmost()
{
    const SettingsPanelDriver panel(*m_player);
    QVERIFY(panel.showCategory(1));
    QVERIFY(panel.waitUntilSettled());
    QVERIFY(SettingsPanelDriver::pressKeys(
        {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
    QTRY_VERIFY_WITH_TIMEOUT(isAbove(m_player->window()), 10000);
}

void TestSettingsPanel::openPanelPausesAndClosingSavesAndResumes()
{
    // Topmost is what the panel changes here, and only a window manager keeps a window above.
    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    startWithPanelOpen();
    if (QTest::currentTestFailed())
        return;
    const QDateTime before = storedUpdateTime();
    // The bars would hide and playback resume 5000 ms after the click; the open panel keeps both.
    QTest::qWait(6000);
    QVERIFY(isPaused(m_player->playingStatus()));
    // Nothing was changed: the row is left as it stands.
    QCOMPARE(storedUpdateTime(), before);

    tickTopmost();
    if (QTest::currentTestFailed())
        return;
    // Update times are stored to the second, and seconds have passed since the last save.
    QVERIFY(SettingsPanelDriver(*m_player).clickCloseButton());
    QTRY_VERIFY_WITH_TIMEOUT(storedTopmost(), 5000);
    QVERIFY(storedUpdateTime() > before);
    // The bars hide after the slide-out, and playback resumes when they are gone.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 10000);
}

void TestSettingsPanel::failedSaveIsReported()
{
    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    startWithPanelOpen();
    if (QTest::currentTestFailed())
        return;
    // The change is saved as the panel closes, while another program holds the database.
    tickTopmost();
    if (QTest::currentTestFailed())
        return;
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(PlayerProcess::dataDir() + "/AppConfig.db");
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(SettingsPanelDriver(*m_player).clickCloseButton());
        QTRY_VERIFY_WITH_TIMEOUT(m_player->log().contains("database is locked"), 30000);
        QVERIFY(lock.exec("ROLLBACK"));
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    QVERIFY(m_player->log().contains("Settings: saving WID000000001 to "));
    // The panel still closes and playback goes on, and the change lands once the lock is gone.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(storedTopmost(), 10000);
}

// Ticking "Topmost" on the Window page puts the running window above the others at once, as
// the window manager sees it; the setting is saved with the panel.
void TestSettingsPanel::topmostBoxKeepsWindowAbove()
{
    WindowManager windowManager;
    QVERIFY(windowManager.waitForStarted());
    m_player->start({QStringLiteral("--withoutSplashScreen"), QStringLiteral("--openSettings")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    const SettingsPanelDriver panel(*m_player);
    QVERIFY(panel.waitUntilSettled());
    QVERIFY(!isAbove(m_player->window()));

    tickTopmost();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(panel.clickCloseButton());
    QTRY_VERIFY_WITH_TIMEOUT(storedTopmost(), 10000);
}

TVW_XVFB_TEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
