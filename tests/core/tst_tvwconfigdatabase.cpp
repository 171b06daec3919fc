/*
 * Qt Test suite that checks how a configuration is kept in the SQLite table AppConfig_TBL, both as
 * whole rows and as the JSON text of its six section columns. init() gives each row a fresh
 * database by closing the shared connection, deleting the file and calling createTables(), and it
 * starts the log writer that cleanup() stops. codec() turns a section name into that section's
 * write/apply pair, so data-driven rows run one check over Windows, Basic, Content, Transition,
 * MotionEffect and Others. Most section tests fill a config with setKnownValues(), write it, apply
 * altered or broken JSON, and compare what is written afterwards. warningsLoggedBy() runs an
 * action and then reads back the warnings that reached the log files.
 */
#include "TvwBasicSection.h"
#include "TvwCom.h"
#include "TvwConfig.h"
#include "TvwConfigRecord.h"
#include "TvwConfigTable.h"
#include "TvwContentSection.h"
#include "TvwDatabase.h"
#include "TvwJsonSection.h"
#include "TvwLog.h"
#include "TvwMotionEffectSection.h"
#include "TvwOthersSection.h"
#include "TvwPinnedWindowInfo.h"
#include "TvwStoredText.h"
#include "TvwTransition.h"
#include "TvwTransitionSection.h"
#include "TvwWindowsSection.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using namespace Tvwa;

namespace {

using Writer = std::function<QByteArray(const TvwConfig&)>;
using Reader = std::function<void(TvwConfig&, const QByteArray&)>;

// Pairs one section's serializer with its reader: write returns the section's JSON bytes for a
// config, and apply reads such bytes into an existing config in place.
struct Codec
{
    Writer write;
    Reader apply;
};

} // namespace

// Registers Codec with Qt's meta-type system so it can be held in a QVariant; the data rows carry
// only the section name and call codec() to get the pair.
Q_DECLARE_METATYPE(Codec)

namespace {

// Chooses the pair by exact, case-sensitive comparison with five names; "Others" and any unmatched
// name fall through to the Others pair.
Codec codec(const QString& section)
{
    if (section == QLatin1String("Windows"))
        return {&TvwWindowsSection::write, &TvwWindowsSection::apply};
    if (section == QLatin1String("Basic"))
        return {&TvwBasicSection::write, &TvwBasicSection::apply};
    if (section == QLatin1String("Content"))
        return {&TvwContentSection::write, &TvwContentSection::apply};
    if (section == QLatin1String("Transition"))
        return {&TvwTransitionSection::write, &TvwTransitionSection::apply};
    if (section == QLatin1String("MotionEffect"))
        return {&TvwMotionEffectSection::write, &TvwMotionEffectSection::apply};
    return {&TvwOthersSection::write, &TvwOthersSection::apply};
}

// A configuration whose every stored value differs from the constructor's defaults.
void setKnownValues(TvwConfig& config)
{
    // Rect 10,20 800x600 appears in the Windows golden text as
    // {"height":600,"width":800,"x":10,"y":20}.
    config.setWindowRect(QRect(10, 20, 800, 600));
    config.setWindowState(Qt::WindowMaximized);
    config.setTopmost(true);
    TvwPinnedWindowInfo pinned;
    pinned.setWindowRect(QRect(1, 2, 3, 4));
    pinned.setMonitorRect(QRect(0, 0, 1920, 1080));
    pinned.setMonitorDpi(144);
    // The pinned geometry is applied before pinning is turned on; the golden text holds
    // "PinnedWindow" only because pinning is on, since windowsSectionRules shows that an unpinned
    // config writes no such key.
    config.applyPinnedWindowInfo(pinned, true);
    config.setWindowPinning(true);

    config.setDataDirPath(QStringLiteral("/data/show"));
    config.setDirectoryHierarchyDepth(3);
    // 0 differs from the Basic theme default, which numberBeyondItsFieldIsBounded shows to be 1.
    config.setThemeStyle(0);
    config.setShufflePlayback(true);
    config.setDataDirPathValidation(false);
    config.setUsingSchedule(true);
    config.setUseDefaultPathIfEmptySchedule(false);
    config.setUseDefaultScheduleFile(false);
    config.setSchedulePath(QStringLiteral("/data/week.tvscd"));
    config.setScheduleFilePathValidation(false);
    config.setHolidayInSchedule(false);
    config.setEnableLogging(true);
    config.setLogFolderPath(QStringLiteral("/data/logs"));
    config.setLogFolderPathValidation(false);
    // 7 is checked against the default of 31 that emptyBasicSectionResetsScheduleAndLog expects.
    config.setLogRetentionDays(7);
    config.setLogContentStart(true);

    config.setDuration(12000);
    config.setDurationIncrementOnePerTenSec(true);
    config.setVideoUseOwnDuration(true);
    // The alpha of 0x80 is written first, giving "#80112233" in the Content golden text.
    config.setBackgroundColor(QColor(0x11, 0x22, 0x33, 0x80));
    config.setExtractingDurationEmbeddedInName(false);

    // Written as "Type":3 and "Direction":4 in the Transition golden text.
    config.setTransTypeNumber(TvwDefs::TT_Wipe);
    config.setTransDuration(1500);
    config.setTransDirections(TvwDefs::DIR_TopToBottom);
    config.setTransColor(QColor(0xff, 0, 0));
    // A fractional angle, so the golden text shows that 45.5 keeps its fraction.
    config.setTransAngle(45.5);
    config.setDisableHeadTransitionOnVideo(true);

    // The enums are built from raw integers; the golden text expects Type 1, Direction 2 and
    // ResizeType 1, and Duration 0 because no duration is set here.
    config.setMotionEffectType(MotionEffect::AnimationType(1));
    config.setMotionEffectDirection(MotionEffect::Direction(2));
    config.setMotionEffectResizeType(MotionEffect::ResizeType(1));
    config.setMotionEffectScalingFactor(1.5);

    config.setContentStretch(1);
    config.setHideCursor(true);
    config.setMuted(true);
    config.setContrastAdjustmentBt2020(true);
    config.setNavigationEnabled(true);
    config.setFreeAnimationButtonEnabled(true);
    config.setHttpCacheType(2);
    config.setPdfOnlyFirstPage(true);
    config.setUsingFFmpeg(true);
    config.setTrackpadGestureResizing(false);
    config.setCorrectingImageOrientationWithExif(false);
    config.setExpandVideoPlaybackBuffer(true);
    config.setHideControlBarAtRegularIntervals(true);
    config.setPreventMonitorPowerOff(false);
    config.setKeysRequiredToShowControlBar(true);
    // Written as the name array ["ControlModifier","ShiftModifier"], in that order.
    config.setKeysForToShowControlBar(Qt::ShiftModifier | Qt::ControlModifier);
}

// The same JSON with every key in another letter case.
QByteArray withMangledKeys(const QByteArray& json)
{
    // Works on compact JSON only: the pattern needs the closing quote to be followed directly by a
    // colon, which is how object keys are written in compact output, and string values never are.
    QString text = QString::fromUtf8(json);
    // Only keys made of ASCII letters and digits match; a value such as "/data/show" contains a
    // slash and is never rewritten.
    static const QRegularExpression key(QStringLiteral(R"re("([A-Za-z0-9]+)":)re"));
    QString result;
    qsizetype last = 0;
    bool upper = false;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous key and this one unchanged, values and punctuation
        // included.
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        // Keys alternate between lower and upper case, so {"Rect":{"height":600 becomes
        // {"rect":{"HEIGHT":600, and a section gets keys in both cases.
        result += u'"' + (upper ? name.toUpper() : name.toLower()) + QStringLiteral("\":");
        upper = !upper;
        last = match.capturedEnd();
    }
    // Appends whatever follows the last key, such as the closing braces.
    result += text.mid(last);
    return result.toUtf8();
}

// Runs a statement on the shared connection and returns one column of every result row as text.
QStringList pragmaColumn(const QString& statement, int column)
{
    QSqlQuery query(TvwDatabase::database());
    QStringList values;
    if (!query.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    while (query.next())
        values.append(query.value(column).toString());
    return values;
}

// The expression is placed into the SQL text and only the id is bound, so callers can pass SQL
// such as typeof(Name) as well as a column name.
QVariant columnValue(const QString& id, const QString& expression)
{
    QSqlQuery query(TvwDatabase::database());
    query.prepare(QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id=?").arg(expression));
    query.addBindValue(id);
    // A failed query or a missing row gives the text "no row", which no expected value in these
    // tests equals.
    if (!query.exec() || !query.next())
        return QStringLiteral("no row");
    return query.value(0);
}

} // namespace

// Every slot shares one temporary folder for the run; init() and cleanup() bracket each data row,
// so rows never see each other's database rows or log state.
class TestTvwConfigDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createTablesGivesSchema();
    void createTablesAddsTheMissingIndex();
    void selectRecordReports_data();
    void selectRecordReports();
    void recordValuesAreBound();
    void configTypeFollowsWrittenId_data();
    void configTypeFollowsWrittenId();
    void updateWithoutRowFails();
    void updateRules();
    void updateInsertsFullRecordWhenMissing();

    void sectionGoldenText_data();
    void sectionGoldenText();
    void sectionReadIgnoresKeyCase_data();
    void sectionReadIgnoresKeyCase();
    void unparsableSectionIsIgnored_data();
    void unparsableSectionIsIgnored();
    void absentKeysLeaveValues_data();
    void absentKeysLeaveValues();
    void emptyBasicSectionResetsScheduleAndLog();
    void emptyTransitionSectionGivesDefaults();
    void windowsSectionRules();
    void keysForControlBar_data();
    void keysForControlBar();
    void othersSectionRules();
    void numberBeyondItsFieldIsBounded_data();
    void numberBeyondItsFieldIsBounded();
    void textBeyondItsFieldIsCut_data();
    void textBeyondItsFieldIsCut();
    void nameLongerThanANameIsCut();

private:
    // The warnings the log is given while the action runs.
    [[nodiscard]] static QStringList warningsLoggedBy(const std::function<void()>& action);

    // Holds the database file and serves as the config folder for the whole run; the folder is
    // deleted when the test object is destroyed.
    QTemporaryDir m_dir;
    // The database file that init() deletes before every row.
    QString m_path;
    // A config kept alive for the whole run whose config folder is the temporary one;
    // emptyBasicSectionResetsScheduleAndLog expects the default schedule file inside that same
    // folder.
    std::unique_ptr<TvwConfig> m_global;
};

void TestTvwConfigDatabase::initTestCase()
{
    // Stops the whole run if the temporary folder could not be created, since every path below is
    // built from it.
    QVERIFY(m_dir.isValid());
    // init() deletes this file before each row; it does not exist yet at this point.
    m_path = m_dir.filePath(QStringLiteral("AppConfig.db"));
    // The log writer takes its window's folder when it is first used.
    TvwCom::setWindowId(QStringLiteral("WID000000001"));
    // Created after the window id is set, in line with the existing note on the log writer.
    m_global = std::make_unique<TvwConfig>();
    m_global->setConfigDirPath(m_dir.path());
}

QStringList TestTvwConfigDatabase::warningsLoggedBy(const std::function<void()>& action)
{
    // While the writer stands still, settings warnings wait for its next run, whatever log
    // folder the action sets; stopping wrote every earlier line elsewhere.
    TvwLog::stop();
    action();
    // The warnings are read from the default log folder whatever folder the action set.
    const QString folder = TvwLog::defaultLogFolderPath();
    // Emptying the folder first means only lines written from now on are found, not those of
    // earlier rows.
    QDir(folder).removeRecursively();
    TvwLog::setLogFolderPath(folder);
    // Starting writes the queued warnings; stopping right after lets that run finish before the
    // files are read, and the last start leaves the writer running as init() left it for cleanup()
    // to stop.
    TvwLog::start();
    TvwLog::stop();
    TvwLog::start();

    // Only the text after this marker is kept, for example "Settings: Content.Duration -5 is
    // beyond its range; 100 is used.".
    static const QString warning = QStringLiteral("\t[Warning]\t");
    QStringList warnings;
    // Subfolders are searched because the writer may place its files below the folder, as the note
    // in initTestCase() says it takes its window's folder.
    for (QDirIterator it(folder, {QStringLiteral("*.log")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable ") + file.fileName()};
        // Lines are split on '\n' only; a line without the marker is skipped.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            if (const qsizetype at = line.indexOf(warning); at >= 0)
                warnings.append(line.mid(at + warning.size()));
        }
    }
    // Warnings come in file-iteration order and then line order; callers expect at most one.
    return warnings;
}

// The writer's thread echoes each line to the debug output, which Qt Test's message handler
// must not see once the row that wrote it has ended: it runs within one row only.
void TestTvwConfigDatabase::init()
{
    // Started per row; the note above explains why the writer must not outlive the row.
    TvwLog::start();
    // The connection is closed before the file is removed, so the next use opens a new, empty
    // database at the same path.
    TvwDatabase::database().close();
    QFile::remove(m_path);
    // Recreates table, index and journal mode; a failure here stops the row before its own checks.
    QVERIFY(TvwConfigTable::createTables());
}

void TestTvwConfigDatabase::cleanup()
{
    // Stops the writer started in init() or restarted by warningsLoggedBy(), so no echoed line
    // reaches Qt Test after the row ends.
    TvwLog::stop();
}

void TestTvwConfigDatabase::createTablesGivesSchema()
{
    // table_info column 1 is the column name; the order must equal AppConfigColumn::all(), which
    // the 14-entry lists below also follow.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA table_info(AppConfig_TBL)"), 1),
             AppConfigColumn::all());
    // Column 2 is the declared type; JSON is stored as declared text, and the six section columns
    // come last.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA table_info(AppConfig_TBL)"), 2),
             QStringList({"TEXT", "INTEGER", "INTEGER", "TEXT", "TEXT", "TEXT", "INTEGER",
                          "INTEGER", "JSON", "JSON", "JSON", "JSON", "JSON", "JSON"}));
    // Column 3 is the NOT NULL flag: Id, two flags and the last two integers before the JSON
    // columns may not be NULL.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA table_info(AppConfig_TBL)"), 3),
             QStringList({"1", "1", "1", "0", "0", "0", "1", "1", "0", "0", "0", "0", "0", "0"}));
    // Column 4 is the default as SQL text; an empty entry means no default.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA table_info(AppConfig_TBL)"), 4),
             QStringList({"", "1", "1", "", "", "'0000-00-00 00:00:00.000'", "0", "0", "", "", "",
                          "", "", ""}));
    // Column 5 is the primary-key position; only the first column, Id, is checked.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA table_info(AppConfig_TBL)"), 5).first(),
             QStringLiteral("1"));
    // index_info column 2 names the indexed columns, Id first and then Name.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA index_info(AppConfig_IDX)"), 2),
             QStringList({"Id", "Name"}));
    // Other processes follow changes through the file's modification time.
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA journal_mode"), 0), QStringList{"delete"});
}

void TestTvwConfigDatabase::createTablesAddsTheMissingIndex()
{
    // A row is stored before the index is dropped, to show that createTables() on an existing
    // table keeps its rows.
    QVERIFY(TvwConfigTable::insertRecord({{AppConfigColumn::Id, QStringLiteral("WID000000011")},
                                          {AppConfigColumn::Name, QStringLiteral("Lobby")}},
                                         TvwDatabase::database()));
    QSqlQuery query(TvwDatabase::database());
    // Only the index is removed; the table stays in place.
    QVERIFY(query.exec(QStringLiteral("DROP INDEX AppConfig_IDX")));

    QString message;
    // With a message pointer given, success must leave it empty.
    QVERIFY(TvwConfigTable::createTables(&message));
    QVERIFY(message.isEmpty());
    QCOMPARE(pragmaColumn(QStringLiteral("PRAGMA index_info(AppConfig_IDX)"), 2),
             QStringList({"Id", "Name"}));
    // The table that was there is kept with its rows.
    QCOMPARE(columnValue("WID000000011", "Name").toString(), QStringLiteral("Lobby"));
}

// An empty id is reported as its own case, not as a missing row.
void TestTvwConfigDatabase::selectRecordReports_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("message");

    QTest::newRow("existing row") << "WID000000001" << true << "";
    QTest::newRow("missing row") << "WID000000011" << false
                                 << "The record of Id (WID000000011) was not found.";
    QTest::newRow("empty id") << "" << false << "Id is empty.";
}

void TestTvwConfigDatabase::selectRecordReports()
{
    QFETCH(QString, id);
    QFETCH(bool, found);
    QFETCH(QString, message);
    TvwConfig config;
    // Each row inserts the default config, whose record carries the main id because an empty id is
    // written as WID000000001, as configTypeFollowsWrittenId shows.
    QVERIFY(TvwConfigTable::insertRecord(TvwConfigRecord::buildRecord(config),
                                         TvwDatabase::database()));

    QString text;
    // Starting from the opposite value makes a call that never sets the flag fail the comparison.
    bool wasFound = !found;
    const QVariantMap record =
        TvwConfigTable::selectRecord(TvwDatabase::database(), id, &text, &wasFound);

    QCOMPARE(wasFound, found);
    QCOMPARE(text, message);
    // A found row yields all 14 columns of the schema; a missing one yields an empty map.
    QCOMPARE(record.keys().size(), found ? 14 : 0);
}

void TestTvwConfigDatabase::recordValuesAreBound()
{
    // A partial record: columns it leaves out take the table's defaults, and the insert must still
    // pass the NOT NULL rules.
    const QVariantMap record = {{AppConfigColumn::Id, QStringLiteral("WID000000011")},
                                {AppConfigColumn::Name, QString()},
                                {AppConfigColumn::AutoStart, true},
                                {AppConfigColumn::ReferMainSettings, false}};
    QVERIFY(TvwConfigTable::insertRecord(record, TvwDatabase::database()));

    // A null QString is bound as SQL NULL rather than empty text.
    QCOMPARE(columnValue("WID000000011", "typeof(Name)").toString(), QStringLiteral("null"));
    // Concatenating the storage type and the value checks both at once: true is stored as the
    // integer 1, giving "integer1".
    QCOMPARE(columnValue("WID000000011", "typeof(AutoStart) || AutoStart").toString(),
             QStringLiteral("integer1"));
    QCOMPARE(columnValue("WID000000011", "ReferMainSettings").toInt(), 0);

    // An update writes empty text as NULL as well.
    QVERIFY(TvwConfigTable::insertRecord({{AppConfigColumn::Id, QStringLiteral("WID000000012")},
                                          {AppConfigColumn::Name, QStringLiteral("Lobby")}},
                                         TvwDatabase::database()));
    // The update names only Id and Name, so the other columns of that row stay as they were.
    QVERIFY(TvwConfigTable::updateRow(
        {{AppConfigColumn::Id, QStringLiteral("WID000000012")}, {AppConfigColumn::Name, QString()}},
        TvwDatabase::database()));
    QCOMPARE(columnValue("WID000000012", "typeof(Name)").toString(), QStringLiteral("null"));
}

void TestTvwConfigDatabase::configTypeFollowsWrittenId_data()
{
    // writtenId is the Id the record must carry and configType the value of its ConfigType column.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("writtenId");
    QTest::addColumn<int>("configType");

    QTest::newRow("no id is the main row") << ""
                                           << "WID000000001" << 0;
    QTest::newRow("main id") << "WID000000001"
                             << "WID000000001" << 0;
    // The id is upper-cased before writing, so this row differs from the main-id row only in
    // letter case.
    QTest::newRow("main id in lower case is written upper case") << "wid000000001"
                                                                 << "WID000000001" << 0;
    QTest::newRow("sub-window id") << "WID000000011"
                                   << "WID000000011" << 1;
}

void TestTvwConfigDatabase::configTypeFollowsWrittenId()
{
    QFETCH(QString, id);
    QFETCH(QString, writtenId);
    QFETCH(int, configType);
    TvwConfig config;
    // setId takes the id as given; the normalising happens in buildRecord().
    config.setId(id);

    const QVariantMap record = TvwConfigRecord::buildRecord(config);

    // An empty id is written as the main id and a lower-case id in upper case.
    QCOMPARE(record.value(AppConfigColumn::Id).toString(), writtenId);
    // The main id gives 0 and the sub-window id 1.
    QCOMPARE(record.value(AppConfigColumn::ConfigType).toInt(), configType);
    // Enabled, Version and UpdateTime are filled in by buildRecord() whatever the config holds.
    QCOMPARE(record.value(AppConfigColumn::Enabled).toInt(), 1);
    QCOMPARE(record.value(AppConfigColumn::Version).toString(), QStringLiteral("3.0.0.0"));
    // UpdateTime must parse with millisecond precision, the same layout as the column default in
    // the schema.
    QVERIFY(QDateTime::fromString(record.value(AppConfigColumn::UpdateTime).toString(),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                .isValid());
}

void TestTvwConfigDatabase::updateWithoutRowFails()
{
    TvwConfig config;
    config.setId(QStringLiteral("WID000000011"));
    // The table is empty, so this Id has no row to update.
    const QVariantMap record = {{AppConfigColumn::Id, config.id()},
                                {AppConfigColumn::Name, QStringLiteral("Lobby")}};

    QString message;
    // Without the insert flag, a missing row fails and reports the Id.
    QVERIFY(!TvwConfigRecord::updateRecord(config, record, TvwDatabase::database(), &message));
    QCOMPARE(message, QStringLiteral("The record of Id (WID000000011) was not found."));

    message.clear();
    // A record without an Id column fails before any row is looked up.
    QVERIFY(!TvwConfigRecord::updateRecord(config, {{AppConfigColumn::Name, QStringLiteral("x")}},
                                           TvwDatabase::database(), &message));
    QCOMPARE(message, QStringLiteral("This data contains no Id."));
}

void TestTvwConfigDatabase::updateRules()
{
    TvwConfig main;
    TvwConfig sub;
    sub.setId(QStringLiteral("WID000000011"));
    // Both rows exist first, so the updates below find them.
    for (TvwConfig* config : {&main, &sub})
        QVERIFY(TvwConfigTable::insertRecord(TvwConfigRecord::buildRecord(*config),
                                             TvwDatabase::database()));

    for (TvwConfig* config : {&main, &sub}) {
        const QVariantMap record = {
            {AppConfigColumn::Id, TvwConfigRecord::buildRecord(*config).value(AppConfigColumn::Id)},
            {AppConfigColumn::AutoStart, true}};
        QString message;
        // QVERIFY2 prints the returned message if an update fails.
        QVERIFY2(TvwConfigRecord::updateRecord(*config, record, TvwDatabase::database(), &message),
                 qPrintable(message));
    }

    // The main window's automatic start lives in its autostart entry, not the table.
    QCOMPARE(columnValue("WID000000001", "AutoStart").toInt(), 0);
    // For the sub-window the same update does reach the table.
    QCOMPARE(columnValue("WID000000011", "AutoStart").toInt(), 1);
}

void TestTvwConfigDatabase::updateInsertsFullRecordWhenMissing()
{
    TvwConfig config;
    config.setId(QStringLiteral("WID000000011"));
    config.setName(QStringLiteral("Lobby"));
    // Name "Ignored" in the partial map lets the checks tell whether the map or the config was
    // stored.
    const QVariantMap partial = {{AppConfigColumn::Id, config.id()},
                                 {AppConfigColumn::Name, QStringLiteral("Ignored")}};

    // The last argument lets a missing row be inserted; the message pointer may be null.
    QVERIFY(TvwConfigRecord::updateRecord(config, partial, TvwDatabase::database(), nullptr, true));

    // The row holds the config's name, so the insert was built from the whole config, not from the
    // partial map.
    QCOMPARE(columnValue("WID000000011", "Name").toString(), QStringLiteral("Lobby"));
    // The Others column equals the section writer's output, so every section was written with the
    // row.
    QCOMPARE(columnValue("WID000000011", "Others").toByteArray(), TvwOthersSection::write(config));
}

// Each expected text is compact JSON with keys in alphabetical order and the exact key spellings
// the writers use; a renamed key would no longer match what stored rows hold.
void TestTvwConfigDatabase::sectionGoldenText_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("json");

    // State 2 is Qt::WindowMaximized, and the pinned window's geometry is nested under
    // PinnedWindow.
    QTest::newRow("Windows")
        << "Windows"
        << QByteArray(R"({"PinnedWindow":{"MonitorDpi":144,"MonitorRect":{"height":1080,)"
                      R"("width":1920,"x":0,"y":0},"WindowRect":{"height":4,"width":3,"x":1,)"
                      R"("y":2}},"Rect":{"height":600,"width":800,"x":10,"y":20},"State":2,)"
                      R"("Topmost":true,"WindowPinning":true})");
    // Paths are written as given and booleans as JSON true or false.
    QTest::newRow("Basic")
        << "Basic"
        << QByteArray(R"({"DataDirPathValidation":false,"Dir":"/data/show",)"
                      R"("DirectoryHierarchyDepth":3,"HolidayInSchedule":false,)"
                      R"("LogContentStart":true,"LogFolderPath":"/data/logs",)"
                      R"("LogFolderPathValidation":false,"LogRetentionDays":7,"Logging":true,)"
                      R"("ScheduleFilePathValidation":false,"SchedulePath":"/data/week.tvscd",)"
                      R"("ShufflePlayback":true,"Theme":0,"UseDefaultPathIfEmptySchedule":false,)"
                      R"("UseDefaultScheduleFile":false,"UsingSchedule":true})");
    // The colour is written as #AARRGGBB text, not as separate channels.
    QTest::newRow("Content")
        << "Content"
        << QByteArray(R"({"BackgroundColor":"#80112233","Duration":12000,)"
                      R"("DurationIncrementOnePerTenSec":true,)"
                      R"("ExtractingDurationEmbededInName":false,"VideoOwnDuration":true})");
    // The colour is opaque red, so its alpha is written as ff.
    QTest::newRow("Transition")
        << "Transition"
        << QByteArray(R"({"Direction":4,"DisableHeadTransitionOnVideo":true,"Duration":1500,)"
                      R"("TransitionAngle":45.5,"TransitionColor":"#ffff0000","Type":3})");
    QTest::newRow("MotionEffect")
        << "MotionEffect"
        << QByteArray(R"({"Direction":2,"Duration":0,"ResizeType":1,"ScaleFactor":1.5,"Type":1})");
    // VideoWidget is written although setKnownValues() never sets it.
    QTest::newRow("Others")
        << "Others"
        << QByteArray(
               R"({"ContentStretch":1,"ContrastAdjustmentBt2020":true,)"
               R"("CorrectingImageOrientationWithExif":false,"ExpandVidePlaybackBuffer":true,)"
               R"("FreeAnimationButton":true,"HideControlBarAtRegularIntervals":true,)"
               R"("HideCursor":true,"HttpCacheType":2,)"
               R"("KeysForToShowControlBar":["ControlModifier","ShiftModifier"],)"
               R"("KeysReuiredToShowControlBar":true,"Muted":true,"Navigation":true,)"
               R"("PdfOnlyFirstPage":true,"PreventMonitorPowerOff":false,)"
               R"("TrackpadGestureResizing":false,"UsingFFmpeg":true,"VideoWidget":false})");
}

void TestTvwConfigDatabase::sectionGoldenText()
{
    QFETCH(QString, section);
    QFETCH(QByteArray, json);
    TvwConfig config;
    setKnownValues(config);

    // A byte-for-byte comparison, so whitespace, key order and number format all count.
    QCOMPARE(codec(section).write(config), json);
}

void TestTvwConfigDatabase::sectionReadIgnoresKeyCase_data()
{
    QTest::addColumn<QString>("section");
    for (const char* section :
         {"Windows", "Basic", "Content", "Transition", "MotionEffect", "Others"})
        QTest::newRow(section) << section;
}

// Round trip: writing, mangling every key's case and reading back must restore every value.
void TestTvwConfigDatabase::sectionReadIgnoresKeyCase()
{
    QFETCH(QString, section);
    TvwConfig source;
    setKnownValues(source);
    const QByteArray json = codec(section).write(source);
    TvwConfig target;
    // A fresh config must write different text, otherwise the round trip would pass even if apply
    // read nothing.
    QVERIFY(codec(section).write(target) != json);

    // Keys now alternate between lower and upper case, so apply must match names
    // case-insensitively.
    codec(section).apply(target, withMangledKeys(json));

    QCOMPARE(codec(section).write(target), json);
}

// Three inputs per section that hold no usable object: truncated text, an array at the top level,
// and empty bytes as read from a NULL column.
void TestTvwConfigDatabase::unparsableSectionIsIgnored_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("json");
    for (const char* section :
         {"Windows", "Basic", "Content", "Transition", "MotionEffect", "Others"}) {
        QTest::addRow("%s, broken text", section) << section << QByteArray(R"({"Type": 3,)");
        QTest::addRow("%s, not an object", section) << section << QByteArray("[1, 2]");
        QTest::addRow("%s, NULL column", section) << section << QByteArray();
    }
}

void TestTvwConfigDatabase::unparsableSectionIsIgnored()
{
    QFETCH(QString, section);
    QFETCH(QByteArray, json);
    TvwConfig config;
    setKnownValues(config);
    const QByteArray before = codec(section).write(config);

    // Applying must leave every value as it was, not reset it to defaults.
    codec(section).apply(config, json);

    QCOMPARE(codec(section).write(config), before);
}

// Only these three sections keep their values when keys are absent; Basic and Transition reset
// parts of the config, as the two tests after this one show.
void TestTvwConfigDatabase::absentKeysLeaveValues_data()
{
    QTest::addColumn<QString>("section");
    for (const char* section : {"Windows", "Content", "Others"})
        QTest::newRow(section) << section;
}

void TestTvwConfigDatabase::absentKeysLeaveValues()
{
    QFETCH(QString, section);
    TvwConfig config;
    setKnownValues(config);
    const QByteArray before = codec(section).write(config);

    // An empty object: every key of the section is absent.
    codec(section).apply(config, "{}");

    QCOMPARE(codec(section).write(config), before);
}

// An empty Basic object keeps the folder settings but puts the schedule and log settings back to
// their defaults.
void TestTvwConfigDatabase::emptyBasicSectionResetsScheduleAndLog()
{
    TvwConfig config;
    setKnownValues(config);

    TvwBasicSection::apply(config, "{}");

    QCOMPARE(config.dataDirPath(), QStringLiteral("/data/show"));
    QCOMPARE(config.themeStyle(), 0);
    QCOMPARE(config.shufflePlayback(), true);
    QCOMPARE(config.dataDirPathValidation(), false);
    QCOMPARE(config.directoryHierarchyDepth(), 3);
    QCOMPARE(config.usingSchedule(), false);
    QCOMPARE(config.useDefaultScheduleFile(), true);
    QCOMPARE(config.scheduleFilePathValidation(), true);
    QCOMPARE(config.holidayInSchedule(), true);
    QCOMPARE(config.enableLogging(), false);
    QCOMPARE(config.logRetentionDays(), 31);
    QCOMPARE(config.useDefaultPathIfEmptySchedule(), true);
    QCOMPARE(config.logContentStart(), false);
    // The default schedule file lies in the config folder that m_global set in initTestCase().
    QCOMPARE(config.schedulePath(), m_dir.filePath("schedule.tvscd"));
    // The default log folder is built under the platform's generic data location.
    QCOMPARE(config.logFolderPath(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 "/morlande.com/Tessaview/Logs");

    // A depth of 0 is raised to the smallest allowed depth, 1.
    TvwBasicSection::apply(config, R"({"DirectoryHierarchyDepth":0})");
    QCOMPARE(config.directoryHierarchyDepth(), 1);
}

void TestTvwConfigDatabase::emptyTransitionSectionGivesDefaults()
{
    TvwConfig config;
    setKnownValues(config);
    // Counts transTypeNumberChanged across the reset.
    QSignalSpy typeSpy(&config, &TvwConfig::transTypeNumberChanged);

    TvwTransitionSection::apply(config, "{}");

    // The type falls from TT_Wipe back to TT_None, the duration to 500, the direction to
    // left-to-right and the colour to opaque black.
    QCOMPARE(config.transTypeNumber(), int(TvwDefs::TT_None));
    QCOMPARE(config.transDuration(), 500);
    QCOMPARE(config.transDirections(), int(TvwDefs::DIR_LeftToRight));
    QCOMPARE(config.transColor(), QColor(0, 0, 0));
    QCOMPARE(config.transAngle(), 0.0);
    // No signal is emitted although the type changed.
    QCOMPARE(typeSpy.count(), 0);
    // Not part of the transition: absent, it stays.
    QCOMPARE(config.disableHeadTransitionOnVideo(), true);
}

void TestTvwConfigDatabase::windowsSectionRules()
{
    // Centred on the offscreen platform's screen of 800 x 800.
    const QRect defaultRect(80, 160, 640, 480);
    // Worked example: (800 - 640) / 2 = 80 and (800 - 480) / 2 = 160.
    QCOMPARE(TvwWindowsSection::defaultWindowRect(), defaultRect);

    TvwConfig config;
    QSignalSpy pinningSpy(&config, &TvwConfig::windowPinningChanged);
    // Keys arrive in lower and upper case, and the rectangle has zero width.
    TvwWindowsSection::apply(
        config, R"({"rect":{"x":5,"y":6,"width":0,"height":300},"windowpinning":true,)"
                R"("PINNEDWINDOW":{"WindowRect":{"x":1,"y":2,"width":3,"height":4}}})");

    // A rectangle with zero width is replaced by the default rectangle, not kept.
    QCOMPARE(config.windowRect(), defaultRect);
    QCOMPARE(config.windowPinning(), true);
    // Pinning going from false to true emits windowPinningChanged exactly once.
    QCOMPARE(pinningSpy.count(), 1);
    // The pinned rectangle is read although its parent key is all upper case.
    QCOMPARE(config.pinnedWindowRect(), QRectF(1, 2, 3, 4));

    // Unpinning keeps the recorded pinned rectangle, and it is no longer written.
    TvwWindowsSection::apply(config, R"({"WindowPinning":false})");
    QCOMPARE(config.pinnedWindowRect(), QRectF(1, 2, 3, 4));
    // An unpinned config writes no PinnedWindow key at all.
    QVERIFY(!TvwWindowsSection::write(config).contains("PinnedWindow"));
}

void TestTvwConfigDatabase::keysForControlBar_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");

    // A lower-case name is matched, and the unknown "Foo" adds nothing.
    QTest::newRow("names ignore case, unknown names are skipped")
        << QByteArray(R"({"KeysForToShowControlBar":["altmodifier","Foo"]})")
        << Qt::KeyboardModifiers(Qt::AltModifier);
    // All five names together give the union of their flags, in any order.
    QTest::newRow("all five") << QByteArray(R"({"KeysForToShowControlBar":["KeypadModifier",)"
                                            R"("MetaModifier","ShiftModifier","AltModifier",)"
                                            R"("ControlModifier"]})")
                              << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier |
                                  Qt::MetaModifier | Qt::KeypadModifier);
    // An empty array and a non-array both give ControlModifier, not the Shift the config held, so
    // they fall back to a default rather than keeping the old value.
    QTest::newRow("empty array") << QByteArray(R"({"KeysForToShowControlBar":[]})")
                                 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("not an array") << QByteArray(R"({"KeysForToShowControlBar":"AltModifier"})")
                                  << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestTvwConfigDatabase::keysForControlBar()
{
    QFETCH(QByteArray, json);
    QFETCH(Qt::KeyboardModifiers, keys);
    TvwConfig config;
    // Starting from Shift tells a kept value apart from the ControlModifier default.
    config.setKeysForToShowControlBar(Qt::ShiftModifier);

    TvwOthersSection::apply(config, json);

    QCOMPARE(config.keysForToShowControlBar(), keys);
}

void TestTvwConfigDatabase::othersSectionRules()
{
    TvwConfig config;
    // Enabled before the spy starts, so only changes made by apply are counted.
    config.setVideoWidgetEnabled(true);
    QSignalSpy videoSpy(&config, &TvwConfig::videoWidgetEnabledChanged);

    // While setters are locked, the section reads some values differently from the unlocked case
    // below.
    config.lockSetter();
    // Muted is given the number 1, not a JSON boolean.
    TvwOthersSection::apply(config, R"({"VideoWidget":true,"ContentStretch":0,"Muted":1})");

    // VideoWidget true in the text still leaves the widget disabled, and that change from true to
    // false emits one signal.
    QCOMPARE(config.videoWidgetEnabled(), false);
    QCOMPARE(videoSpy.count(), 1);
    // A stretch of 0 becomes 2 while locked.
    QCOMPARE(config.contentStretch(), 2);
    // Not a bool: false.
    QCOMPARE(config.muted(), false);

    config.unLockSetter();
    TvwOthersSection::apply(config, R"({"ContentStretch":0})");
    // Unlocked, a stretch of 0 is stored as given.
    QCOMPARE(config.contentStretch(), 0);
}

void TestTvwConfigDatabase::numberBeyondItsFieldIsBounded_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("warning");

    // int's largest value as a double, so it compares with the double read back from JSON.
    constexpr double IntMax = std::numeric_limits<int>::max();
    // The used value is printed with no decimals, so IntMax appears as 2147483647 and not in
    // exponent form.
    const auto beyond = [](const char* field, const char* stored, double used) {
        return QStringLiteral("Settings: %1 %2 is beyond its range; %3 is used.")
            .arg(QLatin1StringView(field), QLatin1StringView(stored))
            .arg(used, 0, 'f', 0);
    };
    // The fallback is given as text because it is printed exactly as the reader reports it.
    const auto notANumber = [](const char* field, const char* fallback) {
        return QStringLiteral("Settings: %1 is not a number; the default %2 is used.")
            .arg(QLatin1StringView(field), QLatin1StringView(fallback));
    };
    // One row: the section, the key, the raw JSON value to store, the value the section must write
    // back, and the single expected warning, or an empty text for none.
    const auto add = [](const char* tag, const char* section, const char* key, const char* stored,
                        double written, const QString& warning) {
        QTest::newRow(tag) << section << key << QByteArray(stored) << written << warning;
    };

    // The message shows the number as read from JSON, so 9.2e18 appears as 9.2e+18.
    add("Content.Duration 9.2e18 takes int's largest", "Content", "Duration", "9.2e18", IntMax,
        beyond("Content.Duration", "9.2e+18", IntMax));
    // The settings page offers 0.1 s at the least.
    add("Content.Duration -9.2e18 takes the shortest", "Content", "Duration", "-9.2e18", 100,
        beyond("Content.Duration", "-9.2e+18", 100));
    add("Content.Duration -5 takes the shortest", "Content", "Duration", "-5", 100,
        beyond("Content.Duration", "-5", 100));
    // 0.5 is below the 100 ms floor, so it is raised to 100 rather than rounded to 0 or 1.
    add("Content.Duration 0.5 takes the shortest", "Content", "Duration", "0.5", 100,
        beyond("Content.Duration", "0.5", 100));
    add("Content.Duration at the shortest is kept", "Content", "Duration", "100", 100, QString());
    // A string where a number belongs takes the default 5000 with a not-a-number warning.
    add("Content.Duration \"abc\" takes the default", "Content", "Duration", R"("abc")", 5000,
        notANumber("Content.Duration", "5000"));
    add("Content.Duration null takes the default", "Content", "Duration", "null", 5000,
        notANumber("Content.Duration", "5000"));
    add("Content.Duration at int's largest is kept", "Content", "Duration", "2147483647", IntMax,
        QString());
    // A fraction within range is rounded to the nearest whole, 2500.6 to 2501, with no warning.
    add("Content.Duration with a fraction is rounded", "Content", "Duration", "2500.6", 2501,
        QString());
    // 2^31 is one past int's largest, so it is bounded to 2147483647.
    add("Transition.Duration 2^31 takes int's largest", "Transition", "Duration", "2147483648",
        IntMax, beyond("Transition.Duration", "2147483648", IntMax));
    add("Transition.Duration true takes the default", "Transition", "Duration", "true",
        TvwTransition().duration(), notANumber("Transition.Duration", "500"));
    // The number is first bounded to IntMax, which is then no known type, so TT_None is written;
    // only the bounding warning appears.
    add("Transition.Type 2^31 is no type", "Transition", "Type", "2147483648",
        int(TvwDefs::TT_None), beyond("Transition.Type", "2147483648", IntMax));
    // A direction that is not a number takes the default direction of the config's type, read here
    // from TT_None's type info.
    const int noneDirection = TvwTransition::typeInfo(TvwDefs::TT_None).defaultDirection;
    add("Transition.Direction [] takes the type's", "Transition", "Direction", "[]", noneDirection,
        notANumber("Transition.Direction", QByteArray::number(noneDirection).constData()));
    add("Transition.TransitionAngle {} takes the default", "Transition", "TransitionAngle", "{}", 0,
        notANumber("Transition.TransitionAngle", "0"));
    // Types above the range take AnimationType_Random, the last one.
    add("MotionEffect.Type 9.2e18 takes the last type", "MotionEffect", "Type", "9.2e18",
        MotionEffect::AnimationType_Random,
        beyond("MotionEffect.Type", "9.2e+18", MotionEffect::AnimationType_Random));
    // Below the range, the first direction, Direction_Center, is used.
    add("MotionEffect.Direction -1 takes the first direction", "MotionEffect", "Direction", "-1",
        MotionEffect::Direction_Center,
        beyond("MotionEffect.Direction", "-1", MotionEffect::Direction_Center));
    // 16 is Direction_Random itself and lies within the range, so it is kept.
    add("MotionEffect.Direction random is kept", "MotionEffect", "Direction", "16",
        MotionEffect::Direction_Random, QString());
    // 17 is one past Direction_Random and is bounded down to it.
    add("MotionEffect.Direction 17 takes random", "MotionEffect", "Direction", "17",
        MotionEffect::Direction_Random,
        beyond("MotionEffect.Direction", "17", MotionEffect::Direction_Random));
    add("MotionEffect.ResizeType 2^31 takes the last type", "MotionEffect", "ResizeType",
        "2147483648", MotionEffect::Resize_Random,
        beyond("MotionEffect.ResizeType", "2147483648", MotionEffect::Resize_Random));
    add("MotionEffect.Duration 9.2e18 takes int's largest", "MotionEffect", "Duration", "9.2e18",
        IntMax, beyond("MotionEffect.Duration", "9.2e+18", IntMax));
    // Not a number: the default scale factor 1.2 is used.
    add("MotionEffect.ScaleFactor \"big\" takes the default", "MotionEffect", "ScaleFactor",
        R"("big")", 1.2, notANumber("MotionEffect.ScaleFactor", "1.2"));
    add("Basic.Theme 2^31 takes int's largest", "Basic", "Theme", "2147483648", IntMax,
        beyond("Basic.Theme", "2147483648", IntMax));
    add("Basic.Theme \"dark\" takes the default", "Basic", "Theme", R"("dark")", 1,
        notANumber("Basic.Theme", "1"));
    // 0 is below the smallest depth and is raised to 1 with a warning, unlike the silent raise in
    // emptyBasicSectionResetsScheduleAndLog's last check.
    add("Basic.DirectoryHierarchyDepth 0 is raised to 1", "Basic", "DirectoryHierarchyDepth", "0",
        1, beyond("Basic.DirectoryHierarchyDepth", "0", 1));
    add("Basic.DirectoryHierarchyDepth \"\" takes the default", "Basic", "DirectoryHierarchyDepth",
        R"("")", 1, notANumber("Basic.DirectoryHierarchyDepth", "1"));
    add("Basic.LogRetentionDays 9.2e18 takes int's largest", "Basic", "LogRetentionDays", "9.2e18",
        IntMax, beyond("Basic.LogRetentionDays", "9.2e+18", IntMax));
    add("Basic.LogRetentionDays \"abc\" takes the default", "Basic", "LogRetentionDays", R"("abc")",
        31, notANumber("Basic.LogRetentionDays", "31"));
    add("Others.ContentStretch 9.2e18 takes int's largest", "Others", "ContentStretch", "9.2e18",
        IntMax, beyond("Others.ContentStretch", "9.2e+18", IntMax));
    add("Others.ContentStretch \"abc\" takes the default", "Others", "ContentStretch", R"("abc")",
        2, notANumber("Others.ContentStretch", "2"));
    add("Others.HttpCacheType \"abc\" takes the default", "Others", "HttpCacheType", R"("abc")", 1,
        notANumber("Others.HttpCacheType", "1"));
    // 15 is the union of the Qt::WindowState flags 1, 2, 4 and 8.
    add("Windows.State 9.2e18 takes every state bit", "Windows", "State", "9.2e18", 15,
        beyond("Windows.State", "9.2e+18", 15));
    add("Windows.State \"abc\" takes the default", "Windows", "State", R"("abc")", 0,
        notANumber("Windows.State", "0"));
}

// What a field cannot hold is neither read as its smallest value nor written back as 0.
void TestTvwConfigDatabase::numberBeyondItsFieldIsBounded()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(double, written);
    QFETCH(QString, warning);
    TvwConfig config;
    // Known values first, so a key that is bounded can be told apart from one left unchanged.
    setKnownValues(config);

    const QStringList warnings = warningsLoggedBy(
        [&] { codec(section).apply(config, "{\"" + key.toUtf8() + "\":" + stored + "}"); });

    // The config is written again and parsed, so the check covers what would be saved, not only
    // what was read.
    const QJsonObject saved = QJsonDocument::fromJson(codec(section).write(config)).object();
    // Compared as doubles, so IntMax and fractional defaults such as 1.2 compare exactly.
    QCOMPARE(saved.value(key).toDouble(), written);
    // Exactly one warning when one is expected and none otherwise.
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
}

void TestTvwConfigDatabase::textBeyondItsFieldIsCut_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("warning");

    // The message gives the stored length and the number of characters kept, both counted in
    // UTF-16 units.
    const auto cut = [](const char* field, qsizetype stored, qsizetype used) {
        return QStringLiteral("Settings: %1 is %2 characters long; only the first %3 are used.")
            .arg(QLatin1StringView(field))
            .arg(stored)
            .arg(used);
    };
    // A slash plus PathLength - 1 letters: exactly PathLength characters, the longest path kept
    // whole.
    const QString path = u'/' + QString(TvwStoredText::PathLength - 1, u'p');
    // Five characters past the limit, so the cut must return exactly path.
    const QString tooLong = path + QStringLiteral("/more");
    QTest::newRow("Basic.Dir of a path's length is kept") << "Basic"
                                                          << "Dir" << path << path << QString();
    QTest::newRow("Basic.Dir longer than a path is cut")
        << "Basic"
        << "Dir" << tooLong << path << cut("Basic.Dir", tooLong.size(), path.size());
    QTest::newRow("Basic.SchedulePath longer than a path is cut")
        << "Basic"
        << "SchedulePath" << tooLong << path
        << cut("Basic.SchedulePath", tooLong.size(), path.size());
    QTest::newRow("Basic.LogFolderPath longer than a path is cut")
        << "Basic"
        << "LogFolderPath" << tooLong << path
        << cut("Basic.LogFolderPath", tooLong.size(), path.size());
    // PathLength - 1 letters and an emoji of two UTF-16 units: cutting at PathLength would leave
    // half a surrogate pair, so the whole emoji is dropped and PathLength - 1 units are kept.
    const QString split = path.chopped(1) + QStringLiteral("😀");
    QTest::newRow("a character is never split")
        << "Basic"
        << "Dir" << split << path.chopped(1) << cut("Basic.Dir", split.size(), path.size() - 1);
    // A colour is never that long: what is cut reads as no colour, as the whole text did.
    const QString colour = QStringLiteral("#ff0000") + QString(TvwStoredText::NameLength, u' ');
    QTest::newRow("Content.BackgroundColor longer than a name is cut")
        << "Content"
        << "BackgroundColor" << colour << QColor().name(QColor::HexArgb)
        << cut("Content.BackgroundColor", colour.size(), TvwStoredText::NameLength);
    QTest::newRow("Transition.TransitionColor longer than a name is cut")
        << "Transition"
        << "TransitionColor" << colour << QColor().name(QColor::HexArgb)
        << cut("Transition.TransitionColor", colour.size(), TvwStoredText::NameLength);
}

void TestTvwConfigDatabase::textBeyondItsFieldIsCut()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(QString, warning);
    TvwConfig config;
    setKnownValues(config);

    const QStringList warnings = warningsLoggedBy([&] {
        // The key and text go in as a one-entry map through TvwJsonSection::toJson, and the result
        // is applied.
        codec(section).apply(config, TvwJsonSection::toJson({{key, stored}}));
    });

    const QJsonObject saved = QJsonDocument::fromJson(codec(section).write(config)).object();
    // The written text is compared, not the setter's value, so the check covers what would be
    // saved.
    QCOMPARE(saved.value(key).toString(), written);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
}

void TestTvwConfigDatabase::nameLongerThanANameIsCut()
{
    // Exactly NameLength characters, the longest name kept whole.
    const QString name(TvwStoredText::NameLength, u'n');
    TvwConfig stored;
    // Four characters too many; the record is inserted with the full name, and the cut and its
    // warning come only while loading.
    stored.setName(name + QStringLiteral("more"));
    QVERIFY(TvwConfigTable::insertRecord(TvwConfigRecord::buildRecord(stored),
                                         TvwDatabase::database()));
    TvwConfig config;
    bool loaded = false;

    const QStringList warnings =
        warningsLoggedBy([&] { loaded = config.loadRecord(nullptr, false, true); });

    QVERIFY(loaded);
    // The loaded name keeps just the first NameLength characters.
    QCOMPARE(config.name(), name);
    // The reported stored length is NameLength + 4.
    QCOMPARE(warnings, QStringList{QStringLiteral("Settings: Name is %1 characters long; only "
                                                  "the first %2 are used.")
                                       .arg(name.size() + 4)
                                       .arg(name.size())});
}

// Creates the application object and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTvwConfigDatabase)
#include "tst_tvwconfigdatabase.moc"
