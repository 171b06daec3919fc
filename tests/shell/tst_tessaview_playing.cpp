#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

using namespace Tvwa;

namespace {

using namespace PlayingStatus;

struct ContentStart
{
    QString line;
    qint64 seenAtMs;
};

enum class QuitBy { Signal, Socket };

} // namespace

// The player on the sample content: what plays when, and how the bars pause it.
class TestTessaviewPlaying : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void samplesPlayInOrderAtTheirTimes();
    void firstItemFollowsLogoWithLongDisplayTime();
    void barsPauseAndResume();
    void quitAfterVideoPrintsNoMediaError_data();
    void quitAfterVideoPrintsNoMediaError();

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

void TestTessaviewPlaying::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewPlaying::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewPlaying::init()
{
    PlayerProcess::clearData();
    QVERIFY(PlayerProcess::writeSettings(QStringLiteral("WID000000001"), [](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setDataDirPath(QStringLiteral(TVW_SAMPLES));
        config.setDuration(3000);
        config.setWindowRect(QRect(100, 100, 800, 450));
    }));
}

void TestTessaviewPlaying::samplesPlayInOrderAtTheirTimes()
{
    PlayerProcess player;
    QElapsedTimer clock;
    clock.start();
    player.start({QStringLiteral("--withoutSplashScreen")});

    // The log writer writes every 500 ms: lines are timed by when they appear.
    static const QRegularExpression contentStart(QStringLiteral("Content Start\\]\\t(.*)$"),
                                                 QRegularExpression::MultilineOption);
    QList<ContentStart> starts;
    QVERIFY(QTest::qWaitFor(
        [&] {
            QRegularExpressionMatchIterator it = contentStart.globalMatch(player.log());
            for (qsizetype i = 0; it.hasNext(); ++i) {
                const QString line = it.next().captured(1);
                if (i >= starts.size())
                    starts << ContentStart{line, clock.elapsed()};
            }
            return starts.size() >= 10;
        },
        90000));

    const QStringList expected{
        QStringLiteral("Type: Image; Path: %1/01-welcome.jpg"),
        QStringLiteral("Type: Image; Path: %1/02-what-plays.jpg"),
        QStringLiteral("Type: Image; Path: %1/03-endless-loop.png"),
        QStringLiteral("Type: PDF; Path: %1/04-three-pages.pdf; Page: 0"),
        QStringLiteral("Type: PDF; Path: %1/04-three-pages.pdf; Page: 1"),
        QStringLiteral("Type: PDF; Path: %1/04-three-pages.pdf; Page: 2"),
        QStringLiteral("Type: Video; Path: %1/05-test-pattern.mp4"),
        QStringLiteral("Type: Image; Path: %1/01-welcome.jpg"),
    };
    // The start-up logo comes first.
    qsizetype first = 0;
    while (first < starts.size() && !starts.at(first).line.contains(QLatin1StringView("01-")))
        ++first;
    QVERIFY(starts.size() - first >= expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(starts.at(first + i).line, expected.at(i).arg(QStringLiteral(TVW_SAMPLES)));
    // Still items and pages stay 3000 ms, give or take the writer's cycle and the transition.
    for (qsizetype i = first + 1; i < first + 7; ++i) {
        const qint64 gap = starts.at(i).seenAtMs - starts.at(i - 1).seenAtMs;
        QVERIFY2(gap >= 2000 && gap <= 4500,
                 qPrintable(QStringLiteral("%1 ms before %2").arg(gap).arg(starts.at(i).line)));
    }
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

// The start-up logo keeps its own 2 s whatever the display time; half of 600 s behind the logo
// would be 300 s.
void TestTessaviewPlaying::firstItemFollowsLogoWithLongDisplayTime()
{
    QVERIFY(PlayerProcess::writeSettings(QStringLiteral("WID000000001"),
                                         [](TvwConfig& config) { config.setDuration(600000); }));
    PlayerProcess player;
    QElapsedTimer clock;
    clock.start();
    player.start({QStringLiteral("--withoutSplashScreen")});

    const bool shown = QTest::qWaitFor(
        [&] { return player.log().contains(QLatin1StringView("[Content Start]")); }, 30000);
    QVERIFY2(shown,
             qPrintable(QStringLiteral("no content %1 ms after the start").arg(clock.elapsed())));
    qInfo("first content seen %lld ms after the start", clock.elapsed());
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

void TestTessaviewPlaying::barsPauseAndResume()
{
    PlayerProcess player;
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.waitForWindow());
    // The manager plays once the bars have hidden for the first time.
    QTRY_VERIFY_WITH_TIMEOUT(player.log().contains(QLatin1StringView("Tessaview started")), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(player.playingStatus(), Playing, 10000);

    // The first click may meet the scene's own start-up hiding of the bars; the second
    // shows the bars for the full time after its release.
    const QRect window = player.windowGeometry();
    qint64 pausedMs = 0;
    for (int click = 0; click < 2; ++click) {
        // Timed from the click: on a starved machine the pause can be seen late.
        QElapsedTimer sinceClick;
        sinceClick.start();
        QVERIFY(PlayerProcess::runTool(
            QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(window.center().x()),
             QString::number(window.center().y()), QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(player.playingStatus(), Paused, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(player.playingStatus(), Playing, 20000);
        pausedMs = sinceClick.elapsed();
    }
    // The bars hide 5000 ms after the release, and playing resumes.
    QVERIFY2(pausedMs >= 5000, qPrintable(QString::number(pausedMs)));
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
}

void TestTessaviewPlaying::quitAfterVideoPrintsNoMediaError_data()
{
    QTest::addColumn<QuitBy>("quitBy");
    QTest::newRow("SIGTERM") << QuitBy::Signal;
    QTest::newRow("QUIT over the socket") << QuitBy::Socket;
}

void TestTessaviewPlaying::quitAfterVideoPrintsNoMediaError()
{
    QFETCH(QuitBy, quitBy);
    const QString folder = QDir::home().filePath(QStringLiteral("video"));
    QVERIFY(QDir().mkpath(folder));
    const QString video = folder + QStringLiteral("/05-test-pattern.mp4");
    QFile::remove(video);
    QVERIFY(QFile::copy(QStringLiteral(TVW_SAMPLES "/05-test-pattern.mp4"), video));
    QVERIFY(PlayerProcess::writeSettings(
        QStringLiteral("WID000000001"), [&](TvwConfig& config) { config.setDataDirPath(folder); }));

    PlayerProcess player;
    player.process().setProcessChannelMode(QProcess::SeparateChannels);
    player.start({QStringLiteral("--withoutSplashScreen"), QStringLiteral("--noSilent")});
    // Started a second time, the clip has played to its end in the window once.
    QVERIFY2(
        QTest::qWaitFor(
            [&] { return player.log().count(QStringLiteral("Type: Video; Path: ") + video) >= 2; },
            90000),
        "the video's second start in the log");
    if (quitBy == QuitBy::Signal)
        QCOMPARE(::kill(pid_t(player.processId()), SIGTERM), 0);
    else
        QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
    QCOMPARE(player.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.process().exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(player.process().readAllStandardError());
    const qsizetype critical = errors.indexOf(QLatin1StringView("GStreamer-CRITICAL"));
    QVERIFY2(critical < 0, qPrintable(errors.mid(critical, 400)));
}

TVW_XVFB_TEST_MAIN(TestTessaviewPlaying)
#include "tst_tessaview_playing.moc"
