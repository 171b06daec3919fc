/*
 * Checks TvwWindowIds against a real database file in a temporary folder. It covers window id
 * allocation, reservation of allocated ids as disabled rows, allocation from two threads at once,
 * failing queries giving an empty id, and numbered unique window names. Before each test, init
 * closes the connection, deletes the file and recreates the tables, so every case starts from an
 * empty table. Rows are written through TvwConfigTable::insertRecord with id, name and enabled
 * columns.
 */
#include "TvwConfigTable.h"
#include "TvwDatabase.h"
#include "TvwWindowIds.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Tvwa;

namespace {

// One AppConfig_TBL row as the tests need it; enabled defaults to 1, so rows written as {id, name}
// count as active.
struct Row
{
    QString id;
    QString name;
    int enabled = 1;
};

} // namespace

// Registered so QList<Row> can be used as a QTest data column.
Q_DECLARE_METATYPE(Row)

namespace {

// Runs raw SQL on the shared connection, here used to break the schema on purpose.
bool execute(const QString& statement)
{
    QSqlQuery query(TvwDatabase::database());
    return query.exec(statement);
}

bool insertRows(const QList<Row>& rows)
{
    for (const Row& row : rows) {
        const QVariantMap record = {{AppConfigColumn::Id, row.id},
                                    {AppConfigColumn::Name, row.name},
                                    {AppConfigColumn::Enabled, row.enabled}};
        // Stops at the first failed insert, and any rows before it stay in the table.
        if (!TvwConfigTable::insertRecord(record, TvwDatabase::database()))
            return false;
    }
    return true;
}

QStringList allocateOnThread(int count)
{
    QStringList ids;
    // Each call uses insert true, so every id is reserved before the next call; ids is read only
    // after wait returns, when the thread's appends are finished.
    std::unique_ptr<QThread> thread(QThread::create([&ids, count] {
        for (int i = 0; i < count; ++i)
            ids.append(TvwWindowIds::allocateWindowId(true));
    }));
    thread->start();
    thread->wait();
    return ids;
}

} // namespace

class TestTvwWindowIds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void allocatesNextFreeId_data();
    void allocatesNextFreeId();
    void insertReservesDisabledRow();
    void twoThreadsNeverShareAnId();
    void failingQueryGivesNoId_data();
    void failingQueryGivesNoId();
    void uniqueName_data();
    void uniqueName();
    void failingNameQueryIsNotOk();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestTvwWindowIds::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("AppConfig.db"));
    TvwDatabase::setPath(m_path);
}

void TestTvwWindowIds::init()
{
    // Every test starts with a new file: connections keep their path, so the file goes.
    TvwDatabase::database().close();
    QFile::remove(m_path);
    QVERIFY(TvwConfigTable::createTables());
}

void TestTvwWindowIds::allocatesNextFreeId_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("expected");

    // Numbers below 11 are not handed out, so an empty table and a table with only WID000000001
    // both give WID000000011.
    QTest::newRow("empty table") << QStringList() << "WID000000011";
    QTest::newRow("only the main window") << QStringList{"WID000000001"} << "WID000000011";
    QTest::newRow("after the largest id")
        << QStringList{"WID000000001", "WID000000015"} << "WID000000016";
    // WID999999999 has no next number, so the expected result is the first gap counting from 11,
    // which is 13.
    QTest::newRow("largest id at the end wraps to the first free")
        << QStringList{"WID000000011", "WID000000012", "WID999999999"} << "WID000000013";
    // The string-wise largest id has no numeric tail, so the expected result is the first free
    // number from 11, not 21.
    QTest::newRow("tail of the largest id not a number")
        << QStringList{"WID000000020", "WIDabcdefghi"} << "WID000000011";
    QTest::newRow("reserved rows count") << QStringList{"WID000000011"} << "WID000000012";
}

void TestTvwWindowIds::allocatesNextFreeId()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, expected);
    QList<Row> rows;
    for (const QString& id : std::as_const(ids))
        rows.append({id, id, 0});
    QVERIFY(insertRows(rows));

    // With insert false nothing is reserved, so the same id must come back on the next call.
    QCOMPARE(TvwWindowIds::allocateWindowId(false), expected);
    // Without insert nothing is reserved: the same id comes again.
    QCOMPARE(TvwWindowIds::allocateWindowId(false), expected);
}

void TestTvwWindowIds::insertReservesDisabledRow()
{
    QVERIFY(insertRows({{"WID000000001", "Main"}}));

    // With insert true the first call's reserved row makes the second call move on to 12.
    QCOMPARE(TvwWindowIds::allocateWindowId(true), QStringLiteral("WID000000011"));
    QCOMPARE(TvwWindowIds::allocateWindowId(true), QStringLiteral("WID000000012"));

    QSqlQuery query(TvwDatabase::database());
    // The reserving row must be stored with Enabled 0.
    QVERIFY(query.exec("SELECT Enabled FROM AppConfig_TBL WHERE Id='WID000000011'"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestTvwWindowIds::twoThreadsNeverShareAnId()
{
    constexpr int PerThread = 40;
    QStringList first;
    QStringList second;
    std::unique_ptr<QThread> other(
        QThread::create([&second] { second = allocateOnThread(PerThread); }));
    other->start();
    // The main thread allocates while the other thread runs, so the two allocations overlap.
    first = allocateOnThread(PerThread);
    other->wait();

    QStringList all = first + second;
    QVERIFY(!all.contains(QString()));
    all.sort();
    QStringList expected;
    // Together the threads must take exactly the numbers 11 to 90, 80 ids with no gap and no
    // repeat.
    for (int number = 11; number < 11 + 2 * PerThread; ++number)
        expected.append(TvwWindowIds::windowIdFromNumber(number));
    QCOMPARE(all, expected);
}

void TestTvwWindowIds::failingQueryGivesNoId_data()
{
    QTest::addColumn<QString>("breakage");

    QTest::newRow("no table") << "DROP TABLE AppConfig_TBL";
    QTest::newRow("reserving insert fails")
        << "CREATE TRIGGER refuse BEFORE INSERT ON AppConfig_TBL "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END";
}

void TestTvwWindowIds::failingQueryGivesNoId()
{
    QFETCH(QString, breakage);
    QVERIFY(execute(breakage));

    // Dropping the table makes the lookup fail, while the trigger lets the lookup succeed and
    // fails only the reserving insert; both must give an empty id.
    QCOMPARE(TvwWindowIds::allocateWindowId(true), QString());
}

void TestTvwWindowIds::uniqueName_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unused base name") << QList<Row>{{"WID000000011", "Other"}} << "New Sub Window";
    QTest::newRow("base and 1 taken")
        << QList<Row>{{"WID000000011", "New Sub Window"}, {"WID000000012", "New Sub Window 1"}}
        << "New Sub Window 2";
    // An identical name in a disabled row does not block the base name.
    QTest::newRow("disabled rows do not count")
        << QList<Row>{{"WID000000011", "New Sub Window", 0}} << "New Sub Window";
    // A match that differs only in case does not take the base name.
    QTest::newRow("names compare case-sensitively")
        << QList<Row>{{"WID000000011", "new sub window"}} << "New Sub Window";
}

void TestTvwWindowIds::uniqueName()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QString, expected);
    QVERIFY(insertRows(rows));

    bool ok = false;
    QCOMPARE(TvwWindowIds::uniqueWindowName(TvwDatabase::database(),
                                            QStringLiteral("New Sub Window"), &ok),
             expected);
    QVERIFY(ok);
}

void TestTvwWindowIds::failingNameQueryIsNotOk()
{
    QVERIFY(execute(QStringLiteral("DROP TABLE AppConfig_TBL")));

    // ok starts true so the check shows the function set it to false, while the base name still
    // comes back unchanged.
    bool ok = true;
    QCOMPARE(TvwWindowIds::uniqueWindowName(TvwDatabase::database(), QStringLiteral("Base"), &ok),
             QStringLiteral("Base"));
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(TestTvwWindowIds)
#include "tst_tvwwindowids.moc"
