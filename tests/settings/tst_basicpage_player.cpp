#include "PlayerProcess.h"
#include "SettingsPanelDriver.h"
#include "TvwConfig.h"
#include "WindowManager.h"
#include "XvfbTestMain.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

const QString MainId = QStringLiteral("WID000000001");
using namespace PlayingStatus;

bool makeContent(const QTemporaryDir& dir, const QStringList& names, const QColor& color)
{
    for (const QString& name : names) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(color);
        if (!image.save(dir.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

// The Basic page in the real player: what the page changes reaches playback, the log writer
// and the settings row.
class TestBasicPagePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedFolderPlaysOnceCommitted();
    void invalidFolderChangesNothing();
    void orderAndLoggingTakeEffectAndSurviveRestart();

private:
    void startAndOpenPanel();
    void closePanelAndWaitForPlaying();
    [[nodiscard]] bool logShowsContentFrom(const QString& folder, int fromPosition) const;
    [[nodiscard]] QString storedDataDir() const;
    [[nodiscard]] QColor shownColour() const;
    bool waitForItemChanges(int count);

    std::unique_ptr<WindowManager> m_windowManager;
    QTemporaryDir m_first;
    QTemporaryDir m_second;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestBasicPagePlayer::initTestCase()
{
    // Two colours, so that the screen shows each change of item.
    QVERIFY(makeContent(m_first, {"a.png"}, Qt::red));
    QVERIFY(makeContent(m_first, {"b.png"}, Qt::green));
    QVERIFY(makeContent(m_second, {"c.png", "d.png"}, Qt::blue));
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestBasicPagePlayer::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestBasicPagePlayer::init()
{
    PlayerProcess::clearData();
    QVERIFY(PlayerProcess::writeSettings(MainId, [this](TvwConfig& config) {
        config.setDataDirPath(m_first.path());
        config.setDuration(1500);
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setWindowRect(QRect(100, 100, 900, 700));
    }));
    m_player = std::make_unique<PlayerProcess>(MainId);
}

void TestBasicPagePlayer::cleanup()
{
    if (m_player->process().state() == QProcess::Running) {
        m_player->sendQuit();
        m_player->waitForExit();
    }
    m_player.reset();
}

void TestBasicPagePlayer::startAndOpenPanel()
{
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(logShowsContentFrom(m_first.path(), 0), 15000);
    // The Basic page shows first, with the focus on its first theme button.
    QVERIFY(SettingsPanelDriver(*m_player).open());
}

void TestBasicPagePlayer::closePanelAndWaitForPlaying()
{
    QVERIFY(SettingsPanelDriver(*m_player).clickCloseButton());
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 15000);
}

bool TestBasicPagePlayer::logShowsContentFrom(const QString& folder, int fromPosition) const
{
    return m_player->log().indexOf(QStringLiteral("Path: %1/").arg(folder), fromPosition) >= 0;
}

QString TestBasicPagePlayer::storedDataDir() const
{
    QString path;
    PlayerProcess::readSettings(MainId,
                                [&](const TvwConfig& config) { path = config.dataDirPath(); });
    return path;
}

QColor TestBasicPagePlayer::shownColour() const
{
    const QRect window = m_player->windowGeometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(m_player->window(), window.width() / 2, window.height() / 2, 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

// Waits until the window has gone from one still to the other count times.
bool TestBasicPagePlayer::waitForItemChanges(int count)
{
    int changes = 0;
    QString shown;
    return QTest::qWaitFor(
        [&] {
            const QColor colour = shownColour();
            const QString now = colour.red() > 200 && colour.green() < 60   ? QStringLiteral("a")
                                : colour.green() > 200 && colour.red() < 60 ? QStringLiteral("b")
                                                                            : QString();
            if (!now.isEmpty() && now != shown) {
                if (!shown.isEmpty())
                    ++changes;
                shown = now;
            }
            return changes >= count;
        },
        30000);
}

void TestBasicPagePlayer::typedFolderPlaysOnceCommitted()
{
    startAndOpenPanel();
    if (QTest::currentTestFailed())
        return;
    // Light, Dark, System, then the data folder field.
    QVERIFY(SettingsPanelDriver::pressKeys({"Tab", "Tab", "Tab", "ctrl+a"}));
    QVERIFY(SettingsPanelDriver::typeText(m_second.path()));
    QVERIFY(SettingsPanelDriver::pressKeys({"Return"}));
    const int logged = int(m_player->log().size());
    closePanelAndWaitForPlaying();
    QTRY_VERIFY_WITH_TIMEOUT(logShowsContentFrom(m_second.path(), logged), 15000);
    QCOMPARE(storedDataDir(), m_second.path());
}

void TestBasicPagePlayer::invalidFolderChangesNothing()
{
    startAndOpenPanel();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(SettingsPanelDriver::pressKeys({"Tab", "Tab", "Tab", "ctrl+a"}));
    QVERIFY(SettingsPanelDriver::typeText(m_second.path() + QStringLiteral("/missing")));
    QVERIFY(SettingsPanelDriver::pressKeys({"Return"}));
    const int logged = int(m_player->log().size());
    closePanelAndWaitForPlaying();
    QTRY_VERIFY_WITH_TIMEOUT(logShowsContentFrom(m_first.path(), logged), 15000);
    QVERIFY(!logShowsContentFrom(m_second.path(), 0));
    QCOMPARE(storedDataDir(), m_first.path());
}

void TestBasicPagePlayer::orderAndLoggingTakeEffectAndSurviveRestart()
{
    startAndOpenPanel();
    if (QTest::currentTestFailed())
        return;
    // On to "Random" past the folder row, its validation, "Name" and the depth; the order is
    // saved at once.
    QVERIFY(SettingsPanelDriver::pressKeys(
        {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            bool shuffle = false;
            PlayerProcess::readSettings(
                MainId, [&](const TvwConfig& config) { shuffle = config.shufflePlayback(); });
            return shuffle;
        }(),
        5000);
    // Past the sub-window options, hidden on the main window, to "Enable Logging": the log
    // writer stops at once.
    QVERIFY(SettingsPanelDriver::pressKeys({"Tab", "space"}));
    closePanelAndWaitForPlaying();
    // The writer flushed every 500 ms while it ran and items change every 1500 ms: after two
    // changes anything written before the stop is in the file, and after two more each change
    // would have been written.
    QVERIFY(waitForItemChanges(2));
    const QString logged = m_player->log();
    QVERIFY(waitForItemChanges(2));
    QCOMPARE(m_player->log(), logged);

    QVERIFY(m_player->sendQuit());
    // Quitting after the writer was stopped at run time must not wait on it.
    QVERIFY(m_player->waitForExit());
    bool shuffle = false;
    bool logging = true;
    QVERIFY(PlayerProcess::readSettings(MainId, [&](const TvwConfig& config) {
        shuffle = config.shufflePlayback();
        logging = config.enableLogging();
    }));
    QVERIFY(shuffle);
    QVERIFY(!logging);
}

TVW_XVFB_TEST_MAIN(TestBasicPagePlayer)
#include "tst_basicpage_player.moc"
