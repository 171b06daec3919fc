/*
 * Checks that TvwLegacyImport reads an older settings file into a TvwConfig, or fills in defaults
 * when no file is there. init() gives each test an empty temporary folder. placeFixture copies a
 * file from the test data folder into it, and makeConfig builds a config that points at that
 * folder and carries the window id under test. Each test then calls legacySettingsFilePath or
 * importLegacySettings and compares the config's getters against the values the fixture holds.
 */
#include "TvwConfig.h"
#include "TvwDefs.h"
#include "TvwLegacyImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tvwa;

namespace {

// Adjacent literals join at compile time, so TVW_TEST_DATA_DIR must expand to a string literal for
// QStringLiteral to accept the result.
const QString FixtureDir = QStringLiteral(TVW_TEST_DATA_DIR "/legacy");
const QString MainFile = QStringLiteral("App.config");
// Serves as both a fixture name and a target path, so the fixture tree mirrors the layout of the
// configuration folder.
const QString SubFile = QStringLiteral("configurations/wid000000011.config");

} // namespace

class TestTvwLegacyImport : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before every test function, so each test starts with an empty folder;
    // replacing the previous QTemporaryDir deletes that object, and with it its folder.
    void init();

    void filePath_data();
    void filePath();
    void mainWindowFile();
    void subWindowFileWithOldGroupName();
    void noFileGivesDefaults_data();
    void noFileGivesDefaults();
    void subWindowKeepsItsIdentity_data();
    void subWindowKeepsItsIdentity();
    void lockedContentStretchStays();
    void missingFolderThatCannotBeMadeFails();

private:
    // Copies a fixture into the configuration folder, under the given name.
    void placeFixture(const QString& fixture, const QString& target);
    std::unique_ptr<TvwConfig> makeConfig(const QString& id);

    // Held by pointer so that init() can swap in a fresh folder for every test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTvwLegacyImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTvwLegacyImport::placeFixture(const QString& fixture, const QString& target)
{
    const QString path = m_dir->filePath(target);
    // Creates the configurations subfolder that sub-window targets need. QFile::copy does not
    // overwrite, which is another reason each test needs a fresh folder.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(QFile::copy(FixtureDir + u'/' + fixture, path));
}

std::unique_ptr<TvwConfig> TestTvwLegacyImport::makeConfig(const QString& id)
{
    auto config = std::make_unique<TvwConfig>();
    config->setConfigDirPath(m_dir->path());
    config->setId(id);
    return config;
}

void TestTvwLegacyImport::filePath_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");

    // An empty id falls back to the main window's file at the folder root.
    QTest::newRow("no id") << ""
                           << "App.config";
    QTest::newRow("main id in lower case") << "wid000000001"
                                           << "App.config";
    // The id is upper case, but the expected file name is lower case, so the import must
    // lower-case the id to build the path.
    QTest::newRow("sub window, name in lower case") << "WID000000011"
                                                    << "configurations/wid000000011.config";
}

void TestTvwLegacyImport::filePath()
{
    QFETCH(QString, id);
    QFETCH(QString, file);
    const auto config = makeConfig(id);

    // The expected path is the folder, then a forward slash, then the relative file, so the
    // function must join the two in exactly that form.
    QCOMPARE(TvwLegacyImport::legacySettingsFilePath(*config), m_dir->path() + u'/' + file);
}

void TestTvwLegacyImport::mainWindowFile()
{
    placeFixture(MainFile, MainFile);
    const auto config = makeConfig(QString());

    // importLegacySettings reports success as a bool, and the fixture's values are then read back
    // from the same config.
    QVERIFY(TvwLegacyImport::importLegacySettings(*config));

    // Importing the main file must leave the id empty.
    QCOMPARE(config->id(), QString());
    QCOMPARE(config->name(), QStringLiteral("Main Hall"));
    QCOMPARE(config->windowRect(), QRect(50, 60, 1024, 768));
    QCOMPARE(config->topmost(), true);
    QCOMPARE(config->windowState(), Qt::WindowMaximized);
    QCOMPARE(config->dataDirPath(), QStringLiteral("/srv/signage/main"));
    QCOMPARE(config->themeStyle(), 0);
    QCOMPARE(config->shufflePlayback(), true);
    QCOMPARE(config->duration(), 7000);
    QCOMPARE(config->durationIncrementOnePerTenSec(), true);
    QCOMPARE(config->videoUseOwnDuration(), true);
    QCOMPARE(config->aspectMode(), Qt::KeepAspectRatioByExpanding);
    QCOMPARE(config->backgroundColor(), QColor(0x33, 0x66, 0x99));
    QCOMPARE(config->transTypeNumber(), int(TvwDefs::TT_Wipe));
    QCOMPARE(config->transDuration(), 1200);
    QCOMPARE(config->transDirections(), int(TvwDefs::DIR_TopToBottom));
    QCOMPARE(config->transColor(), QColor(Qt::white));
    QCOMPARE(config->disableHeadTransitionOnVideo(), true);
    QCOMPARE(int(config->motionEffectType()), 1);
    QCOMPARE(int(config->motionEffectDirection()), 2);
    QCOMPARE(config->motionEffect().duration(), 9000);
    QCOMPARE(int(config->motionEffectResizeType()), 1);
    QCOMPARE(config->motionEffectScalingFactor(), 1.5);
    QCOMPARE(config->contentStretch(), 1);
    QCOMPARE(config->hideCursor(), true);
    QCOMPARE(config->muted(), true);
    // The main window's automatic start is its autostart entry, not the file.
    QCOMPARE(config->autoStart(), false);
    QCOMPARE(config->contrastAdjustmentBt2020(), false);
    QCOMPARE(config->navigationEnabled(), true);
    QCOMPARE(config->freeAnimationButtonEnabled(), true);
    QCOMPARE(config->httpCacheType(), 0);
    QCOMPARE(config->pdfOnlyFirstPage(), true);
    QCOMPARE(config->trackpadGestureResizing(), false);
    QCOMPARE(config->correctingImageOrientationWithExif(), false);
    QCOMPARE(config->expandVideoPlaybackBuffer(), true);
    QCOMPARE(config->hideControlBarAtRegularIntervals(), true);
    // The import stamps the config with the modification time of the file it read.
    QCOMPARE(config->updateTime(),
             QFileInfo(m_dir->filePath(MainFile)).fileTime(QFileDevice::FileModificationTime));
}

// Uses a sub-window fixture read from its own file under configurations. Unlike the main file,
// this file's autoStart value is taken.
void TestTvwLegacyImport::subWindowFileWithOldGroupName()
{
    placeFixture(SubFile, SubFile);
    const auto config = makeConfig(QStringLiteral("WID000000011"));

    QVERIFY(TvwLegacyImport::importLegacySettings(*config));

    QCOMPARE(config->id(), QStringLiteral("WID000000011"));
    QCOMPARE(config->name(), QStringLiteral("Lobby"));
    QCOMPARE(config->windowRect(), QRect(0, 0, 400, 300));
    QCOMPARE(config->themeStyle(), 2);
    // These two values are only checked for a sub window.
    QCOMPARE(config->referMainSettings(), true);
    QCOMPARE(config->autoStart(), true);
    QCOMPARE(config->transTypeNumber(), int(TvwDefs::TT_Wipe));
    QCOMPARE(config->transDuration(), 700);
    QCOMPARE(config->transDirections(), int(TvwDefs::DIR_TopToBottom));
    QCOMPARE(config->transColor(), QColor(Qt::green));
    QCOMPARE(config->duration(), 10000);
}

void TestTvwLegacyImport::noFileGivesDefaults_data()
{
    QTest::addColumn<bool>("picturesFolder");
    QTest::addColumn<QString>("dataDir");

    // With no file, the data folder defaults to Pictures under the home folder when that folder
    // exists, and to Documents otherwise.
    QTest::newRow("no pictures folder: documents") << false << QDir::homePath() + "/Documents";
    QTest::newRow("pictures folder") << true << QDir::homePath() + "/Pictures";
}

void TestTvwLegacyImport::noFileGivesDefaults()
{
    QFETCH(bool, picturesFolder);
    const QString pictures = QDir::homePath() + "/Pictures";
    // The pictures row creates the folder in the real home. The other row cannot make the folder
    // go away, so it is skipped wherever the folder already exists.
    if (picturesFolder)
        QVERIFY(QDir().mkpath(pictures));
    else if (QFileInfo::exists(pictures))
        QSKIP("This home has a pictures folder");
    const auto config = makeConfig(QString());
    // A rect set beforehand shows that the default replaces it. A 640 by 480 window on an 800 by
    // 800 screen lands at ((800-640)/2, (800-480)/2) = (80, 160).
    config->setWindowRect(QRect(1, 2, 3, 4));

    QVERIFY(TvwLegacyImport::importLegacySettings(*config));

    QTEST(config->dataDirPath(), "dataDir");
    QCOMPARE(config->id(), QString());
    QCOMPARE(config->name(), QString());
    // Centred on the offscreen platform's screen of 800 x 800.
    QCOMPARE(config->windowRect(), QRect(80, 160, 640, 480));
    QCOMPARE(config->themeStyle(), 1);
    QCOMPARE(config->duration(), 10000);
    QCOMPARE(config->transTypeNumber(), int(TvwDefs::TT_Fade));
    QCOMPARE(config->transDuration(), 500);
    // Fade has no directions: the file's default of 2 is not taken.
    QCOMPARE(config->transDirections(), int(TvwDefs::DIR_None));
    QCOMPARE(config->backgroundColor(), QColor(Qt::black));
    QCOMPARE(config->transColor(), QColor(Qt::black));
    QCOMPARE(config->contentStretch(), 2);
    QCOMPARE(config->contrastAdjustmentBt2020(), true);
    QCOMPARE(config->trackpadGestureResizing(), true);
    QCOMPARE(config->correctingImageOrientationWithExif(), true);
    QCOMPARE(config->httpCacheType(), 1);
    QCOMPARE(config->motionEffectScalingFactor(), 1.2);
    // With no file read, no update time is recorded.
    QVERIFY(!config->updateTime().isValid());
}

void TestTvwLegacyImport::subWindowKeepsItsIdentity_data()
{
    QTest::addColumn<QString>("fixture");

    QTest::newRow("no legacy file") << "";
    QTest::newRow("file copied from the main window") << MainFile;
    QTest::newRow("file copied from another sub window") << SubFile;
}

void TestTvwLegacyImport::subWindowKeepsItsIdentity()
{
    QFETCH(QString, fixture);
    // An empty fixture means that no file is placed, which covers the defaults path for a sub
    // window.
    if (!fixture.isEmpty())
        placeFixture(fixture, QStringLiteral("configurations/wid000000012.config"));
    const auto config = makeConfig(QStringLiteral("WID000000012"));
    // The main fixture holds the name "Main Hall", so keeping "Mine" shows that the import does
    // not take the name from a sub window's file.
    config->setName(QStringLiteral("Mine"));

    QVERIFY(TvwLegacyImport::importLegacySettings(*config));

    QCOMPARE(config->id(), QStringLiteral("WID000000012"));
    QCOMPARE(config->isSubType(), true);
    QCOMPARE(config->name(), QStringLiteral("Mine"));
}

void TestTvwLegacyImport::lockedContentStretchStays()
{
    placeFixture(MainFile, MainFile);
    const auto config = makeConfig(QString());
    config->setContentStretch(0);
    // The fixture holds a content stretch of 1. Reading back 0 shows that a locked setter ignores
    // the import's write.
    config->lockSetter();

    QVERIFY(TvwLegacyImport::importLegacySettings(*config));

    QCOMPARE(config->contentStretch(), 0);
}

void TestTvwLegacyImport::missingFolderThatCannotBeMadeFails()
{
    // A plain file named configurations takes the folder's path, so creating the sub-window folder
    // must fail.
    QFile blocker(m_dir->filePath(QStringLiteral("configurations")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto config = makeConfig(QStringLiteral("WID000000011"));

    QString message;
    // The optional message pointer receives the text that is shown to the user.
    QVERIFY(!TvwLegacyImport::importLegacySettings(*config, &message));
    QCOMPARE(message, QStringLiteral("Setting Load Error\n\nThere is no folder for the setting "
                                     "file.\nAnd creation of the folder failed."));
}

QTEST_MAIN(TestTvwLegacyImport)
#include "tst_tvwlegacyimport.moc"
