/*
 * Tests how TvwConfig keeps each window's settings in the SQLite table AppConfig_TBL. It covers
 * how loads, saves, retries and upgrades hold up when another connection writes, a lock is held, a
 * child process is killed, or the file is not a regular file. initTestCase points XDG_CONFIG_HOME
 * and TvwDatabase at two temporary folders, and init closes this thread's connection and empties
 * both before each test. Other processes are played by threads with a connection of their own or
 * by TestChild. Results are read back by firstColumn and storedValue on a separate named
 * connection, so they show what the file holds.
 */
#include "TvwConfig.h"

#include "TvwConfigSaveRetry.h"
#include "TvwConfigTable.h"
#include "TvwConfigUpgrade.h"
#include "TvwDatabase.h"

#include "FifoReader.h"
#include "LogReader.h"
#include "TestChild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Tvwa;

// Changes a setting and saves it, as the caller of one of the store's saves does.
using ConfigChange = std::function<bool(TvwConfig&)>;
// Lets QTest data columns and QFETCH carry a ConfigChange, so one test body runs each kind of
// save.
Q_DECLARE_METATYPE(ConfigChange)

namespace {

// The id that a first run without an id is expected to give the main window, as
// firstRunCreatesTheMainRow checks.
const QString MainId = QStringLiteral("WID000000001");
// A second row's id. The tests load it as a sub window, which by default plays with the main
// window's settings.
const QString SubId = QStringLiteral("WID000000011");

// Properties that a full save writes and a load reads back.
const QStringList StoredProperties{"themeStyle",
                                   "topmost",
                                   "dataDirPath",
                                   "hideCursor",
                                   "muted",
                                   "duration",
                                   "durationIncrementOnePerTenSec",
                                   "videoUseOwnDuration",
                                   "backgroundColor",
                                   "transDuration",
                                   "transDirections",
                                   "transTypeNumber",
                                   "transColor",
                                   "transAngle",
                                   "contentStretch",
                                   "windowRect",
                                   "navigationEnabled",
                                   "freeAnimationButtonEnabled",
                                   "contrastAdjustmentBt2020",
                                   "windowState",
                                   "httpCacheType",
                                   "pdfOnlyFirstPage",
                                   "disableHeadTransitionOnVideo",
                                   "trackpadGestureResizing",
                                   "correctingImageOrientationWithExif",
                                   "expandVideoPlaybackBuffer",
                                   "shufflePlayback",
                                   "motionEffectType",
                                   "motionEffectDirection",
                                   "motionEffectResizeType",
                                   "motionEffectScalingFactor",
                                   "hideControlBarAtRegularIntervals",
                                   "name",
                                   "referMainSettings",
                                   "keysRequiredToShowControlBar",
                                   "keysForToShowControlBar",
                                   "dataDirPathValidation",
                                   "windowPinning",
                                   "pinnedMonitorRect",
                                   "pinnedWindowRect",
                                   "pinnedMonitorDpi",
                                   "extractingDurationEmbeddedInName",
                                   "directoryHierarchyDepth",
                                   "preventMonitorPowerOff",
                                   "usingSchedule",
                                   "schedulePath",
                                   "usingFFmpeg",
                                   "holidayInSchedule",
                                   "enableLogging",
                                   "logFolderPath",
                                   "logFolderPathValidation",
                                   "logRetentionDays",
                                   "scheduleFilePathValidation",
                                   "useDefaultScheduleFile",
                                   "useDefaultPathIfEmptySchedule",
                                   "logContentStart"};

// Every stored setting away from its default.
void setEveryStoredValue(TvwConfig& config)
{
    // Each value differs from its first-run default listed in firstRunCreatesTheMainRow, so a
    // round trip that drops a field is caught. For example, duration is 12000 here against 10000,
    // and trackpadGestureResizing is false against true.
    config.setThemeStyle(0);
    config.setTopmost(true);
    config.setDataDirPath("/srv/content");
    config.setHideCursor(true);
    config.setMuted(true);
    config.setDuration(12000);
    config.setDurationIncrementOnePerTenSec(true);
    config.setVideoUseOwnDuration(true);
    config.setBackgroundColor(QColor(10, 20, 30, 40));
    config.setTransTypeNumber(TvwDefs::TT_Slide);
    config.setTransDirections(TvwDefs::DIR_BottomToTop);
    config.setTransDuration(1500);
    config.setTransColor(QColor(200, 100, 50));
    config.setTransAngle(30.5);
    config.setContentStretch(-1);
    config.setWindowRect(QRect(11, 22, 333, 444));
    config.setNavigationEnabled(true);
    config.setFreeAnimationButtonEnabled(true);
    config.setContrastAdjustmentBt2020(true);
    config.setWindowState(Qt::WindowMaximized);
    config.setHttpCacheType(2);
    config.setPdfOnlyFirstPage(true);
    config.setDisableHeadTransitionOnVideo(true);
    config.setTrackpadGestureResizing(false);
    config.setCorrectingImageOrientationWithExif(false);
    config.setExpandVideoPlaybackBuffer(true);
    config.setShufflePlayback(true);
    config.setMotionEffectType(MotionEffect::AnimationType_Move);
    config.setMotionEffectDirection(MotionEffect::Direction_TopLeft);
    config.setMotionEffectResizeType(MotionEffect::Resize_Shrink);
    config.setMotionEffectScalingFactor(1.7);
    config.setHideControlBarAtRegularIntervals(true);
    config.setName("Lobby");
    config.setKeysRequiredToShowControlBar(true);
    config.setKeysForToShowControlBar(Qt::AltModifier | Qt::MetaModifier);
    config.setDataDirPathValidation(false);
    config.setWindowPinning(true);
    // The pinned rectangles and DPI are set through applyPinnedWindowInfo. They come back through
    // the pinnedWindowRect, pinnedMonitorRect and pinnedMonitorDpi properties in StoredProperties.
    TvwPinnedWindowInfo pinned;
    pinned.setWindowRect(QRect(5, 6, 700, 500));
    pinned.setMonitorRect(QRect(0, 0, 1920, 1080));
    pinned.setMonitorDpi(144);
    config.applyPinnedWindowInfo(pinned, true);
    config.setExtractingDurationEmbeddedInName(false);
    config.setDirectoryHierarchyDepth(3);
    config.setPreventMonitorPowerOff(false);
    config.setUsingSchedule(true);
    config.setSchedulePath("/srv/own.tvscd");
    config.setUsingFFmpeg(true);
    config.setHolidayInSchedule(false);
    config.setEnableLogging(true);
    config.setLogFolderPath("/srv/logs");
    config.setLogFolderPathValidation(false);
    config.setLogRetentionDays(9);
    config.setScheduleFilePathValidation(false);
    config.setUseDefaultScheduleFile(false);
    config.setUseDefaultPathIfEmptySchedule(false);
    config.setLogContentStart(true);
}

// Reads a Q_PROPERTY by name through the meta-object, so the tests can walk StoredProperties. An
// unknown name gives index -1, hence an invalid QMetaProperty and an invalid QVariant, which then
// fails the comparisons.
QVariant valueOf(const TvwConfig& config, const QString& property)
{
    const QMetaObject* meta = config.metaObject();
    return meta->property(meta->indexOfProperty(property.toLatin1().constData())).read(&config);
}

// Runs one statement on the calling thread's connection, opening it first when init or a test has
// closed it. Returns false when either the open or the statement fails.
bool execute(const QString& statement)
{
    QSqlDatabase db = TvwDatabase::database();
    if (!db.isOpen() && !db.open())
        return false;
    QSqlQuery query(db);
    return query.exec(statement);
}

// Runs the statements on a thread of its own, with that thread's connection, as another
// process would.
void writeFromAnotherConnection(const QStringList& statements)
{
    // The lambda holds its own copy of the statements. A failing statement is reported with its
    // text and ends the loop. Waiting for the thread means the write has finished before the
    // caller reads.
    std::unique_ptr<QThread> thread(QThread::create([statements] {
        for (const QString& statement : statements)
            QVERIFY2(execute(statement), qPrintable(statement));
    }));
    thread->start();
    thread->wait();
}

// Another connection holding the file exclusively from a thread of its own, as another
// process would, for as long as the object lives.
class ExclusiveLock
{
public:
    // Blocks until the holder thread has begun its exclusive transaction, so the file is locked
    // when the constructor returns.
    ExclusiveLock()
        : m_holder(QThread::create([this] {
            QVERIFY(execute("BEGIN EXCLUSIVE"));
            m_locked.release();
            m_release.acquire();
            QVERIFY(execute("ROLLBACK"));
        }))
    {
        m_holder->start();
        m_locked.acquire();
    }
    // Lets the holder thread roll back, then waits for it, so the lock is gone when the destructor
    // returns.
    ~ExclusiveLock()
    {
        m_release.release();
        m_holder->wait();
    }
    // Not copyable, because the holder thread's lambda captures this object.
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    // Declared before m_holder, so both semaphores exist before the thread starts and outlive the
    // wait in the destructor.
    QSemaphore m_locked;
    QSemaphore m_release;
    const std::unique_ptr<QThread> m_holder;
};

// The longest time the thread's event loop was held up while this object lived, as by a save
// that waits for a lock.
class EventLoopStallWatch
{
public:
    // A 20 ms timer on this thread records the gap since its previous tick; a gap far above 20 ms
    // means something held the event loop. Ticks only come while the loop runs, as during
    // QTest::qWait.
    EventLoopStallWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longestMs = std::max(m_longestMs, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start();
    }

    // Also counts the time since the last tick, so a stall still under way when this is read is
    // included.
    [[nodiscard]] qint64 longestMs() const { return std::max(m_longestMs, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};

// The first column of every result row, read on a connection of its own as the next start
// would read the file: a journal left behind by a killed writer is rolled back first.
QStringList firstColumn(const QString& path, const QString& statement)
{
    // Uses one fixed connection name that each call adds and removes, so calls must not nest.
    const QString name = QStringLiteral("inspect");
    QStringList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // A failed open or statement adds a "failed: " line naming the statement, so a comparison
        // with the expected rows fails and shows why. query.next() then finds no row.
        if (!db.open() || !query.exec(statement))
            values.append(QStringLiteral("failed: ") + statement);
        while (query.next())
            values.append(query.value(0).toString());
    }
    // Called only after the inner scope has destroyed db and query, since removeDatabase warns
    // while a QSqlDatabase or query of that connection is still alive.
    QSqlDatabase::removeDatabase(name);
    return values;
}

// The value of one SQL expression over the row of the window, read as the next start would.
QString storedValue(const QString& path, const QString& expression, const QString& id = MainId)
{
    // For example, storedValue(path, "Name") runs SELECT Name FROM AppConfig_TBL WHERE
    // Id='WID000000001'. A missing row gives an empty string; a failed query gives the "failed: "
    // line.
    return firstColumn(
               path,
               QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id='%2'").arg(expression, id))
        .value(0);
}

// Lists AppConfig tables and indexes by name. A complete schema reads exactly AppConfig_IDX then
// AppConfig_TBL; a file without the schema reads nothing.
const QString SchemaStatement =
    QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'AppConfig%' ORDER BY name");

} // namespace

class TestTvwConfigStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstRunCreatesTheMainRow();
    void loadAddsAMissingIndex();
    void killedFirstStartNeverLeavesHalfASchema();
    void killedSavesKeepEveryCommittedSave();
    void everySectionRoundTrips();
    void saveWithoutDatabaseKeepsMemory();
    void failedLoadNeverOverwritesTheRow();
    void settingsFileThatIsAFifoIsRefused();
    void saveBlockedByALockLandsOnceItIsGone_data();
    void saveBlockedByALockLandsOnceItIsGone();
    void olderRowIsUpgraded();
    void versionComparison_data();
    void versionComparison();
    void windowRectConversion();
    void writeByAnotherConnectionIsReadOnce();
    void failedReadIsNotReportedUnchanged();
    void missingSubWindowRowIsCreated();
    void referringSubWindowKeepsItsOwnSections();
    void reloadLatorRereadsTheRow();
    void mainWindowAutoStartComesFromTheEntry();
    void rowWithoutItsTimeIsApplied_data();
    void rowWithoutItsTimeIsApplied();
    void saveKeepsWhatAnotherProcessWrote_data();
    void saveKeepsWhatAnotherProcessWrote();
    void saveLeavesOneSpellingOfAKey_data();
    void saveLeavesOneSpellingOfAKey();
    void referringSubWindowTakesMainPlaybackOfTheSameTime_data();
    void referringSubWindowTakesMainPlaybackOfTheSameTime();

private:
    std::unique_ptr<TvwConfig> newConfig(const QString& id = MainId);

    // Both folders live for the whole test case, and init empties them before each test.
    QTemporaryDir m_dataDir;
    QTemporaryDir m_configHome;
};

void TestTvwConfigStore::initTestCase()
{
    // Set before any config exists, so auto-start entries land in a temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    // The thread's connection keeps the path it was made with: one data folder, emptied per test.
    TvwDatabase::setPath(m_dataDir.filePath("AppConfig.db"));
}

void TestTvwConfigStore::init()
{
    // Closes the connection before its file is deleted; the next execute or load reopens it at the
    // same path. removeRecursively also deletes the folder itself, so it is made again. The config
    // folder is left absent, so every test starts without an autostart entry.
    TvwDatabase::database().close();
    QDir(m_dataDir.path()).removeRecursively();
    QDir().mkpath(m_dataDir.path());
    QDir(m_configHome.path()).removeRecursively();
}

// Every config shares the database file at the path set in initTestCase. setConfigDirPath gives
// the folder where, per firstRunCreatesTheMainRow, the default schedule file is expected.
std::unique_ptr<TvwConfig> TestTvwConfigStore::newConfig(const QString& id)
{
    auto config = std::make_unique<TvwConfig>();
    config->setConfigDirPath(m_dataDir.path());
    config->setId(id);
    return config;
}

void TestTvwConfigStore::firstRunCreatesTheMainRow()
{
    // Passes an empty id: the load is expected to take MainId and create its row with ConfigType 0
    // and the current Version.
    auto config = newConfig(QString());
    QString message;
    QVERIFY2(config->load(&message), qPrintable(message));

    QVERIFY(QFile::exists(m_dataDir.filePath("AppConfig.db")));
    bool found = false;
    const QVariantMap row =
        TvwConfigTable::selectRecord(TvwDatabase::database(), MainId, nullptr, &found);
    QVERIFY(found);
    QCOMPARE(row.value("ConfigType").toInt(), 0);
    QCOMPARE(row.value("Version").toString(), QStringLiteral("3.0.0.0"));
    QCOMPARE(config->id(), MainId);

    // A first run without an older settings file.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The expected first-run value of every stored property. The default log folder is expected
    // below the generic data location read above.
    const QHash<QString, QVariant> firstRun = {
        {"themeStyle", 1},
        {"topmost", false},
        {"dataDirPath", QDir::homePath() + "/Documents"},
        {"hideCursor", false},
        {"muted", false},
        {"duration", 10000},
        {"durationIncrementOnePerTenSec", false},
        {"videoUseOwnDuration", false},
        {"backgroundColor", QColor(Qt::black)},
        {"transDuration", 500},
        {"transDirections", int(TvwDefs::DIR_None)},
        {"transTypeNumber", int(TvwDefs::TT_Fade)},
        {"transColor", QColor(Qt::black)},
        {"transAngle", 0.0},
        {"contentStretch", 2},
        // Centred on the offscreen platform's screen of 800 x 800.
        {"windowRect", QRect(80, 160, 640, 480)},
        {"navigationEnabled", false},
        {"freeAnimationButtonEnabled", false},
        {"contrastAdjustmentBt2020", true},
        {"windowState", QVariant::fromValue(Qt::WindowNoState)},
        {"httpCacheType", 1},
        {"pdfOnlyFirstPage", false},
        {"disableHeadTransitionOnVideo", false},
        {"trackpadGestureResizing", true},
        {"correctingImageOrientationWithExif", true},
        {"expandVideoPlaybackBuffer", false},
        {"shufflePlayback", false},
        {"motionEffectType", QVariant::fromValue(MotionEffect::AnimationType_None)},
        {"motionEffectDirection", QVariant::fromValue(MotionEffect::Direction_Center)},
        {"motionEffectResizeType", QVariant::fromValue(MotionEffect::Resize_None)},
        {"motionEffectScalingFactor", 1.2},
        {"hideControlBarAtRegularIntervals", false},
        {"name", QString()},
        {"referMainSettings", false},
        {"keysRequiredToShowControlBar", false},
        {"keysForToShowControlBar",
         QVariant::fromValue(Qt::KeyboardModifiers(Qt::ControlModifier))},
        {"dataDirPathValidation", true},
        {"windowPinning", false},
        {"pinnedMonitorRect", QRectF()},
        {"pinnedWindowRect", QRectF()},
        {"pinnedMonitorDpi", 96},
        {"extractingDurationEmbeddedInName", true},
        {"directoryHierarchyDepth", 1},
        {"preventMonitorPowerOff", true},
        {"usingSchedule", false},
        // Reading the Basic section fills in the default schedule file and log folder.
        {"schedulePath", m_dataDir.filePath("schedule.tvscd")},
        {"usingFFmpeg", false},
        {"holidayInSchedule", true},
        {"enableLogging", false},
        {"logFolderPath", dataHome + "/morlande.com/Tessaview/Logs"},
        {"logFolderPathValidation", true},
        {"logRetentionDays", 31},
        {"scheduleFilePathValidation", true},
        {"useDefaultScheduleFile", true},
        {"useDefaultPathIfEmptySchedule", true},
        {"logContentStart", false},
    };
    // Each stored property must have an expected first-run value here, so adding one to
    // StoredProperties without its default fails. The read value is first converted to the
    // expected value's type, since a property may return another type than the literal.
    for (const QString& property : StoredProperties) {
        QVERIFY2(firstRun.contains(property), qPrintable(property));
        const QVariant expected = firstRun.value(property);
        QVariant actual = valueOf(*config, property);
        QVERIFY2(actual.convert(expected.metaType()) && actual == expected,
                 qPrintable(property + ": " + actual.toString()));
    }
}

void TestTvwConfigStore::loadAddsAMissingIndex()
{
    QVERIFY(newConfig()->load());
    QVERIFY(execute("DROP INDEX AppConfig_IDX"));
    // Closing makes the next load open the file afresh, as a new start would.
    TvwDatabase::database().close();

    QVERIFY(newConfig()->load());

    // Read on a separate connection: the load is expected to have recreated the dropped index next
    // to the table.
    QCOMPARE(firstColumn(m_dataDir.filePath("AppConfig.db"), SchemaStatement),
             QStringList({"AppConfig_IDX", "AppConfig_TBL"}));
}

void TestTvwConfigStore::killedFirstStartNeverLeavesHalfASchema()
{
    // A fixed seed makes the kill times repeat from run to run.
    QRandomGenerator random(19);
    for (int kill = 0; kill < 12; ++kill) {
        const QDir folder(m_dataDir.filePath(QStringLiteral("kill %1").arg(kill)));
        TestChild child;
        // Each round starts a child with that round's folder and waits for its ready line before
        // timing the kill.
        QCOMPARE(child.start({"first-starts", folder.path()}), QByteArray("ready"));
        // bounded(1, 60) gives 1 to 59 ms, so kills land at different points of the child's work.
        QThread::msleep(random.bounded(1, 60));
        child.kill();

        // Checks each subfolder left by the child whose AppConfig.db exists. Its schema must be
        // all or nothing, never the table without the index or the reverse.
        for (const QString& start : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = folder.filePath(start + "/AppConfig.db");
            if (!QFile::exists(path))
                continue;
            const QStringList schema = firstColumn(path, SchemaStatement);
            QVERIFY2(schema.isEmpty() || schema == QStringList({"AppConfig_IDX", "AppConfig_TBL"}),
                     qPrintable(path + ": " + schema.join(", ")));
        }
    }
}

void TestTvwConfigStore::killedSavesKeepEveryCommittedSave()
{
    // All twelve children save into this same file, so the stored value carries over from round to
    // round.
    const QString path = m_dataDir.filePath("AppConfig.db");
    QRandomGenerator random(19);
    int stored = 0;
    for (int kill = 0; kill < 12; ++kill) {
        TestChild child;
        QCOMPARE(child.start({"saves", m_dataDir.path()}), QByteArray("ready"));
        QThread::msleep(random.bounded(1, 40));
        child.kill();
        // The lines the child printed before the kill. The test takes the last one as the number
        // of its last committed save.
        const QList<QByteArray> saved = child.remainingLines();

        // SQLite's integrity_check returns the single row "ok" for a sound file, so a kill must
        // never leave the file damaged.
        QCOMPARE(firstColumn(path, "PRAGMA integrity_check"), QStringList("ok"));
        const int previous = stored;
        stored = firstColumn(path, "SELECT Name FROM AppConfig_TBL WHERE Id='WID000000001'")
                     .value(0)
                     .toInt();
        // The save under way when the kill came may have been committed as well.
        const int committed = saved.isEmpty() ? previous : saved.constLast().toInt();
        // For example, a last printed line of 41 passes with a stored Name of 41 or 42 and fails
        // with 40. Without any printed line, the previous round's value is the one compared.
        QVERIFY2(stored == committed || stored == committed + 1,
                 qPrintable(QStringLiteral("stored %1, last saved %2").arg(stored).arg(committed)));
    }
}

void TestTvwConfigStore::everySectionRoundTrips()
{
    // Loaded first, so the save writes into an existing row.
    auto config = newConfig();
    QVERIFY(config->load());
    setEveryStoredValue(*config);
    QString message;
    QVERIFY2(config->save(&message), qPrintable(message));

    // A fresh object knows only what it reads from the file, so each property is compared with the
    // object that saved it.
    auto fresh = newConfig();
    QVERIFY(fresh->load());
    for (const QString& property : StoredProperties)
        QCOMPARE(valueOf(*fresh, property), valueOf(*config, property));
}

void TestTvwConfigStore::saveWithoutDatabaseKeepsMemory()
{
    // Saved without a load first. The save is expected to succeed, memory to keep the values, and
    // a later load to find them in the file.
    auto config = newConfig();
    setEveryStoredValue(*config);
    QVERIFY(config->save());

    QCOMPARE(config->duration(), 12000);
    auto fresh = newConfig();
    QVERIFY(fresh->load());
    QCOMPARE(fresh->duration(), 12000);
    QCOMPARE(fresh->dataDirPath(), QStringLiteral("/srv/content"));
}

void TestTvwConfigStore::failedLoadNeverOverwritesTheRow()
{
    {
        // Stores 9000 as the duration; the connection is then closed, so the next load has to open
        // the file while the lock is held.
        auto config = newConfig();
        QVERIFY(config->load());
        config->setDuration(9000);
        QVERIFY(config->save());
    }
    TvwDatabase::database().close();

    // Another connection holds the file while this window starts: the read fails.
    auto config = newConfig();
    {
        const ExclusiveLock lock;
        // The result is not checked, because the read is expected to fail under the lock.
        config->load();
    }
    // The fallback import filled memory with first-run values.
    QCOMPARE(config->duration(), 10000);

    // After the failed read, only the window place changes. The save is expected to keep the
    // stored 9000 rather than write the 10000 held in memory.
    config->setWindowRect(QRect(7, 8, 640, 480));
    QVERIFY(config->save());

    auto fresh = newConfig();
    QVERIFY(fresh->load());
    QCOMPARE(fresh->duration(), 9000);
    QCOMPARE(fresh->windowRect(), QRect(7, 8, 640, 480));
}

// Opening a FIFO to read waits for a writer: the window starts with defaults at once, says why,
// and leaves the FIFO as it is.
void TestTvwConfigStore::settingsFileThatIsAFifoIsRefused()
{
    const QString path = m_dataDir.filePath("AppConfig.db");
    // Makes a FIFO at the database path, where the settings file belongs.
    QVERIFY(FifoReader::make(path));
    // The next test's first look at its connection would open it.
    const auto removeFifo = qScopeGuard([&] { QFile::remove(path); });
    const QString appData = m_dataDir.filePath("appdata");
    // Log lines go to appData and are read back after the work, to find the refusal warning.
    LogReader::start(appData);
    const bool finished = FifoReader::finishesWithoutWaiting(path, [&] {
        auto config = newConfig();
        (void)config->load();
        config->setWindowRect(QRect(7, 8, 640, 480));
        (void)config->save();
    });
    const QStringList lines = LogReader::stopAndRead(appData);
    QVERIFY2(finished, "loading and saving the settings waited for a writer to open the file");

    // Expects exactly one such line, at warning level, even though both a load and a save ran on
    // the FIFO.
    const QStringList refused =
        lines.filter(QStringLiteral("Settings: could not read %1 from %2: not a regular file. "
                                    "The window plays with default settings")
                         .arg(MainId, path));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.constFirst().contains(QLatin1String("[Warning]")),
             qPrintable(refused.constFirst()));
    // The FIFO is still there and has not been replaced by a database file.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

void TestTvwConfigStore::saveBlockedByALockLandsOnceItIsGone_data()
{
    using Change = ConfigChange;
    // One row per save method (save, saveWindowInfo and saveWindowName), each with the property
    // its change shows in and the value expected in the file.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("all settings") << Change([](TvwConfig& config) {
        config.setDuration(7000);
        return config.save();
    }) << "duration" << QVariant(7000);
    QTest::newRow("window place") << Change([](TvwConfig& config) {
        config.setWindowRect(QRect(9, 8, 700, 500));
        return config.saveWindowInfo();
    }) << "windowRect" << QVariant(QRect(9, 8, 700, 500));
    QTest::newRow("window name") << Change([](TvwConfig& config) {
        config.setName(QStringLiteral("Lobby"));
        return config.saveWindowName();
    }) << "name" << QVariant(QStringLiteral("Lobby"));
}

// Another process holds the file locked while the user changes a setting: each save gives up
// after a short wait instead of holding the caller, is tried again for as long as the lock is
// held, each try as short, with the failure logged once, and lands once the lock is gone.
void TestTvwConfigStore::saveBlockedByALockLandsOnceItIsGone()
{
    QFETCH(ConfigChange, change);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Far less than the driver's 5 s, and far more than the 100 ms a save waits.
    constexpr qint64 ShortWaitMs = 2500;
    // Long enough for several retries, also on a loaded machine.
    constexpr int HeldMs = 4 * TvwConfigSaveRetry::IntervalMs;
    // First: a loaded row sends the log to its log folder, by default the one read back here.
    QTemporaryDir logHome;
    LogReader::start(logHome.path());
    auto config = newConfig();
    QVERIFY(config->load());
    // Reads the property as a new start would, through a fresh load. Gives an invalid QVariant
    // when that load fails, as it does while the lock is held.
    const auto stored = [this, &property] {
        auto fresh = newConfig();
        return fresh->load() ? valueOf(*fresh, property) : QVariant();
    };
    // The expected value must not be stored yet, or the final comparison would pass without any
    // retry.
    QVERIFY(stored() != expected);

    auto lock = std::make_unique<ExclusiveLock>();
    // held counts from before the two saves, so the wait below lasts only what is left of HeldMs,
    // four retry intervals.
    QElapsedTimer held;
    held.start();
    // The user changes it twice while the file is locked.
    for (int n = 0; n < 2; ++n) {
        QElapsedTimer saving;
        saving.start();
        // Each save must report failure while the lock is held, and return well within
        // ShortWaitMs.
        QVERIFY(!change(*config));
        QVERIFY2(
            saving.elapsed() < ShortWaitMs,
            qPrintable(QStringLiteral("a save held its caller for %1 ms").arg(saving.elapsed())));
    }
    // The other process keeps its lock for a while; the retries meanwhile wait as briefly
    // (this thread runs them).
    const EventLoopStallWatch stalls;
    QTest::qWait(int(HeldMs - held.elapsed()));
    QVERIFY2(
        stalls.longestMs() < ShortWaitMs,
        qPrintable(QStringLiteral("a retry held the thread for %1 ms").arg(stalls.longestMs())));
    // Destroying the lock rolls back the other connection's transaction and frees the file.
    lock.reset();

    // Polls for up to 20 s while spinning the event loop, so a pending retry can run and land.
    QTRY_COMPARE_WITH_TIMEOUT(stored(), expected, 20000);
    const QStringList lines = LogReader::stopAndRead(logHome.path());
    // Two saves and several failed retries, yet exactly one failure line.
    QCOMPARE(
        lines.filter(QStringLiteral("Settings: saving")).filter(QStringLiteral(" failed (")).size(),
        1);
    // The one that landed, and at least one before it that failed while the lock was held.
    static const QRegularExpression landed(QStringLiteral("landed after (\\d+) retries"));
    const auto match = landed.match(lines.join(u'\n'));
    QVERIFY2(match.hasMatch(), qPrintable(lines.join(u'\n')));
    QVERIFY2(match.captured(1).toInt() >= 2, qPrintable(match.captured()));
}

void TestTvwConfigStore::olderRowIsUpgraded()
{
    // Creates empty tables and runs the fixture's SQL, which provides an older row that the load
    // must upgrade.
    QVERIFY(TvwConfigTable::createTables());
    QFile fixture(QStringLiteral(TVW_TEST_DATA_DIR "/config/row-2.6.0.0.sql"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QVERIFY(execute(QString::fromUtf8(fixture.readAll())));

    auto config = newConfig();
    // The load is expected to keep the old row's values and to switch contrastAdjustmentBt2020 and
    // expandVideoPlaybackBuffer off.
    QVERIFY(config->load());
    QCOMPARE(config->name(), QStringLiteral("Old Main"));
    QCOMPARE(config->duration(), 9000);
    QCOMPARE(config->transTypeNumber(), int(TvwDefs::TT_Wipe));
    QVERIFY(config->muted());
    QVERIFY(!config->contrastAdjustmentBt2020());
    QVERIFY(!config->expandVideoPlaybackBuffer());

    // Every forced load of the old row switches them off again, until a full save.
    config->setContrastAdjustmentBt2020(true);
    QVERIFY(config->loadRecord(nullptr, false, true));
    QVERIFY(!config->contrastAdjustmentBt2020());

    config->setContrastAdjustmentBt2020(true);
    // A full save is expected to write the row in the current form, after which a forced load
    // keeps the switch on.
    QVERIFY(config->save());
    QVERIFY(config->loadRecord(nullptr, false, true));
    QVERIFY(config->contrastAdjustmentBt2020());
}

void TestTvwConfigStore::versionComparison_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("expected"); // 2: no result

    QTest::newRow("equal") << "2.7.0.0"
                           << "2.7.0.0" << 0;
    QTest::newRow("shorter is older") << "2.7"
                                      << "2.7.0.0" << -1;
    QTest::newRow("older patch") << "2.6.9.9"
                                 << "2.7.0.0" << -1;
    QTest::newRow("older major") << "1.0"
                                 << "2.7.0.0" << -1;
    QTest::newRow("newer") << "3.0.0.0"
                           << "2.7.2.0" << 1;
    QTest::newRow("longer is newer") << "2.7.0.0.1"
                                     << "2.7.0.0" << 1;
    QTest::newRow("numbers not text") << "2.10.0.0"
                                      << "2.7.0.0" << 1;
    QTest::newRow("empty stored") << ""
                                  << "2.7.0.0" << 2;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("not a number") << "beta"
                                  << "2.7.0.0" << 2;
}

void TestTvwConfigStore::versionComparison()
{
    QFETCH(QString, stored);
    QFETCH(QString, reference);
    QFETCH(int, expected);

    const std::optional<int> result = TvwConfigUpgrade::compareVersions(stored, reference);
    // qBound keeps only the sign of the result, and no result maps to 2.
    QCOMPARE(result ? qBound(-1, *result, 1) : 2, expected);
}

void TestTvwConfigStore::windowRectConversion()
{
    // A monitor at x 1920, 3840 by 2160, with scale 1.5, next to a plain 1920 by 1080 one.
    WinMonitorInfo scaled;
    scaled.rect = QRect(1920, 0, 3840, 2160);
    scaled.scale = 1.5f;
    WinMonitorInfo plain;
    plain.rect = QRect(0, 0, 1920, 1080);

    // The rectangle lies on the scaled monitor, 100,100 from its corner and 800 by 600. The
    // expected result keeps the monitor's corner and turns the offsets into 133,133 and the size
    // into 1066 by 800. Each is 4/3 of the input with the fraction dropped.
    QCOMPARE(TvwConfigUpgrade::convertWindowRect(QRect(2020, 100, 800, 600), {plain, scaled}),
             QRect(1920 + 133, 133, 1066, 800));
    // On the plain monitor the rectangle is expected unchanged.
    QCOMPARE(TvwConfigUpgrade::convertWindowRect(QRect(100, 100, 800, 600), {plain, scaled}),
             QRect(100, 100, 800, 600));
    // Off every monitor: left as it is.
    QCOMPARE(TvwConfigUpgrade::convertWindowRect(QRect(-900, -900, 100, 100), {plain, scaled}),
             QRect(-900, -900, 100, 100));
}

void TestTvwConfigStore::writeByAnotherConnectionIsReadOnce()
{
    auto config = newConfig();
    QVERIFY(config->load());
    // Counts nameChanged, so a read that applies the same row twice shows up as two emissions.
    QSignalSpy names(&config.operator*(), &TvwConfig::nameChanged);

    const QDateTime before = QFileInfo(m_dataDir.filePath("AppConfig.db")).lastModified();
    // Sets a new name, an older Version and a fixed later UpdateTime from another connection.
    writeFromAnotherConnection({"UPDATE AppConfig_TBL SET Name='Remote', Version='2.6.0.0', "
                                "UpdateTime='2030-01-01 00:00:00.000'"});
    // The write must change the file's modification time before the read.
    QVERIFY(QFileInfo(m_dataDir.filePath("AppConfig.db")).lastModified() != before);

    // A non-forced read, with false as its third argument, picks up the other connection's write
    // once.
    QVERIFY(config->loadRecord(nullptr, false, false));
    QCOMPARE(config->name(), QStringLiteral("Remote"));
    QCOMPARE(names.count(), 1);

    // The old version forces this switch off on every read: it stays on when nothing is read.
    config->setContrastAdjustmentBt2020(true);
    QVERIFY(config->loadRecord(nullptr, false, false));
    QVERIFY(config->contrastAdjustmentBt2020());
    QCOMPARE(names.count(), 1);
}

void TestTvwConfigStore::failedReadIsNotReportedUnchanged()
{
    // The tables exist but hold no row for SubId.
    QVERIFY(TvwConfigTable::createTables());
    auto config = newConfig(SubId);
    QString message;
    // With false as its second argument, the read of the missing row fails and says why.
    QVERIFY(!config->loadRecord(&message, false, false));
    QVERIFY(!message.isEmpty());
    // A second read still fails; it is not taken for a row that has not changed since the last
    // read.
    QVERIFY(!config->loadRecord(nullptr, false, false));
}

void TestTvwConfigStore::missingSubWindowRowIsCreated()
{
    {
        // Loads the main window first, so its row exists.
        auto main = newConfig();
        QVERIFY(main->load());
    }
    auto config = newConfig(SubId);
    QString message;
    // With true as its second argument, the missing row is expected to be created without a
    // message. It is named New Sub Window and plays with the main settings.
    QVERIFY(config->loadRecord(&message, true, false));
    QCOMPARE(message, QString());
    QCOMPARE(config->name(), QStringLiteral("New Sub Window"));
    QVERIFY(config->referMainSettings());
}

void TestTvwConfigStore::referringSubWindowKeepsItsOwnSections()
{
    auto main = newConfig();
    QVERIFY(main->load());
    // The main row gets duration 3000 and muted; the sub window then stores its own duration of
    // 8000 while not referring.
    main->setDuration(3000);
    main->setMuted(true);
    QVERIFY(main->save());

    auto sub = newConfig(SubId);
    QVERIFY(sub->load());
    sub->setReferMainSettings(false);
    sub->setDuration(8000);
    QVERIFY(sub->save());

    // Switches the sub window to the main settings; a forced load then shows the main window's
    // 3000 and muted.
    sub->setReferMainSettings(true);
    QVERIFY(sub->save());
    QVERIFY(sub->loadRecord(nullptr, false, true));
    QCOMPARE(sub->duration(), 3000);
    QVERIFY(sub->muted());

    // Saving while it plays with the main settings keeps its own row's sections.
    sub->setDataDirPath("/srv/sub");
    QVERIFY(sub->save());
    // Back to its own settings, a forced load must show the sub row's own 8000, unmuted, and the
    // data folder saved while referring.
    sub->setReferMainSettings(false);
    QVERIFY(sub->save());
    QVERIFY(sub->loadRecord(nullptr, false, true));
    QCOMPARE(sub->duration(), 8000);
    QVERIFY(!sub->muted());
    QCOMPARE(sub->dataDirPath(), QStringLiteral("/srv/sub"));
}

void TestTvwConfigStore::reloadLatorRereadsTheRow()
{
    auto config = newConfig();
    QVERIFY(config->load());
    // Another connection renames the row with a fixed later UpdateTime.
    writeFromAnotherConnection({"UPDATE AppConfig_TBL SET Name='Later', "
                                "UpdateTime='2031-01-01 00:00:00.000'"});
    // Made after the write, so only the reload's change is counted.
    QSignalSpy names(config.get(), &TvwConfig::nameChanged);
    config->reloadLator();
    // reloadLator returns before the read. QSignalSpy::wait spins the event loop until nameChanged
    // arrives or 5 s pass.
    QVERIFY(names.wait());
    QCOMPARE(config->name(), QStringLiteral("Later"));
}

void TestTvwConfigStore::mainWindowAutoStartComesFromTheEntry()
{
    {
        auto config = newConfig();
        QVERIFY(config->load());
        // init removed the config folder, so there is no autostart entry yet.
        QVERIFY(!config->autoStart());
        config->setAutoStart(true);
        QVERIFY(config->save());
    }
    auto fresh = newConfig();
    QVERIFY(fresh->load());
    QVERIFY(fresh->autoStart());
    bool found = false;
    const QVariantMap row =
        TvwConfigTable::selectRecord(TvwDatabase::database(), MainId, nullptr, &found);
    // The row's AutoStart column stays 0 while the fresh load reports true, so the value comes
    // from the autostart entry and not from the row.
    QCOMPARE(row.value("AutoStart").toInt(), 0);
}

void TestTvwConfigStore::rowWithoutItsTimeIsApplied_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("updateTime");

    // Each row gives UpdateTime as SQL text, quoted where it is a string. The cases are NULL, the
    // column's default value, a string that is no date, and a sub window whose referred main row
    // has NULL while its own row has a time.
    QTest::newRow("time NULL") << MainId << "NULL";
    QTest::newRow("time the column's default") << MainId << "'0000-00-00 00:00:00.000'";
    QTest::newRow("time no date") << MainId << "'yesterday'";
    QTest::newRow("sub window playing with a main row of time NULL") << SubId << "NULL";
}

// A row a script inserted or wrote without a time is the user's all the same: the first load
// takes it, and the saves of the start leave it as it is.
void TestTvwConfigStore::rowWithoutItsTimeIsApplied()
{
    QFETCH(QString, id);
    QFETCH(QString, updateTime);
    QVERIFY(TvwConfigTable::createTables());
    // The template's arguments are %1 Id, %2 ConfigType, %3 Name, %4 UpdateTime as SQL and %5
    // ReferMainSettings. Both rows get the same window place, Basic folder and Content duration.
    const QString insert = QStringLiteral(
        "INSERT INTO AppConfig_TBL (Id, ConfigType, Name, Version, UpdateTime, ReferMainSettings, "
        "Windows, Basic, Content) VALUES ('%1', %2, '%3', '3.0.0.0', %4, %5, "
        "'{\"Rect\":{\"x\":30,\"y\":40,\"width\":500,\"height\":300},\"State\":0}', "
        "'{\"Dir\":\"/srv/pictures\"}', '{\"Duration\":2000}')");
    writeFromAnotherConnection({insert.arg(MainId, "0", "users-window", updateTime, "0")});
    // The sub row refers to the main settings and has a proper time.
    if (id != MainId)
        writeFromAnotherConnection(
            {insert.arg(id, "1", "users-sub", "'2030-01-01 00:00:00.000'", "1")});

    auto config = newConfig(id);
    QVERIFY(config->load());
    QCOMPARE(config->name(), id == MainId ? QStringLiteral("users-window") : "users-sub");
    QCOMPARE(config->dataDirPath(), QStringLiteral("/srv/pictures"));
    QCOMPARE(config->duration(), 2000);
    QCOMPARE(config->windowRect(), QRect(30, 40, 500, 300));

    // The saves of a start, with nothing changed.
    QVERIFY(config->save());
    QVERIFY(config->saveWindowInfo());
    // Both saves must have left the user's name, folder and duration as they were.
    const QString path = m_dataDir.filePath("AppConfig.db");
    QCOMPARE(storedValue(path, "Name", id), config->name());
    QCOMPARE(storedValue(path, "json_extract(Basic, '$.Dir')", id),
             QStringLiteral("/srv/pictures"));
    // Content is checked on the main row, whose playback a referring sub window takes.
    QCOMPARE(storedValue(path, "json_extract(Content, '$.Duration')", MainId),
             QStringLiteral("2000"));
}

void TestTvwConfigStore::saveKeepsWhatAnotherProcessWrote_data()
{
    using Change = ConfigChange;
    // change alters memory without saving, and otherWrite is the SET clause another connection
    // runs. readBeforeSaving puts a loadRecord in between, and save is the save under test.
    // otherStored, otherProperty and otherValue show the other write in the file and in memory.
    // ownStored and ownValue show the user's change in the file.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<bool>("readBeforeSaving");
    QTest::addColumn<Change>("save");
    QTest::addColumn<QString>("otherStored");
    QTest::addColumn<QString>("otherProperty");
    QTest::addColumn<QVariant>("otherValue");
    QTest::addColumn<QString>("ownStored");
    QTest::addColumn<QString>("ownValue");

    // Appended to a write to give it a fixed later UpdateTime.
    const QString rowTime = QStringLiteral(", UpdateTime='2030-01-01 00:00:00.000'");
    const QString days = QStringLiteral("Basic = json_set(Basic, '$.LogRetentionDays', 7)");
    const QString daysStored = QStringLiteral("json_extract(Basic, '$.LogRetentionDays')");
    const QString topmost =
        QStringLiteral("Windows = json_set(Windows, '$.Topmost', json('true'))");
    const QString topmostStored = QStringLiteral("json_extract(Windows, '$.Topmost')");
    const QString rectX = QStringLiteral("json_extract(Windows, '$.Rect.x')");
    const Change nothing([](TvwConfig&) { return true; });
    const Change move([](TvwConfig& config) {
        config.setWindowRect(QRect(9, 8, 700, 500));
        return true;
    });
    const Change shuffle([](TvwConfig& config) {
        config.setShufflePlayback(true);
        return true;
    });
    const Change name([](TvwConfig& config) {
        config.setName(QStringLiteral("Lobby"));
        return true;
    });
    const Change saveAll([](TvwConfig& config) { return config.save(); });
    const Change saveWindow([](TvwConfig& config) { return config.saveWindowInfo(); });
    const Change saveName([](TvwConfig& config) { return config.saveWindowName(); });

    // Nothing of this process goes out: the row's time stays the other process's.
    QTest::newRow("full save with nothing changed, as the settings panel loads")
        << nothing << days + rowTime << false << saveAll << daysStored << "logRetentionDays"
        << QVariant(7) << "UpdateTime"
        << "2030-01-01 00:00:00.000";
    // For example, the window moves to x 9, another connection sets LogRetentionDays to 7 with a
    // later time, then a full save runs. The file must still hold 7, the rect's x must read 9, and
    // a later read must show logRetentionDays 7 in memory.
    QTest::newRow("full save after a move, as at quit")
        << move << days + rowTime << false << saveAll << daysStored << "logRetentionDays"
        << QVariant(7) << rectX << "9";
    QTest::newRow("full save of another key of the same section")
        << shuffle << days + rowTime << false << saveAll << daysStored << "logRetentionDays"
        << QVariant(7) << "json_extract(Basic, '$.ShufflePlayback')"
        << "1";
    QTest::newRow("window place saved, another key of its section written")
        << move << topmost + rowTime << false << saveWindow << topmostStored << "topmost"
        << QVariant(true) << rectX << "9";
    QTest::newRow("full save, the name written")
        << Change([](TvwConfig& config) {
               config.setDuration(7000);
               return true;
           })
        << "Name = 'Remote'" + rowTime << false << saveAll << "Name"
        << "name" << QVariant(QStringLiteral("Remote")) << "json_extract(Content, '$.Duration')"
        << "7000";
    QTest::newRow("name saved, the playback written")
        << name << "Content = json_set(Content, '$.Duration', 2000)" + rowTime << false << saveName
        << "json_extract(Content, '$.Duration')"
        << "duration" << QVariant(2000) << "Name"
        << "Lobby";

    // The user's change is not saved yet when the row is read again: the read keeps it.
    QTest::newRow("window place, another key of its section written, read")
        << move << topmost << true << saveWindow << topmostStored << "topmost" << QVariant(true)
        << rectX << "9";
    QTest::newRow("window place, another key of its section written with the row's time, read")
        << move << topmost + rowTime << true << saveWindow << topmostStored << "topmost"
        << QVariant(true) << rectX << "9";
    // The other write also sets Rect.x to 444. The user's move to 9 must win, while Topmost keeps
    // the other write's true.
    QTest::newRow("window place, its own key written too, read")
        << move << "Windows = json_set(Windows, '$.Rect.x', 444, '$.Topmost', json('true'))" << true
        << saveWindow << topmostStored << "topmost" << QVariant(true) << rectX << "9";
    QTest::newRow("window state, another key of its section written, read")
        << Change([](TvwConfig& config) {
               config.setWindowState(Qt::WindowMaximized);
               return true;
           })
        << topmost << true << saveWindow << topmostStored << "topmost" << QVariant(true)
        << "json_extract(Windows, '$.State')" << QString::number(Qt::WindowMaximized);
    QTest::newRow("another section, another key of it written, read")
        << shuffle << days << true << saveAll << daysStored << "logRetentionDays" << QVariant(7)
        << "json_extract(Basic, '$.ShufflePlayback')"
        << "1";
    QTest::newRow("window place, another section written, read")
        << move << "Content = json_set(Content, '$.Duration', 2000)" << true << saveWindow
        << "json_extract(Content, '$.Duration')"
        << "duration" << QVariant(2000) << rectX << "9";
    QTest::newRow("name, written by the other process too, read")
        << name << "Name = 'Remote', " + days << true << saveName << daysStored
        << "logRetentionDays" << QVariant(7) << "Name"
        << "Lobby";
}

// Another process writes the row after the user changed a setting and before it is saved,
// with or without a read of the row between: the save puts back nothing of the other
// process's, the user's change lands, and memory holds both.
void TestTvwConfigStore::saveKeepsWhatAnotherProcessWrote()
{
    QFETCH(ConfigChange, change);
    QFETCH(QString, otherWrite);
    QFETCH(bool, readBeforeSaving);
    QFETCH(ConfigChange, save);
    QFETCH(QString, otherStored);
    QFETCH(QString, otherProperty);
    QFETCH(QVariant, otherValue);
    QFETCH(QString, ownStored);
    QFETCH(QString, ownValue);
    const QString path = m_dataDir.filePath("AppConfig.db");
    auto config = newConfig();
    QVERIFY(config->load());

    // The change only alters memory; the other write comes after it and before the save.
    QVERIFY(change(*config));
    writeFromAnotherConnection({QStringLiteral("UPDATE AppConfig_TBL SET %1").arg(otherWrite)});
    // The other write's value as stored, which the save must leave exactly as it is.
    const QString written = storedValue(path, otherStored);
    if (readBeforeSaving) {
        QVERIFY(config->loadRecord(nullptr, false, false));
        QCOMPARE(valueOf(*config, otherProperty), otherValue);
    }
    QVERIFY(save(*config));

    QCOMPARE(storedValue(path, otherStored), written);
    QCOMPARE(storedValue(path, ownStored), ownValue);
    // A read after the save must still show the other write's value in memory.
    QVERIFY(config->loadRecord(nullptr, false, false));
    QCOMPARE(valueOf(*config, otherProperty), otherValue);
}

void TestTvwConfigStore::saveLeavesOneSpellingOfAKey_data()
{
    using Change = ConfigChange;
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<bool>("readBeforeSaving");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ownValue");

    // Another connection writes LogRetentionDays in lower case, next to the spelling the save
    // uses.
    const QString days = QStringLiteral("Basic = json_set(Basic, '$.logretentiondays', 5)");
    const Change keepDays([](TvwConfig& config) {
        config.setLogRetentionDays(9);
        return config.save();
    });
    QTest::newRow("a Basic key in lower case, read before the change")
        << days << true << keepDays << "Basic"
        << "LogRetentionDays"
        << "9";
    QTest::newRow("a Basic key in lower case, written after the last read")
        << days << false << keepDays << "Basic"
        << "LogRetentionDays"
        << "9";
    // The window place is written as a lower-case rect with zero area. After the move, only Rect
    // may remain, with the new values in the key order that the expected text shows.
    QTest::newRow("a window place in lower case without area, read before the move")
        << R"(Windows = '{"rect":{"x":0,"y":0,"width":0,"height":0},"State":0}')" << true
        << Change([](TvwConfig& config) {
               config.setWindowRect(QRect(9, 8, 700, 500));
               return config.saveWindowInfo();
           })
        << "Windows"
        << "Rect"
        << "{\"height\":500,\"width\":700,\"x\":9,\"y\":8}";
}

// Readers match a section's keys ignoring case: a save that changes a key written in another
// case leaves one spelling of it, holding the new value.
void TestTvwConfigStore::saveLeavesOneSpellingOfAKey()
{
    QFETCH(QString, otherWrite);
    QFETCH(bool, readBeforeSaving);
    QFETCH(ConfigChange, change);
    QFETCH(QString, column);
    QFETCH(QString, key);
    QFETCH(QString, ownValue);
    const QString path = m_dataDir.filePath("AppConfig.db");
    auto config = newConfig();
    QVERIFY(config->load());

    writeFromAnotherConnection({QStringLiteral("UPDATE AppConfig_TBL SET %1").arg(otherWrite)});
    // With the read, the lower-case key has been taken into memory before the change; without it,
    // the save meets that key unread.
    if (readBeforeSaving)
        QVERIFY(config->loadRecord(nullptr, false, false));
    QVERIFY(change(*config));

    // json_each lists the section's top-level keys. Comparing in lower case finds every spelling
    // of the key, and only the expected one may remain.
    const QStringList spellings = firstColumn(
        path, QStringLiteral(
                  "SELECT key FROM AppConfig_TBL, json_each(%1) WHERE AppConfig_TBL.Id='%2' AND "
                  "lower(key)=lower('%3')")
                  .arg(column, MainId, key));
    QCOMPARE(spellings, QStringList{key});
    QCOMPARE(storedValue(path, QStringLiteral("json_extract(%1, '$.%2')").arg(column, key)),
             ownValue);
}

void TestTvwConfigStore::referringSubWindowTakesMainPlaybackOfTheSameTime_data()
{
    QTest::addColumn<QString>("mainWrite");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // One row per playback section of the main row, each with the property that shows it in a
    // referring sub window.
    QTest::newRow("Content") << "Content = json_set(Content, '$.Duration', 4000)"
                             << "duration" << QVariant(4000);
    QTest::newRow("Transition") << "Transition = json_set(Transition, '$.Duration', 1234)"
                                << "transDuration" << QVariant(1234);
    QTest::newRow("MotionEffect") << "MotionEffect = json_set(MotionEffect, '$.ScaleFactor', 1.5)"
                                  << "motionEffectScalingFactor" << QVariant(1.5);
    QTest::newRow("Others") << "Others = json_set(Others, '$.Muted', json('true'))"
                            << "muted" << QVariant(true);
}

// A script changes the main window's playback settings without touching the row's time: a sub
// window playing with them takes the change at its next read.
void TestTvwConfigStore::referringSubWindowTakesMainPlaybackOfTheSameTime()
{
    QFETCH(QString, mainWrite);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    {
        // The main row is saved, and a first sub window start creates the sub row, which refers to
        // the main settings.
        auto main = newConfig();
        QVERIFY(main->load());
        QVERIFY(main->save());
        auto firstStart = newConfig(SubId);
        QVERIFY(firstStart->load());
    }
    auto sub = newConfig(SubId);
    QVERIFY(sub->load());
    QVERIFY(sub->referMainSettings());
    QVERIFY(valueOf(*sub, property) != value);

    // Changes the main row only, and leaves its UpdateTime as it is.
    writeFromAnotherConnection(
        {QStringLiteral("UPDATE AppConfig_TBL SET %1 WHERE Id='%2'").arg(mainWrite, MainId)});
    // A non-forced read of the sub window must still take the main row's changed section.
    QVERIFY(sub->loadRecord(nullptr, false, false));
    QCOMPARE(valueOf(*sub, property), value);
}

QTEST_MAIN(TestTvwConfigStore)
#include "tst_tvwconfig_store.moc"
