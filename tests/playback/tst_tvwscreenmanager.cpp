#include "ScreenSceneTest.h"

#include "../ipc/IpcTestPeer.h"

#include "LogReader.h"
#include "TestPdfFiles.h"
#include "TvwAbstractMediaItem.h"
#include "TvwConfig.h"
#include "TvwIpcAddress.h"
#include "TvwIpcManager.h"
#include "TvwLog.h"
#include "TvwScreenManager.h"
#include "XvfbTestMain.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace Tvwa;

namespace {

QByteArray pngBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG header that claims 20000 x 20000 pixels, with no picture data behind it.
QByteArray hugePngHeader()
{
    QByteArray bytes = pngBytes().left(33);
    const char size[] = {0, 0, 0x4e, 0x20};
    bytes.replace(16, 4, size, 4);
    bytes.replace(20, 4, size, 4);
    return bytes;
}

// Every kind of broken file; returns false when one could not be made. A file without read
// permission stays readable to root, so it is left out then.
bool writeBrokenFiles(const QString& folder)
{
    const QDir dir(folder);
    const QString unreadable = dir.filePath("7 unreadable.png");
    const bool written = writeFile(dir.filePath("2 truncated.png"), pngBytes().left(40)) &&
                         writeFile(dir.filePath("3 empty.jpg"), {}) &&
                         writeFile(dir.filePath("4 text.png"), "not a picture") &&
                         writeFile(dir.filePath("5 huge.png"), hugePngHeader()) &&
                         QFile::link(dir.filePath("gone.png"), dir.filePath("6 dangling.png")) &&
                         writeFile(unreadable, pngBytes()) &&
                         QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    QFile probe(unreadable);
    if (probe.open(QIODevice::ReadOnly)) {
        probe.close();
        return written && probe.remove();
    }
    return written;
}

qint64 processCpuMsec()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

QColor centreColour(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestTvwScreenManager : public ScreenSceneTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsStillsAndPdfPagesInOrder_data();
    void playsStillsAndPdfPagesInOrder();
    void buildsHeadTransitionOnlyWhereOneIsDrawn_data();
    void buildsHeadTransitionOnlyWhereOneIsDrawn();
    void playsVideosToTheirEnd();
    void skipsBrokenFiles();
    void pacesFolderOfBrokenFiles();
    void movesOnFromItemWithoutView();
    void answersPlayingStatusOverIpc();
};

void TestTvwScreenManager::initTestCase()
{
    setUpCase();
}

void TestTvwScreenManager::init()
{
    setUpTest();
    config()->setDuration(1000);
    config()->setTransTypeNumber(0);
    config()->setLogContentStart(true);
    TvwLog::setLogContentStart(true);
}

void TestTvwScreenManager::cleanup()
{
    tearDownTest();
}

void TestTvwScreenManager::playsStillsAndPdfPagesInOrder_data()
{
    QTest::addColumn<int>("transitionType");
    QTest::addColumn<int>("directions");
    QTest::newRow("no transition") << 0 << 2;
    QTest::newRow("fade") << 2 << 2;
    QTest::newRow("wipe, two directions") << 3 << 6;
    QTest::newRow("random") << -1 << 2;
}

// One pass over stills and the pages of a PDF, the wrap to the first still included: each
// start logs its content-start line and leaves the screen playing; once a switch is over only
// the current item's view is visible.
void TestTvwScreenManager::playsStillsAndPdfPagesInOrder()
{
    QFETCH(int, transitionType);
    QFETCH(int, directions);
    config()->setTransTypeNumber(transitionType);
    config()->setTransDirections(directions);
    config()->setTransDuration(300);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    QVERIFY(writePdf(contentPath("3 doc.pdf"), 3));
    startScene();

    waitForStarts(7);
    const QStringList expected = {"logo",        "1 red.png",   "2 blue.png", "3 doc.pdf#0",
                                  "3 doc.pdf#1", "3 doc.pdf#2", "1 red.png"};
    QCOMPARE(scene()->startLabels().mid(0, 7), expected);
    QCOMPARE(scene()->screen()->state(), TvwDefs::PlayingStates(TvwDefs::PS_Playing));
    const TvwScreenManager::Item previous = scene()->screen()->previousItem();
    QVERIFY(previous);
    QTRY_VERIFY_WITH_TIMEOUT(!previous->visualItem()->isVisible(), WaitLimit);
    QVERIFY(scene()->screen()->currentItem()->visualItem()->isVisible());

    const QStringList contentStarts = contentStartLines(LogReader::stopAndRead(appDataPath()));
    const QString folder = QDir::toNativeSeparators(contentPath());
    QCOMPARE(contentStarts.mid(0, 6),
             QStringList({"Type: Image; Path: " + folder + "1 red.png",
                          "Type: Image; Path: " + folder + "2 blue.png",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 0",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 1",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 2",
                          "Type: Image; Path: " + folder + "1 red.png"}));
    LogReader::start(appDataPath());
}

void TestTvwScreenManager::buildsHeadTransitionOnlyWhereOneIsDrawn_data()
{
    QTest::addColumn<int>("transitionType");
    QTest::addColumn<bool>("disableOnVideo");
    QTest::addColumn<bool>("videoComesIn");
    QTest::addColumn<bool>("transition");

    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("common") << 1 << false << false << false;
    QTest::newRow("outside the table") << 999 << false << false << false;
    QTest::newRow("fade") << 2 << false << false << true;
    QTest::newRow("random") << -1 << false << false << true;
    QTest::newRow("fade to a video") << 2 << false << true << true;
    QTest::newRow("fade to a video, off on videos") << 2 << true << true << false;
    QTest::newRow("fade to a still, off on videos") << 2 << true << false << true;
}

// Only the types a shader draws build a head transition, and no video comes in through one
// while the setting says so; the switch then hides the outgoing picture at once.
void TestTvwScreenManager::buildsHeadTransitionOnlyWhereOneIsDrawn()
{
    QFETCH(int, transitionType);
    QFETCH(bool, disableOnVideo);
    QFETCH(bool, videoComesIn);
    QFETCH(bool, transition);
    config()->setTransTypeNumber(transitionType);
    config()->setTransDuration(300);
    config()->setDisableHeadTransitionOnVideo(disableOnVideo);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    const QString incoming =
        videoComesIn ? QStringLiteral("2 blue.mp4") : QStringLiteral("2 blue.png");
    if (videoComesIn)
        QVERIFY(QFile::copy(QStringLiteral(TVW_TEST_DATA_DIR "/video/blue-h264.mp4"),
                            contentPath(incoming)));
    else
        QVERIFY(writeStill(contentPath(incoming), Qt::blue));
    startScene();

    waitForStarts(3);
    const QList<ScreenScene::Start> starts = scene()->starts();
    QCOMPARE(starts.at(2).label, incoming);
    QCOMPARE(starts.at(2).transition, transition);
    if (!transition)
        QVERIFY(!scene()->screen()->previousItem()->visualItem()->isVisible());
}

// An H.264 clip and a VP9 clip, one after the other and after a still, each shown with its own
// picture and switched by its own end.
void TestTvwScreenManager::playsVideosToTheirEnd()
{
    config()->setVideoUseOwnDuration(true);
    config()->setTransTypeNumber(2);
    config()->setTransDuration(300);
    const QString videos = QStringLiteral(TVW_TEST_DATA_DIR "/video/");
    QVERIFY(QFile::copy(videos + "blue-h264.mp4", contentPath("1 blue.mp4")));
    QVERIFY(QFile::copy(videos + "yellow-vp9.webm", contentPath("2 yellow.webm")));
    QVERIFY(writeStill(contentPath("3 red.png"), Qt::red));
    startScene();

    const QList<std::pair<QString, QColor>> expected = {{"1 blue.mp4", Qt::blue},
                                                        {"2 yellow.webm", Qt::yellow},
                                                        {"3 red.png", Qt::red},
                                                        {"1 blue.mp4", Qt::blue}};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        waitForStarts(int(i) + 2);
        QCOMPARE(scene()->startLabels().at(i + 1), expected.at(i).first);
        // Once the transition is over, before the next item starts.
        const QColor wanted = expected.at(i).second;
        QColor shown;
        const auto showsWanted = [&] {
            shown = centreColour(scene()->grab());
            return qAbs(shown.red() - wanted.red()) < 40 &&
                   qAbs(shown.green() - wanted.green()) < 40 &&
                   qAbs(shown.blue() - wanted.blue()) < 40;
        };
        bool seen = false;
        QTRY_VERIFY_WITH_TIMEOUT((seen = showsWanted()) || scene()->starts().size() > i + 2,
                                 WaitLimit);
        QVERIFY2(seen, qPrintable(expected.at(i).first + " showed " + shown.name()));
    }
    // A 2 s clip switches at its end, not after the 1 s display time.
    const QList<ScreenScene::Start> starts = scene()->starts();
    QVERIFY2(starts.at(2).msec - starts.at(1).msec >= 1800,
             qPrintable(QString::number(starts.at(2).msec - starts.at(1).msec)));
}

// Broken files between two stills are skipped; the still after them starts at its time.
void TestTvwScreenManager::skipsBrokenFiles()
{
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeBrokenFiles(contentPath()));
    QVERIFY(writeStill(contentPath("8 blue.png"), Qt::blue));
    startScene();

    waitForStarts(4);
    QCOMPARE(scene()->startLabels().mid(0, 4),
             QStringList({"logo", "1 red.png", "8 blue.png", "1 red.png"}));
    const QList<ScreenScene::Start> starts = scene()->starts();
    const qint64 redShown = starts.at(2).msec - starts.at(1).msec;
    QVERIFY2(redShown >= 900 && redShown < 2000, qPrintable(QString::number(redShown)));
}

// With nothing playable the loop keeps trying, but paced: well under a tenth of a core.
// Paced, a pass over the broken files comes once per display time, a few dozen reports in the
// eight seconds watched; unpaced they come by the thousand, and the loop is stopped at the
// runaway mark so that the waits return and the check fails at once.
void TestTvwScreenManager::pacesFolderOfBrokenFiles()
{
    constexpr int RunawayReports = 200;
    QVERIFY(writeBrokenFiles(contentPath()));
    startScene();
    QObject watch;
    int reports = 0;
    connect(scene()->screen(), &TvwScreenManager::mediaItemErrorOccured, &watch, [&] {
        if (++reports == RunawayReports)
            scene()->screen()->stop();
    });
    const auto runaway = [&] { return reports >= RunawayReports; };

    waitForStarts(1);
    QVERIFY2(!QTest::qWaitFor(runaway, 3000), "failures are not paced");
    const qint64 cpuBefore = processCpuMsec();
    QElapsedTimer wall;
    wall.start();
    QVERIFY2(!QTest::qWaitFor(runaway, 5000), "failures are not paced");
    const double share = double(processCpuMsec() - cpuBefore) / double(wall.elapsed());
    QVERIFY2(share < 0.1, qPrintable(QString::number(share)));
    QVERIFY2(scene()->startLabels() == QStringList({"logo"}),
             qPrintable(scene()->startLabels().join(", ")));
}

// A video whose view cannot be made is skipped like a broken file, and logged once.
void TestTvwScreenManager::movesOnFromItemWithoutView()
{
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeFile(contentPath("2 clip.mp4"), {}));
    QVERIFY(writeStill(contentPath("3 blue.png"), Qt::blue));
    startScene();
    QQuickItem* const root =
        scene()->window()->findChild<QQuickItem*>(QStringLiteral("rootContent"));
    QVERIFY(root);
    root->setProperty("unavailableViews", QStringList{"qrc:/MediaItem/TvwVideoView.qml"});

    // What the player writes to its log.
    QSignalSpy errors(scene()->screen(), &TvwScreenManager::errorOccured);

    waitForStarts(3);
    QCOMPARE(scene()->startLabels().mid(0, 3), QStringList({"logo", "1 red.png", "3 blue.png"}));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.constFirst().constFirst().toString().contains(QStringLiteral("2 clip.mp4")),
             qPrintable(errors.constFirst().constFirst().toString()));
}

// The instance server answers with the screen's own state as it plays, pauses and stops.
void TestTvwScreenManager::answersPlayingStatusOverIpc()
{
    const QString id = QStringLiteral("WID000000041");
    config()->setId(id);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    TvwIpcManager ipc(config());
    startScene();
    connect(&ipc, &TvwIpcManager::reqGetPlayingStatus, this,
            [this](int* status) { *status = int(scene()->screen()->state()); });
    ipc.startServer();
    const auto ask = [&id] {
        IpcTestPeer peer(TvwIpcAddress::socketPath(TvwIpcAddress::serverName(id)));
        return peer.request(QStringLiteral("(X)[GET_PLAYINGSTATUS]"));
    };
    const QString answer = QStringLiteral("(%1)[RET_PLAYINGSTATUS]").arg(id);

    waitForStarts(3);
    QCOMPARE(ask(), answer + "4");
    scene()->screen()->pause();
    QTRY_VERIFY_WITH_TIMEOUT(scene()->screen()->state().testFlag(TvwDefs::PS_Paused), WaitLimit);
    QCOMPARE(ask(), answer + "16");
    scene()->screen()->start();
    QTRY_COMPARE_WITH_TIMEOUT(scene()->screen()->state(),
                              TvwDefs::PlayingStates(TvwDefs::PS_Playing), WaitLimit);
    QCOMPARE(ask(), answer + "4");
    scene()->screen()->stop();
    QTRY_VERIFY_WITH_TIMEOUT(scene()->screen()->state().testFlag(TvwDefs::PS_Stopped), WaitLimit);
    QCOMPARE(ask(), answer + "64");

    QSignalSpy finished(&ipc, &TvwIpcManager::finished);
    ipc.quit();
    QTRY_COMPARE(finished.size(), 1);
}

TVW_XVFB_TEST_MAIN(TestTvwScreenManager)
#include "tst_tvwscreenmanager.moc"
