/*
 * Tests the process table model against SQLite settings databases built in a fresh temporary
 * folder for each test. Each test writes the database first, builds the model on that folder, and
 * calls checkSettingsDatabase. Where that passes, it calls loadTargets before reading cells or
 * driving the watch-list calls. Signals are caught with QSignalSpy, and the watcher test waits
 * with QTRY_COMPARE because its confirmations arrive only while the event loop runs. init points
 * the global Config at the temporary folder, so the model a test builds next reads the watched ids
 * and startup flag that test sets.
 */
#include "Config.h"
#include "FileBytes.h"
#include "ProcessInfoModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Schema script in the resources folder, found relative to the test data directory fixed at build
// time; createDatabase passes its whole text to a single exec.
const QString SchemaPath =
    QStringLiteral(TVW_TEST_DATA_DIR "/../../resources/SQL/CreateTableAppConfig.sql");

// One AppConfig_TBL row. The initializer order is id, configType, name, enabled, but the INSERT
// binds Enabled before ConfigType, so {"WID000000012", 1, "Disabled one", 0} stores ConfigType 1
// and Enabled 0.
struct Row
{
    const char* id;
    int configType;
    const char* name;
    int enabled;
};

// The player's settings table with the given rows; an empty schema makes a table without
// the window columns.
bool createDatabase(const QString& path, const QList<Row>& rows, bool fullSchema = true)
{
    // Stays true only while opening, creating the table and every insert succeed; once it is
    // false, the && skips later prepare and exec calls.
    bool ok = false;
    {
        // A named connection leaves the default connection untouched. The inner block destroys db
        // and query before removeDatabase, which Qt expects to be called with no handle to that
        // connection still alive.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        ok = db.open() &&
             query.exec(fullSchema
                            ? QString::fromUtf8(fileBytes(SchemaPath))
                            : QStringLiteral("CREATE TABLE AppConfig_TBL (Id TEXT, Name TEXT)"));
        for (const Row& row : rows) {
            // Prepared again for each row; UpdateTime and AutoStart are fixed, so only the four
            // Row fields vary.
            ok = ok && query.prepare(QStringLiteral(
                           "INSERT INTO AppConfig_TBL (Id, Enabled, ConfigType, Name, UpdateTime, "
                           "AutoStart) VALUES (?, ?, ?, ?, '2026-01-02 03:04:05.000', 1)"));
            query.addBindValue(QString::fromLatin1(row.id));
            query.addBindValue(row.enabled);
            query.addBindValue(row.configType);
            query.addBindValue(QString::fromLatin1(row.name));
            ok = ok && query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

// Flattens each sendMessage call into "text|number" from its first two arguments, so a whole
// sequence can be checked with one QCOMPARE; a call with ("Initializing...", 1) becomes
// "Initializing...|1".
QStringList messagesOf(const QSignalSpy& spy)
{
    QStringList messages;
    for (const QList<QVariant>& call : spy)
        messages.append(call.at(0).toString() + u'|' + QString::number(call.at(1).toInt()));
    return messages;
}

} // namespace

// Every slot runs after init, so each test starts with an empty temporary folder and a Config
// loaded from it.
class TestProcessInfoModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void databaseCheck_data();
    void databaseCheck();
    void loadsEnabledRowsReadOnly();
    void checkBoxSendsTheRowsOwnId();
    void watcherConfirmsAddAndRemove();

private:
    // Recreated in init for each test; replacing it deletes the previous folder together with its
    // database.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProcessInfoModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Config is global, so it is pointed at the new folder before load, and load then reads this
    // test's empty folder.
    Config::setDataDir(m_dir->path());
    Config::load();
}

// Each row gives a setup, whether checkSettingsDatabase should pass, and the exact messages sent.
// The four broken setups expect false: the opening message and then one explaining line, with
// missing table and missing columns sharing one line. Only the full schema passes, with the
// opening message alone.
void TestProcessInfoModel::databaseCheck_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no database") << "none" << false
                                 << QStringList{"Initializing...|1",
                                                "The settings of Tessaview does not exist.|4"};
    QTest::newRow("not a database")
        << "garbage" << false
        << QStringList{"Initializing...|1", "The settings of Tessaview is probably corrupted.|4"};
    QTest::newRow("table missing")
        << "empty" << false
        << QStringList{"Initializing...|1", "The settings of Tessaview is not initialized.|4"};
    QTest::newRow("columns missing")
        << "partial" << false
        << QStringList{"Initializing...|1", "The settings of Tessaview is not initialized.|4"};
    QTest::newRow("player's table") << "full" << true << QStringList{"Initializing...|1"};
}

void TestProcessInfoModel::databaseCheck()
{
    QFETCH(QString, setup);
    QFETCH(bool, valid);
    QFETCH(QStringList, messages);

    // The "none" row writes nothing at this path, so no file exists there.
    const QString path = m_dir->filePath(QStringLiteral("AppConfig.db"));
    if (setup == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' cannot begin with the SQLite file header.
        file.write(QByteArray(4096, 'x'));
    } else if (setup == QLatin1String("empty")) {
        // An empty file is a valid database without tables.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("partial")) {
        // No rows are added, since the INSERT names columns this table lacks.
        QVERIFY(createDatabase(path, {}, false));
    } else if (setup == QLatin1String("full")) {
        QVERIFY(createDatabase(path, {}));
    }

    // The spy is attached after the constructor, so the expected messages are exactly those that
    // checkSettingsDatabase sends.
    ProcessInfoModel model(m_dir->path());
    QSignalSpy sent(&model, &ProcessInfoModel::sendMessage);
    QCOMPARE(model.checkSettingsDatabase(), valid);
    QCOMPARE(messagesOf(sent), messages);
}

// Of three rows, the one with Enabled 0 is left out, and the ConfigType 0 row shows the fixed name
// "Main Window" instead of its stored name.
void TestProcessInfoModel::loadsEnabledRowsReadOnly()
{
    const QString path = m_dir->filePath(QStringLiteral("AppConfig.db"));
    QVERIFY(createDatabase(path, {{"WID000000011", 1, "Lobby", 1},
                                  {"WID000000001", 0, "ignored for the main window", 1},
                                  {"WID000000012", 1, "Disabled one", 0}}));
    // Only the Lobby id is on the watch list, so it should be the only checked row.
    ProcessInfo kept;
    kept.setId(QStringLiteral("WID000000011"));
    Config::setTargetInfo({{kept.id(), kept}});
    // Snapshot of the file, so the end of the test can show that loading changed nothing in it.
    const QByteArray before = fileBytes(path);

    ProcessInfoModel model(m_dir->path());
    QVERIFY(model.checkSettingsDatabase());
    QVERIFY(model.loadTargets());
    QVERIFY(model.targetsLoaded());

    // Two rows, and the main window row comes first although it was inserted second.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("WID000000001"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Main Window"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Lobby"));
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("Enabled"));
    // The check state follows the watch list: row 0 is not on it and row 1 is. The watcher was
    // never started, so the watched row's tooltip reads Unmonitoring.
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Unmonitoring"));
    // The internal id is the number inside the id: 11 for WID000000011.
    QCOMPARE(model.index(1, 0).internalId(), quintptr(11));
    QCOMPARE(model.monitoredTargets().keys(), QStringList{"WID000000011"});
    // The bytes are unchanged and there is no -journal file, which SQLite keeps beside a database
    // while writing to it.
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void TestProcessInfoModel::checkBoxSendsTheRowsOwnId()
{
    const QString path = m_dir->filePath(QStringLiteral("AppConfig.db"));
    // An id in a shorter form: its number would name WID000000011, a window of no row.
    QVERIFY(createDatabase(path, {{"WID11", 1, "Short id", 1}}));
    ProcessInfoModel model(m_dir->path());
    QVERIFY(model.checkSettingsDatabase());
    QVERIFY(model.loadTargets());
    // The spies are attached after loading, so they count only the setData calls below.
    QSignalSpy added(&model, &ProcessInfoModel::requestToAddMonitoringTarget);
    QSignalSpy removed(&model, &ProcessInfoModel::requestToRemoveMonitoringTarget);

    // Checking and then unchecking column 0 sends one add and one remove request. Each carries the
    // stored id "WID11" as written, not an id rebuilt from its number.
    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    // Only column 0 takes a check state; the same call on the name column returns false and sends
    // nothing.
    QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));

    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("WID11"));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("WID11"));
    // The row reads unchecked straight after setData, with no watcher running to confirm it.
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void TestProcessInfoModel::watcherConfirmsAddAndRemove()
{
    const QString path = m_dir->filePath(QStringLiteral("AppConfig.db"));
    // Main window plus two windows; in the model, rows 1 and 2 hold WID000000011 and WID000000012.
    QVERIFY(createDatabase(
        path,
        {{"WID000000001", 0, "", 1}, {"WID000000011", 1, "A", 1}, {"WID000000012", 1, "B", 1}}));
    // Not started: the watcher confirms watch-list changes but checks nothing.
    Config::setStartMonitoringAtStartup(false);
    ProcessInfoModel model(m_dir->path());
    QVERIFY(model.checkSettingsDatabase());
    QVERIFY(model.loadTargets());
    // All spies exist before startManager, so no confirmation can be sent before it is watched.
    QSignalSpy partial(&model, &ProcessInfoModel::partialTargetsMonitored);
    QSignalSpy all(&model, &ProcessInfoModel::allTargetsMonitored);
    QSignalSpy none(&model, &ProcessInfoModel::allTargetsUnmonitored);
    QSignalSpy finished(&model, &ProcessInfoModel::allThreadFinished);
    model.startManager();

    // QTRY spins the event loop until the confirmation arrives; only after that are the check mark
    // and the Ready tooltip expected.
    model.includeTarget(QStringLiteral("WID000000011"));
    QTRY_COMPARE(partial.size(), 1);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Ready"));

    // With every row watched, includeAll gives allTargetsMonitored. excludeAll then gives
    // allTargetsUnmonitored, and row 2 reads Unmonitoring again.
    model.includeAll();
    QTRY_COMPARE(all.size(), 1);
    model.excludeAll();
    QTRY_COMPARE(none.size(), 1);
    QCOMPARE(model.index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Unmonitoring"));

    // Quits the manager and waits up to 5 s for allThreadFinished before the model goes out of
    // scope.
    model.quitManager();
    QVERIFY(finished.wait(5000));
    // Set back because Config is global to the test process.
    Config::setStartMonitoringAtStartup(true);
}

// Runs the slots under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestProcessInfoModel)
#include "tst_processinfomodel.moc"
