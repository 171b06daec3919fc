/*
 * Checks that TvwDatabase::database() gives each thread its own connection and that setPath picks
 * the file, and checks the content-stretch name and number conversions. Every connection is used
 * on a WorkerThread, whose event loop runs useConnection on that thread and blocks the caller
 * until the result is back. One thread asking twice gets one connection name, prefixed
 * "id-<pid>-". Two threads get two names on the same file. A finished thread's connection is gone
 * from QSqlDatabase. A path set later reaches only threads that ask for the first time after it.
 */
#include "TvwDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Tvwa;

namespace {

// openedAndWritten is true only if the connection opened and both the create and the insert
// succeeded, so a file that opens but cannot be written still fails.
struct ConnectionInfo
{
    QString name;
    QString databaseName;
    bool openedAndWritten = false;
};

// What the calling thread's connection is, and whether it reaches its file.
ConnectionInfo useConnection()
{
    QSqlDatabase db = TvwDatabase::database();
    ConnectionInfo info{db.connectionName(), db.databaseName()};
    // A connection the thread already opened is reused as it is; only a closed one is opened here.
    if (db.isOpen() || db.open()) {
        QSqlQuery query(db);
        info.openedAndWritten = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x)")) &&
                                query.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    return info;
}

// A thread with an event loop that runs functions on itself until finished.
class WorkerThread
{
public:
    WorkerThread()
    {
        // The context lives on the worker, so lambdas invoked on it run there; it is handed to
        // deleteLater once the thread finishes, not deleted directly.
        m_context->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
        m_thread.start();
    }
    ~WorkerThread() { finish(); }

    ConnectionInfo useConnection()
    {
        ConnectionInfo info;
        // BlockingQueuedConnection makes the caller wait until the lambda has run on the worker,
        // so info, captured by reference, is filled before it is returned; calling this from the
        // worker itself would deadlock.
        QMetaObject::invokeMethod(
            m_context, [&info] { info = ::useConnection(); }, Qt::BlockingQueuedConnection);
        return info;
    }

    // Safe to reach twice, as after an explicit call the destructor calls it again: a second quit
    // and wait on a stopped thread return at once.
    void finish()
    {
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
    QObject* m_context = new QObject;
};

// The thread is finished and destroyed before the caller sees the result, so the info describes a
// connection whose thread has ended.
ConnectionInfo useConnectionOnNewThread()
{
    WorkerThread thread;
    return thread.useConnection();
}

} // namespace

class TestTvwDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sameThreadGetsSameConnection();
    void twoThreadsGetTwoConnections();
    void finishedThreadsConnectionIsRemoved();
    void newPathOnlyForThreadsRegisteringLater();
    void contentStretchConversions_data();
    void contentStretchConversions();

private:
    [[nodiscard]] QString databaseFile(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTvwDatabase::init()
{
    // A new directory for each test means each test starts with fresh files, and the path is set
    // before any thread asks for a connection.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    TvwDatabase::setPath(databaseFile(QStringLiteral("AppConfig.db")));
}

void TestTvwDatabase::sameThreadGetsSameConnection()
{
    WorkerThread thread;
    const ConnectionInfo first = thread.useConnection();
    const ConnectionInfo second = thread.useConnection();

    QCOMPARE(second.name, first.name);
    QVERIFY(first.openedAndWritten);
    QVERIFY(second.openedAndWritten);
    QVERIFY(
        first.name.startsWith(QStringLiteral("id-%1-").arg(QCoreApplication::applicationPid())));
}

void TestTvwDatabase::twoThreadsGetTwoConnections()
{
    WorkerThread one;
    WorkerThread two;
    const ConnectionInfo first = one.useConnection();
    const ConnectionInfo second = two.useConnection();

    QVERIFY(first.name != second.name);
    QVERIFY(first.openedAndWritten);
    QVERIFY(second.openedAndWritten);
    QCOMPARE(first.databaseName, databaseFile(QStringLiteral("AppConfig.db")));
    QCOMPARE(second.databaseName, first.databaseName);
}

void TestTvwDatabase::finishedThreadsConnectionIsRemoved()
{
    const ConnectionInfo ended = useConnectionOnNewThread();
    QVERIFY(ended.openedAndWritten);
    // The connection was removed when its thread ended, not left in the global list.
    QVERIFY(!QSqlDatabase::contains(ended.name));

    // Linux may give the next thread the ended one's id; it must still get its own
    // connection, on the path now current.
    const QString otherFile = databaseFile(QStringLiteral("Other.db"));
    TvwDatabase::setPath(otherFile);
    WorkerThread next;
    const ConnectionInfo fresh = next.useConnection();

    QVERIFY(fresh.name != ended.name);
    QCOMPARE(fresh.databaseName, otherFile);
    QVERIFY(fresh.openedAndWritten);
    QVERIFY(QSqlDatabase::contains(fresh.name));
    next.finish();
    QVERIFY(!QSqlDatabase::contains(fresh.name));
}

void TestTvwDatabase::newPathOnlyForThreadsRegisteringLater()
{
    const QString firstFile = databaseFile(QStringLiteral("AppConfig.db"));
    const QString secondFile = databaseFile(QStringLiteral("Moved.db"));
    WorkerThread registered;
    QCOMPARE(registered.useConnection().databaseName, firstFile);

    // The thread that already asked keeps its first file; only threads asking afterwards get the
    // moved one.
    TvwDatabase::setPath(secondFile);

    QCOMPARE(registered.useConnection().databaseName, firstFile);
    QCOMPARE(useConnectionOnNewThread().databaseName, secondFile);
}

void TestTvwDatabase::contentStretchConversions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("numberOfName");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("nameOfNumber");

    // Common is -1, and Fill (0) is the fallback both ways: lowercase "uniform" gives 0, and 7 or
    // -2 gives "Fill".
    QTest::newRow("Common") << "Common" << -1 << -1 << "Common";
    QTest::newRow("Fill") << "Fill" << 0 << 0 << "Fill";
    QTest::newRow("Uniform") << "Uniform" << 1 << 1 << "Uniform";
    QTest::newRow("UniformToFill") << "UniformToFill" << 2 << 2 << "UniformToFill";
    QTest::newRow("names are case-sensitive, unknown numbers are Fill")
        << "uniform" << 0 << 7 << "Fill";
    QTest::newRow("empty name and negative number are Fill") << "" << 0 << -2 << "Fill";
}

void TestTvwDatabase::contentStretchConversions()
{
    QFETCH(QString, name);
    QFETCH(int, numberOfName);
    QFETCH(int, number);
    QFETCH(QString, nameOfNumber);

    QCOMPARE(TvwDatabase::contentStretchFromName(name), numberOfName);
    QCOMPARE(TvwDatabase::contentStretchToName(number), nameOfNumber);
}

QTEST_GUILESS_MAIN(TestTvwDatabase)
#include "tst_tvwdatabase.moc"
