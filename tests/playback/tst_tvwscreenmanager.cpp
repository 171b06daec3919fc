#include "ScreenScene.h"

#include "../scheduler/LogReader.h"
#include "TestPdfFiles.h"
#include "TvwAbstractMediaItem.h"
#include "TvwConfig.h"
#include "TvwLog.h"
#include "TvwScreenManager.h"
#include "XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

constexpr int WaitLimit = 30000;
const QColor Background(0xff, 0x00, 0xff);

bool writeStill(const QString& path, const QColor& colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

QColor centreColour(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestTvwScreenManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsStillsAndPdfPagesInOrder_data();
    void playsStillsAndPdfPagesInOrder();
    void playsVideosToTheirEnd();

private:
    [[nodiscard]] QString contentPath(const QString& name = {}) const;
    void startScene();
    void waitForStarts(int count);

    QTemporaryDir m_appData;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TvwConfig> m_config;
    std::unique_ptr<ScreenScene> m_scene;
};

void TestTvwScreenManager::initTestCase()
{
    QVERIFY(m_appData.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestTvwScreenManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("content"));
    m_config = std::make_unique<TvwConfig>();
    m_config->setDataDirPath(contentPath());
    m_config->setDuration(1000);
    m_config->setTransTypeNumber(0);
    m_config->setBackgroundColor(Background);
    m_config->setLogContentStart(true);
    LogReader::start(m_appData.path());
    TvwLog::setLogContentStart(true);
}

void TestTvwScreenManager::cleanup()
{
    if (m_scene)
        QVERIFY(m_scene->quit());
    m_scene.reset();
    (void)LogReader::stopAndRead(m_appData.path());
    m_config.reset();
    m_dir.reset();
}

QString TestTvwScreenManager::contentPath(const QString& name) const
{
    return m_dir->filePath(QStringLiteral("content/") + name);
}

void TestTvwScreenManager::startScene()
{
    m_scene = std::make_unique<ScreenScene>(contentPath());
    QVERIFY(m_scene->isLoaded());
    m_scene->start();
}

void TestTvwScreenManager::waitForStarts(int count)
{
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->starts().size() >= count, WaitLimit);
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
    m_config->setTransTypeNumber(transitionType);
    m_config->setTransDirections(directions);
    m_config->setTransDuration(300);
    QVERIFY(writeStill(contentPath("1 red.png"), Qt::red));
    QVERIFY(writeStill(contentPath("2 blue.png"), Qt::blue));
    QVERIFY(writePdf(contentPath("3 doc.pdf"), 3));
    startScene();

    waitForStarts(7);
    const QStringList expected = {"logo",        "1 red.png",   "2 blue.png", "3 doc.pdf#0",
                                  "3 doc.pdf#1", "3 doc.pdf#2", "1 red.png"};
    QCOMPARE(m_scene->startLabels().mid(0, 7), expected);
    QCOMPARE(m_scene->screen()->state(), TvwDefs::PlayingStates(TvwDefs::PS_Playing));
    const TvwScreenManager::Item previous = m_scene->screen()->previousItem();
    QVERIFY(previous);
    QTRY_VERIFY_WITH_TIMEOUT(!previous->visualItem()->isVisible(), WaitLimit);
    QVERIFY(m_scene->screen()->currentItem()->visualItem()->isVisible());

    const QStringList lines = LogReader::stopAndRead(m_appData.path());
    QStringList contentStarts;
    for (const QString& line : lines) {
        const int at = line.indexOf(QLatin1String("Type: "));
        if (at >= 0)
            contentStarts << line.mid(at);
    }
    const QString folder = QDir::toNativeSeparators(contentPath());
    QCOMPARE(contentStarts.mid(0, 6),
             QStringList({"Type: Image; Path: " + folder + "1 red.png",
                          "Type: Image; Path: " + folder + "2 blue.png",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 0",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 1",
                          "Type: PDF; Path: " + folder + "3 doc.pdf; Page: 2",
                          "Type: Image; Path: " + folder + "1 red.png"}));
    LogReader::start(m_appData.path());
}

// An H.264 clip and a VP9 clip, one after the other and after a still, each shown with its own
// picture and switched by its own end.
void TestTvwScreenManager::playsVideosToTheirEnd()
{
    m_config->setVideoUseOwnDuration(true);
    m_config->setTransTypeNumber(2);
    m_config->setTransDuration(300);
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
        QCOMPARE(m_scene->startLabels().at(i + 1), expected.at(i).first);
        // Past the transition, within the item's own time.
        QTest::qWait(700);
        const QColor shown = centreColour(m_scene->grab());
        const QColor wanted = expected.at(i).second;
        QVERIFY2(qAbs(shown.red() - wanted.red()) < 40 &&
                     qAbs(shown.green() - wanted.green()) < 40 &&
                     qAbs(shown.blue() - wanted.blue()) < 40,
                 qPrintable(expected.at(i).first + " shows " + shown.name()));
    }
    // A 2 s clip switches at its end, not after the 1 s display time.
    const QList<ScreenScene::Start> starts = m_scene->starts();
    QVERIFY2(starts.at(2).msec - starts.at(1).msec >= 1800,
             qPrintable(QString::number(starts.at(2).msec - starts.at(1).msec)));
}

TVW_XVFB_TEST_MAIN(TestTvwScreenManager)
#include "tst_tvwscreenmanager.moc"
