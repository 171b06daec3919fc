#include "PlayerProcess.h"
#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

const QString MainId = QStringLiteral("WID000000001");
// The playing-state flags the socket reports.
constexpr int Playing = 0x04;
constexpr int Pausing = 0x08;
constexpr int Paused = 0x10;
// The Universal style's padding of a Pane, inside which the close button sits.
constexpr int PanePadding = 12;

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

private:
    void startWithPanelOpen();
    void clickCloseButton();
    void click(const QPoint& point);
    [[nodiscard]] int topBarHeight() const;
    [[nodiscard]] bool isPaneBackground(const QPoint& point) const;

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

    // A click shows the bars; their settings button at the left opens the panel.
    const QRect window = m_player->windowGeometry();
    click(window.center());
    int barHeight = -1;
    QTRY_VERIFY_WITH_TIMEOUT((barHeight = topBarHeight()) > 0, 5000);
    click(window.topLeft() + QPoint(barHeight / 2, barHeight / 2));
    QTRY_VERIFY_WITH_TIMEOUT(isPaused(m_player->playingStatus()), 5000);
    // The pause comes as the slide-in starts; the close button is in place once the panel's
    // dark pane covers the coloured content beside its category list.
    const QPoint besideList = window.topLeft() + QPoint(180, barHeight + 200);
    QTRY_VERIFY_WITH_TIMEOUT(isPaneBackground(besideList), 5000);
}

bool TestSettingsPanel::isPaneBackground(const QPoint& point) const
{
    const QColor shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, point.x(), point.y(), 1, 1)
                             .toImage()
                             .pixel(0, 0);
    return shown.red() < 30 && shown.green() < 30 && shown.blue() < 30;
}

void TestSettingsPanel::click(const QPoint& point)
{
    QVERIFY(XvfbServer::run(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(point.x()),
                             QString::number(point.y()), QStringLiteral("click"),
                             QStringLiteral("1")}));
}

int TestSettingsPanel::topBarHeight() const
{
    // The top bar ends in a light border line across the window (dark theme).
    const QRect window = m_player->windowGeometry();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), 200)
                            .toImage();
    for (int y = 1; y < shot.height(); ++y) {
        if (qGray(shot.pixel(window.width() / 2, y)) > 150 &&
            qGray(shot.pixel(window.width() / 4, y)) > 150) {
            return y + 1;
        }
    }
    return -1;
}

void TestSettingsPanel::clickCloseButton()
{
    const int barHeight = topBarHeight();
    QVERIFY(barHeight > 0);
    const QRect window = m_player->windowGeometry();
    const int side = barHeight - 2;
    const int x = window.right() - PanePadding - side / 2;
    click({x, window.top() + barHeight + PanePadding + side / 2});
}

void TestSettingsPanel::openPanelPausesAndClosingSavesAndResumes()
{
    startWithPanelOpen();
    if (QTest::currentTestFailed())
        return;
    const QDateTime before = storedUpdateTime();
    // The bars would hide and playback resume 5000 ms after the click; the open panel keeps both.
    QTest::qWait(6000);
    QVERIFY(isPaused(m_player->playingStatus()));

    // Update times are stored to the second, and seconds have passed since the last save.
    clickCloseButton();
    QTRY_VERIFY_WITH_TIMEOUT(storedUpdateTime() > before, 5000);
    // The bars hide after the slide-out, and playback resumes when they are gone.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 10000);
}

void TestSettingsPanel::failedSaveIsReported()
{
    startWithPanelOpen();
    if (QTest::currentTestFailed())
        return;
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(PlayerProcess::dataDir() + "/AppConfig.db");
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        clickCloseButton();
        QTRY_VERIFY_WITH_TIMEOUT(m_player->log().contains("database is locked"), 15000);
        QVERIFY(lock.exec("ROLLBACK"));
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    QVERIFY(m_player->log().contains("Settings: saving WID000000001 to "));
    // The panel still closes and playback goes on.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 10000);
}

TVW_XVFB_TEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
