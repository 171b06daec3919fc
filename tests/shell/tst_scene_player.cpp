#include "PlayerProcess.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");

using namespace PlayingStatus;

const QColor ContentColor(220, 30, 40);

bool xdotool(const QStringList& arguments)
{
    return XvfbServer::run(QStringLiteral("xdotool"), arguments);
}

// A press and release at a point of the desktop.
bool clickAt(const QPoint& point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                    QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// A left-button drag from one point of the desktop to another, in small steps.
bool dragFromTo(const QPoint& from, const QPoint& to)
{
    QStringList arguments{QStringLiteral("mousemove"), QString::number(from.x()),
                          QString::number(from.y()), QStringLiteral("mousedown"),
                          QStringLiteral("1")};
    constexpr int Steps = 10;
    for (int step = 1; step <= Steps; ++step) {
        const QPoint point = from + (to - from) * step / Steps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.03")
                  << QStringLiteral("mousemove") << QString::number(point.x())
                  << QString::number(point.y());
    }
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdotool(arguments);
}

QImage grab(const PlayerProcess& player)
{
    return QGuiApplication::primaryScreen()->grabWindow(player.window()).toImage();
}

bool isContent(const QColor& color)
{
    return qAbs(color.red() - ContentColor.red()) < 12 &&
           qAbs(color.green() - ContentColor.green()) < 12 &&
           qAbs(color.blue() - ContentColor.blue()) < 12;
}

} // namespace

// The window scene inside the real player: the bars and the play button over playing
// content, moving and resizing by the bars, and the navigation box, driven with the mouse
// on an X server of the test's own with a window manager.
class TestScenePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void clickPausesUntilBarsHide();
    void dragOnTopBarMovesWindow();
    void bottomCornersResize_data();
    void bottomCornersResize();
    void navigationButtonsDriveScreen();

private:
    void startPlaying(bool navigation = false);
    bool showBars(QElapsedTimer* sinceRelease = nullptr);

    QProcess m_openbox;
    QTemporaryDir m_content;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestScenePlayer::initTestCase()
{
    m_openbox.start(QStringLiteral("openbox"), {});
    QVERIFY(m_openbox.waitForStarted());
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(ContentColor);
    QVERIFY(picture.save(m_content.filePath(QStringLiteral("a.png"))));
    QVERIFY(picture.save(m_content.filePath(QStringLiteral("b.png"))));
}

void TestScenePlayer::cleanupTestCase()
{
    m_openbox.terminate();
    m_openbox.waitForFinished(5000);
}

void TestScenePlayer::init()
{
    PlayerProcess::clearData();
    m_player = std::make_unique<PlayerProcess>(MainWindow);
}

void TestScenePlayer::cleanup()
{
    if (m_player->process().state() == QProcess::Running && m_player->sendQuit())
        m_player->waitForExit();
    m_player.reset();
}

// A window of 800 x 600 at (200, 150) playing pictures of one colour for a minute each,
// past its start-up: the bars have hidden and playback runs.
void TestScenePlayer::startPlaying(bool navigation)
{
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [this, navigation](TvwConfig& config) {
        config.setDataDirPath(m_content.path());
        config.setDuration(60000);
        config.setWindowRect(QRect(200, 150, 800, 600));
        config.setWindowState(Qt::WindowNoState);
        config.setNavigationEnabled(navigation);
    }));
    m_player->start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(m_player->waitUntilServing());
    QVERIFY(m_player->waitForWindow());
    // A start-up on a starved machine: the window manager and the player share two cores.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), QRect(200, 150, 800, 600), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 20000);
    // The splash has gone and nothing lies over the content.
    QTRY_VERIFY_WITH_TIMEOUT(isContent(grab(*m_player).pixelColor(400, 5)), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(isContent(grab(*m_player).pixelColor(400, 300)), 30000);
}

// A press on the content outside the bars shows them; they are in place once the top bar
// covers the window's top edge.
bool TestScenePlayer::showBars(QElapsedTimer* sinceRelease)
{
    const QRect window = m_player->windowGeometry();
    if (!clickAt(window.topLeft() + QPoint(150, 200)))
        return false;
    if (sinceRelease)
        sinceRelease->start();
    return QTest::qWaitFor(
        [this] {
            const QImage image = grab(*m_player);
            return !isContent(image.pixelColor(400, 2)) &&
                   !isContent(image.pixelColor(400, image.height() - 3));
        },
        10000);
}

void TestScenePlayer::clickPausesUntilBarsHide()
{
    startPlaying();
    QElapsedTimer sinceRelease;
    QVERIFY(showBars(&sinceRelease));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Paused, 2000);
    // The play button: a black square at 60 % over the content in the centre.
    QTRY_VERIFY_WITH_TIMEOUT(grab(*m_player).pixelColor(400 - 40, 300 - 40).red() < 100, 2000);

    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Playing, 8000);
    // The clock started after the release was sent, so the full 5000 ms have passed.
    QVERIFY2(sinceRelease.elapsed() >= 5000, qPrintable(QString::number(sinceRelease.elapsed())));
    const QImage hidden = grab(*m_player);
    QVERIFY(isContent(hidden.pixelColor(400, 2)));
    QVERIFY(isContent(hidden.pixelColor(400, 597)));
    QTRY_VERIFY_WITH_TIMEOUT(isContent(grab(*m_player).pixelColor(400 - 40, 300 - 40)), 2000);
}

void TestScenePlayer::dragOnTopBarMovesWindow()
{
    startPlaying();
    QVERIFY(showBars());
    const QRect before = m_player->windowGeometry();
    // Over the title, right of the logo button.
    const QPoint from = before.topLeft() + QPoint(200, 10);
    QVERIFY(dragFromTo(from, from + QPoint(150, 90)));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), before.translated(150, 90), 3000);
    // Paused by the press that showed the bars, not started again by the drag.
    QCOMPARE(m_player->playingStatus(), Paused);
}

void TestScenePlayer::bottomCornersResize_data()
{
    QTest::addColumn<QPoint>("grip");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("bottom right") << QPoint(796, 596) << QPoint(120, 80)
                                  << QRect(200, 150, 920, 680);
    QTest::newRow("bottom left") << QPoint(3, 596) << QPoint(-120, 80) << QRect(80, 150, 920, 680);
    QTest::newRow("bottom right, smaller")
        << QPoint(796, 596) << QPoint(-300, -200) << QRect(200, 150, 500, 400);
}

void TestScenePlayer::bottomCornersResize()
{
    QFETCH(QPoint, grip);
    QFETCH(QPoint, travel);
    QFETCH(QRect, expected);

    startPlaying();
    const QRect before = m_player->windowGeometry();
    const QPoint from = before.topLeft() + grip;
    // The bars hide five seconds after the click that showed them; on a starved machine a
    // drag can come later and take no effect. It is made again then.
    bool resized = false;
    for (int attempt = 0; attempt < 3 && !resized; ++attempt) {
        QVERIFY(showBars());
        QVERIFY(dragFromTo(from, from + travel));
        resized = QTest::qWaitFor([&] { return m_player->windowGeometry() != before; }, 10000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry(), expected, 30000);
}

// The box sits at the right edge, centred: stop, pause and play from left to right.
void TestScenePlayer::navigationButtonsDriveScreen()
{
    startPlaying(true);
    const QRect window = m_player->windowGeometry();
    const QPoint play = window.topLeft() + QPoint(800 - 19, 300);
    const QPoint pause = play - QPoint(37, 0);
    const QPoint stop = pause - QPoint(37, 0);
    const QPoint centre(400, 300);

    QVERIFY(clickAt(pause));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Paused, 3000);
    QVERIFY(clickAt(stop));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->playingStatus(), Stopped, 3000);
    // The cover hides the content; the play button lies above it.
    QTRY_VERIFY_WITH_TIMEOUT(!isContent(grab(*m_player).pixelColor(100, 300)), 3000);
    QVERIFY(clickAt(play));
    // A screen started after a stop plays on from its next item.
    QTRY_VERIFY_WITH_TIMEOUT((m_player->playingStatus() & (Starting | Playing)) != 0, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(isContent(grab(*m_player).pixelColor(100, 300)), 3000);
    QVERIFY(!isContent(grab(*m_player).pixelColor(centre.x(), centre.y())));
}

TVW_XVFB_TEST_MAIN(TestScenePlayer)

#include "tst_scene_player.moc"
