/*
 * Drives TvwWindowManager against a real SQLite settings file. Before each test, SubWindowFixture
 * rebuilds the file with a main row and three sub window rows, one of them disabled. The list
 * reaches the model after loadSubWindowConfigs returns, so load waits on the item count. The tests
 * then cover naming and its result codes, saving names, auto start and rectangles, deletion, rows
 * written by other processes, and quitting. Helpers stage locks and writers: DatabaseLock holds an
 * exclusive transaction, writeFromAnotherProcess runs a separate writer program, and SubWindowSave
 * keeps a write open on a thread. A busy handler lets a test end that write at the moment the
 * manager meets the lock.
 */
#include "SubWindowFixture.h"
#include "TvwSubWindowItem.h"
#include "TvwSubWindowItemModel.h"
#include "TvwSubWindowStore.h"
#include "TvwWindowManager.h"

#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTest>
#include <QThread>

#include <memory>

#include <dlfcn.h>

using namespace Tvwa;

namespace {

using Row = SubWindowFixture::Row;

// Holds an exclusive lock on the database from a connection of its own.
class DatabaseLock
{
public:
    // Opens a named connection of its own to the same file and begins an exclusive transaction, so
    // other connections find the database busy until the destructor rolls back. isLocked is false
    // if either the open or the BEGIN failed.
    explicit DatabaseLock(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(path);
        m_locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // The inner block lets the QSqlDatabase copy go out of scope before removeDatabase, as Qt
    // wants no copy of a connection alive when it is removed.
    ~DatabaseLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(Name);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    [[nodiscard]] bool isLocked() const { return m_locked; }

private:
    static inline const QString Name = QStringLiteral("test-lock");
    bool m_locked = false;
};

// Runs the program named by TVW_ROW_WRITER with the file path and one SQL statement as arguments,
// and waits for it; an exit code of 0 counts as success.
bool writeFromAnotherProcess(const QString& databasePath, const QString& statement)
{
    return QProcess::execute(QStringLiteral(TVW_ROW_WRITER), {databasePath, statement}) == 0;
}

// Makes the open connection call handler, instead of sleeping, each time it finds the file
// locked by another; it tries again when handler returns non-zero. Reaches SQLite through the
// library the driver loaded, whose headers the build need not have.
bool setBusyHandler(const QSqlDatabase& db, int (*handler)(void*, int), void* argument)
{
    using SetBusyHandler = int (*)(void*, int (*)(void*, int), void*);
    // RTLD_NOLOAD hands back the library only if it is already loaded and never loads it, so the
    // dlclose below just drops the reference taken here.
    void* library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    const auto set = reinterpret_cast<SetBusyHandler>(dlsym(library, "sqlite3_busy_handler"));
    const QVariant handle = db.driver()->handle();
    // The driver's handle is a QVariant holding the connection's sqlite3 pointer, read here as a
    // plain void pointer. An invalid handle or a null pointer makes the function return false.
    void* connection = handle.isValid() ? *static_cast<void* const*>(handle.constData()) : nullptr;
    // sqlite3_busy_handler returns 0 (SQLITE_OK) on success; a missing symbol also gives false.
    const bool done = set && connection && set(connection, handler, argument) == 0;
    dlclose(library);
    return done;
}

// A sub window saving its own row from a connection of its own: the write is made and the row
// locked at once, and committed when commit is released.
class SubWindowSave
{
public:
    // The thread opens its own connection and begins an immediate transaction, so the write lock
    // is taken before the statement runs. It then releases m_writing and blocks on m_commit. The
    // constructor waits on m_writing, so when it returns the row is written and locked, and
    // m_written can be read without a race.
    SubWindowSave(const QString& path, const QString& statement)
        : m_writer(QThread::create([this, path, statement] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
                db.setDatabaseName(path);
                QSqlQuery query(db);
                m_written = db.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                            query.exec(statement);
                m_writing.release();
                // Holds the write lock here until commit releases m_commit.
                m_commit.acquire();
                m_committed = m_written && query.exec(QStringLiteral("COMMIT"));
            }
            // Outside the block, so the query and connection copies are gone before the name is
            // removed.
            QSqlDatabase::removeDatabase(Name);
        }))
    {
        m_writer->start();
        m_writing.acquire();
    }
    // Commits on destruction, so the lock is let go and the thread has finished before m_writer is
    // destroyed, even when a test fails early.
    ~SubWindowSave() { commit(); }
    SubWindowSave(const SubWindowSave&) = delete;
    SubWindowSave& operator=(const SubWindowSave&) = delete;

    [[nodiscard]] bool isWritten() const { return m_written; }

    // Commits and waits until it is done; true when the write landed.
    bool commit()
    {
        // The first call releases m_commit and waits for the thread. Later calls, such as the
        // destructor's after the busy handler has committed, find the thread finished and just
        // return the result.
        if (!m_writer->isFinished()) {
            m_commit.release();
            m_writer->wait();
        }
        return m_committed;
    }

private:
    static inline const QString Name = QStringLiteral("sub window");
    QSemaphore m_writing;
    QSemaphore m_commit;
    bool m_written = false;
    bool m_committed = false;
    // Declared after the semaphores and flags, so those already exist when the initializer creates
    // the thread that uses them.
    const std::unique_ptr<QThread> m_writer;
};

} // namespace

class TestTvwWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadListsEnabledSubWindows();
    void loadTwiceKeepsListedRows();
    void newSubWindowArrivesInEditMode();
    void newSubWindowNamesCountUp();
    void validateWindowName_data();
    void validateWindowName();
    void nameCheckFailsWhileDatabaseLocked_data();
    void nameCheckFailsWhileDatabaseLocked();
    void nameCheckWithoutConfigurationFails();
    void messages_data();
    void messages();
    void saveNameOfUnknownRowFails();
    void saveRectWritesOnlyWindowValue();
    void saveRectKeepsASaveTheSubWindowMakesMeanwhile();
    void deleteRemovesRowAndListEntry();
    void deleteAfterStopWithoutMonitor_data();
    void deleteAfterStopWithoutMonitor();
    void changeByAnotherProcessReachesModel_data();
    void changeByAnotherProcessReachesModel();
    void runningSubWindowKeepsUnsavedGeometry_data();
    void runningSubWindowKeepsUnsavedGeometry();
    void rowAddedByAnotherProcessReachesModel();
    void quitWithoutMonitorFinishesAtOnce();
    void quitWithMonitorFinishesAfterItsThread();

private:
    // Each manager has no parent and the fixture's configuration, which carries the main window's
    // id and the folder of the database.
    std::unique_ptr<TvwWindowManager> newManager() const
    {
        return std::make_unique<TvwWindowManager>(nullptr, m_fixture->config());
    }
    // Loads the list and waits until its rows have reached the model.
    static bool load(TvwWindowManager& manager, int expectedRows)
    {
        manager.loadSubWindowConfigs();
        return QTest::qWaitFor(
            [&] { return manager.subWindowItemModel()->itemCount() == expectedRows; }, 5000);
    }
    // Fields are id, name, config type, enabled, auto start and Windows section. The main row has
    // type 0 and is not listed. Lobby has a stored section, Hall has none and Yard is disabled, so
    // a load lists Lobby and Hall.
    QList<Row> standardRows() const
    {
        return {
            {MainId, QStringLiteral("Main"), 0, 1, 1, {}},
            {Lobby, QStringLiteral("Lobby"), 1, 1, 1,
             SubWindowFixture::windowsJson(QRect(10, 20, 300, 200), 2, true)},
            {Hall, QStringLiteral("Hall"), 1, 1, 0, {}},
            {Yard, QStringLiteral("Yard"), 1, 0, 0, {}},
        };
    }

    // One fixture serves the whole test object: init rebuilds its file before each test, and its
    // connection waits at most 200 ms on a lock.
    std::unique_ptr<SubWindowFixture> m_fixture = std::make_unique<SubWindowFixture>();
};

// reset replaces the file with empty tables; the four standard rows then give every test the same
// starting data.
void TestTvwWindowManager::init()
{
    QVERIFY(m_fixture->reset());
    QVERIFY(m_fixture->insert(standardRows()));
}

// Closes the shared connection, so no open connection carries over into the next test's reset.
void TestTvwWindowManager::cleanup()
{
    TvwDatabase::database().close();
}

// loadingChanged fires twice, as loading starts and as it ends. The main row and the disabled Yard
// are left out. Lobby's rect, state and pinning come from its Windows section, and its time is
// parsed from UpdateTime to the millisecond. Hall has no section and keeps the item defaults.
void TestTvwWindowManager::loadListsEnabledSubWindows()
{
    auto manager = newManager();
    QSignalSpy loading(manager.get(), &TvwWindowManager::loadingChanged);
    QVERIFY(load(*manager, 2));
    QCOMPARE(manager->loading(), false);
    QCOMPARE(loading.count(), 2);

    const TvwSubWindowItemModel* model = manager->subWindowItemModel();
    const TvwSubWindowItem* lobby = model->itemAt(0);
    QCOMPARE(lobby->id(), Lobby);
    QCOMPARE(lobby->name(), QStringLiteral("Lobby"));
    QCOMPARE(lobby->autoStart(), true);
    QCOMPARE(lobby->windowRect(), QRect(10, 20, 300, 200));
    QCOMPARE(lobby->windowState(), 2);
    QCOMPARE(lobby->windowPinning(), true);
    QCOMPARE(lobby->running(), false);
    QCOMPARE(lobby->initialEdit(), false);
    QCOMPARE(lobby->lastUpdated(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));

    const TvwSubWindowItem* hall = model->itemAt(1);
    QCOMPARE(hall->id(), Hall);
    QCOMPARE(hall->autoStart(), false);
    QVERIFY(hall->windowRect().isNull());
    QCOMPARE(hall->windowState(), 0);
    QCOMPARE(hall->windowPinning(), false);
}

// Dock is written with the Row defaults, which make it an enabled sub window. A second load adds
// it as a third item but leaves the listed Lobby item alone: its name stays Lobby though its row
// now says Renamed.
void TestTvwWindowManager::loadTwiceKeepsListedRows()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QVERIFY(m_fixture->insert({{Dock, QStringLiteral("Dock")}}));
    QSqlQuery(TvwDatabase::database())
        .exec(QStringLiteral("UPDATE AppConfig_TBL SET Name='Renamed' WHERE Id='WID000000011'"));
    TvwDatabase::database().close();

    QVERIFY(load(*manager, 3));
    QCOMPARE(manager->subWindowItemModel()->itemAt(0)->name(), QStringLiteral("Lobby"));
}

// addNewSubWindowItem returns null; the new item arrives later through subWindowItemAppended,
// which carries its row, 2 here. Its id follows the highest stored id, 013, which belongs to the
// disabled Yard, giving 014. Its row is an enabled sub window that refers to the main settings and
// does not start automatically.
void TestTvwWindowManager::newSubWindowArrivesInEditMode()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QSignalSpy appended(manager.get(), &TvwWindowManager::subWindowItemAppended);

    QCOMPARE(manager->addNewSubWindowItem(true), nullptr);

    QVERIFY(appended.wait(5000));
    QCOMPARE(appended.first().at(0).toInt(), 2);
    const TvwSubWindowItem* added = manager->subWindowItemModel()->itemAt(2);
    QCOMPARE(added->id(), QStringLiteral("WID000000014"));
    QCOMPARE(added->name(), QStringLiteral("New Sub Window"));
    QCOMPARE(added->initialEdit(), true);
    QCOMPARE(m_fixture->column(added->id(), QStringLiteral("ConfigType")).toInt(), 1);
    QCOMPARE(m_fixture->column(added->id(), QStringLiteral("Enabled")).toInt(), 1);
    QCOMPARE(m_fixture->column(added->id(), QStringLiteral("ReferMainSettings")).toInt(), 1);
    QCOMPARE(m_fixture->column(added->id(), QStringLiteral("AutoStart")).toInt(), 0);
}

// New Sub Window and New Sub Window 1 belong to enabled rows, while the row holding New Sub Window
// 2 is disabled, so that name is the first one free. The id follows WID000000022, the highest
// stored id, even though that row is disabled.
void TestTvwWindowManager::newSubWindowNamesCountUp()
{
    QVERIFY(m_fixture->insert(
        {{QStringLiteral("WID000000020"), QStringLiteral("New Sub Window")},
         {QStringLiteral("WID000000021"), QStringLiteral("New Sub Window 1")},
         {QStringLiteral("WID000000022"), QStringLiteral("New Sub Window 2"), 1, 0}}));
    auto manager = newManager();
    QVERIFY(load(*manager, 4));
    QSignalSpy appended(manager.get(), &TvwWindowManager::subWindowItemAppended);

    manager->addNewSubWindowItem(false);

    QVERIFY(appended.wait(5000));
    const TvwSubWindowItem* added = manager->subWindowItemModel()->itemAt(4);
    QCOMPARE(added->id(), QStringLiteral("WID000000023"));
    // The disabled row's name does not count as used.
    QCOMPARE(added->name(), QStringLiteral("New Sub Window 2"));
    QCOMPARE(added->initialEdit(), false);
}

// Codes are 0 for accepted, 1 for empty, 2 for a name another enabled row holds, the main window
// included, and 3 for an unknown id. toSave decides whether an accepted name is written.
// storedName is what the Name column holds afterwards; it is invalid when no such row exists.
void TestTvwWindowManager::validateWindowName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("toSave");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QVariant>("storedName");

    QTest::newRow("free name is stored") << "Foyer" << Lobby << true << 0 << QVariant("Foyer");
    QTest::newRow("free name only checked") << "Foyer" << Lobby << false << 0 << QVariant("Lobby");
    QTest::newRow("name of another enabled row")
        << "Hall" << Lobby << true << 2 << QVariant("Lobby");
    QTest::newRow("name of the main window") << "Main" << Lobby << true << 2 << QVariant("Lobby");
    QTest::newRow("name of a disabled row is free")
        << "Yard" << Lobby << true << 0 << QVariant("Yard");
    QTest::newRow("own name") << "Lobby" << Lobby << true << 0 << QVariant("Lobby");
    QTest::newRow("empty name of a sub window") << "" << Lobby << true << 1 << QVariant("Lobby");
    QTest::newRow("markup is stored as text")
        << "<b>Lobby</b>" << Lobby << true << 0 << QVariant("<b>Lobby</b>");
    QTest::newRow("unknown id") << "Foyer" << QStringLiteral("WID000000099") << true << 3
                                << QVariant();
}

void TestTvwWindowManager::validateWindowName()
{
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(bool, toSave);
    QFETCH(int, expected);
    QFETCH(QVariant, storedName);

    auto manager = newManager();
    QCOMPARE(manager->validateWindowName(name, id, toSave), expected);
    QCOMPARE(m_fixture->column(id, QStringLiteral("Name")).toString(), storedName.toString());
}

void TestTvwWindowManager::nameCheckFailsWhileDatabaseLocked_data()
{
    QTest::addColumn<bool>("toSave");
    QTest::newRow("check only") << false;
    QTest::newRow("check and save") << true;
}

// While another connection holds the exclusive lock, both checking only and checking with saving
// give NameCheckFailed, and Lobby keeps its name.
void TestTvwWindowManager::nameCheckFailsWhileDatabaseLocked()
{
    QFETCH(bool, toSave);

    auto manager = newManager();
    {
        const DatabaseLock lock(m_fixture->databasePath());
        QVERIFY(lock.isLocked());
        QCOMPARE(manager->validateWindowName(QStringLiteral("Foyer"), Lobby, toSave),
                 int(TvwSubWindowStore::NameCheckFailed));
    }
    QCOMPARE(m_fixture->column(Lobby, QStringLiteral("Name")).toString(), QStringLiteral("Lobby"));
    // The failed attempt left no transaction open: the next one goes through.
    QCOMPARE(manager->validateWindowName(QStringLiteral("Foyer"), Lobby, true), 0);
    QCOMPARE(m_fixture->column(Lobby, QStringLiteral("Name")).toString(), QStringLiteral("Foyer"));
}

// With no configuration the manager has no database to ask, so a non-empty name fails the check.
// An empty name still gives 1, so emptiness is tested before any lookup.
void TestTvwWindowManager::nameCheckWithoutConfigurationFails()
{
    TvwWindowManager manager(nullptr, nullptr);
    QCOMPARE(manager.validateWindowName(QStringLiteral("Foyer"), Lobby, true),
             int(TvwSubWindowStore::NameCheckFailed));
    QCOMPARE(manager.validateWindowName(QString(), Lobby, true), 1);
}

// getMessage maps each result code to its text: 4 is the text for a check that could not reach the
// settings, and 7 has no text, so it gives an empty string.
void TestTvwWindowManager::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0 << "No Error";
    QTest::newRow("1") << 1 << "The name cannot be empty.";
    QTest::newRow("2") << 2 << "This name is already used.";
    QTest::newRow("3") << 3 << "The name was failed to update.";
    QTest::newRow("4 database failure")
        << 4 << "The name could not be checked: the settings cannot be read or written.";
    QTest::newRow("7") << 7 << "";
}

void TestTvwWindowManager::messages()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(newManager()->getMessage(code), expected);
}

// The model's name for Lobby is changed first; saveSubWindowName then writes it to the row.
// saveColumns with an id that has no row fails as well.
void TestTvwWindowManager::saveNameOfUnknownRowFails()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QVERIFY(manager->subWindowItemModel()->setDataById(Lobby, QStringLiteral("Foyer"), 262));

    QVERIFY(manager->saveSubWindowName(Lobby));
    QCOMPARE(m_fixture->column(Lobby, QStringLiteral("Name")).toString(), QStringLiteral("Foyer"));
    // Another letter case finds the item, but no row: nothing was written.
    QVERIFY(!manager->saveSubWindowName(QStringLiteral("wid000000011")));
    QVERIFY(!manager->saveSubWindowRect(QStringLiteral("wid000000011")));
    QVERIFY(!manager->saveColumns(QStringLiteral("WID000000099"), {{"Name", "Nobody"}}));
}

// The stored section holds keys the model does not keep: Topmost, and a PinnedWindow block with
// its own rect, monitor rect and DPI. Saving the unchanged rect leaves the stored bytes exactly as
// they were. Saving a new rect replaces Rect but keeps State, Topmost and PinnedWindow, and
// UpdateTime is left as written.
void TestTvwWindowManager::saveRectWritesOnlyWindowValue()
{
    const QByteArray pinned =
        R"({"Rect":{"x":10,"y":20,"width":300,"height":200},"State":2,"Topmost":true,)"
        R"("WindowPinning":true,"PinnedWindow":{"WindowRect":{"x":10,"y":20,"width":300,)"
        R"("height":200},"MonitorRect":{"x":0,"y":0,"width":1920,"height":1080},"MonitorDpi":144}})";
    QVERIFY(m_fixture->insert(
        {{QStringLiteral("WID000000015"), QStringLiteral("Pinned"), 1, 1, 0, pinned}}));
    auto manager = newManager();
    QVERIFY(load(*manager, 3));
    const QString id = QStringLiteral("WID000000015");

    QVERIFY(manager->saveSubWindowRect(id));
    QCOMPARE(m_fixture->column(id, QStringLiteral("Windows")).toByteArray(), pinned);

    // Role 261 is the rect role: this changes only the model until saveSubWindowRect stores it.
    QVERIFY(manager->subWindowItemModel()->setDataById(id, QRect(1, 2, 640, 480), 261));
    QVERIFY(manager->saveSubWindowRect(id));
    const QVariantMap windows = m_fixture->windows(id);
    QCOMPARE(windows.value("Rect").toRect(), QRect(1, 2, 640, 480));
    QCOMPARE(windows.value("State").value<QJsonValue>().toInt(), 2);
    QCOMPARE(windows.value("Topmost").value<QJsonValue>().toBool(), true);
    const QJsonObject pinnedWindow = windows.value("PinnedWindow").value<QJsonValue>().toObject();
    QCOMPARE(pinnedWindow.value("MonitorDpi").toInt(), 144);
    QCOMPARE(pinnedWindow.value("MonitorRect").toObject().value("width").toInt(), 1920);
    QCOMPARE(m_fixture->column(id, QStringLiteral("UpdateTime")).toString(),
             QStringLiteral("2026-01-02 03:04:05.006"));
}

// The sub window saves its row while the manager stores its rectangle: the manager waits for
// that save to end before it reads the section, so the save stays.
void TestTvwWindowManager::saveRectKeepsASaveTheSubWindowMakesMeanwhile()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QVERIFY(manager->subWindowItemModel()->setDataById(Lobby, QRect(1, 2, 640, 480), 261));
    // Topmost starts out false in Lobby's section, so a true value afterwards can only come from
    // the sub window's save.
    QVERIFY(!m_fixture->windows(Lobby).value("Topmost").value<QJsonValue>().toBool());

    // The statement sets Topmost inside the stored JSON with SQLite's json_set. The constructor
    // returns with that write made and the row locked.
    SubWindowSave save(m_fixture->databasePath(),
                       QStringLiteral("UPDATE AppConfig_TBL SET Windows = json_set(Windows, "
                                      "'$.Topmost', json('true')) WHERE Id='%1'")
                           .arg(Lobby));
    QVERIFY(save.isWritten());
    // The shared connection is opened so that setBusyHandler has a handle to install the handler
    // on.
    QSqlDatabase db = TvwDatabase::database();
    QVERIFY(db.open());
    // The first time the manager finds the row locked, the sub window's save ends.
    QVERIFY(setBusyHandler(
        db,
        [](void* save, int) {
            // Returning 1 tells SQLite to try again at once; by then the other write has committed
            // and released its lock.
            static_cast<SubWindowSave*>(save)->commit();
            return 1;
        },
        &save));

    // Afterwards the row must hold both changes: the manager's new Rect and the sub window's
    // Topmost.
    QVERIFY(manager->saveSubWindowRect(Lobby));
    // The handler has already committed, so this just returns whether that commit landed.
    QVERIFY(save.commit());
    const QVariantMap windows = m_fixture->windows(Lobby);
    QCOMPARE(windows.value("Rect").toRect(), QRect(1, 2, 640, 480));
    QVERIFY(windows.value("Topmost").value<QJsonValue>().toBool());
}

// The lower-case id still finds Hall: its item leaves the model and its row leaves the database,
// while Lobby's row stays. Deleting Hall again fails, as nothing is left.
void TestTvwWindowManager::deleteRemovesRowAndListEntry()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));

    QVERIFY(manager->deleteSubWindowItem(QStringLiteral("wid000000012")));
    QCOMPARE(manager->subWindowItemModel()->itemCount(), 1);
    QVERIFY(!m_fixture->column(Hall, QStringLiteral("Id")).isValid());
    QVERIFY(m_fixture->column(Lobby, QStringLiteral("Id")).isValid());
    // Nothing is left to delete for this id, so the call returns false.
    QVERIFY(!manager->deleteSubWindowItem(Hall));
}

void TestTvwWindowManager::deleteAfterStopWithoutMonitor_data()
{
    QTest::addColumn<bool>("running");

    QTest::newRow("running") << true;
    QTest::newRow("not running") << false;
}

// Before the panel was shown no monitor polls and none could stop the process: a running sub
// window keeps its row, one that is not running loses it.
void TestTvwWindowManager::deleteAfterStopWithoutMonitor()
{
    QFETCH(bool, running);

    auto manager = newManager();
    TvwSubWindowItemModel model;
    auto* item = new TvwSubWindowItem;
    item->setId(Lobby);
    item->setRunning(running);
    model.insertItem(item, false);
    // The manager works on this stack model instead of its own, and it is given null again before
    // the model goes out of scope.
    manager->setSubWindowItemModel(&model);

    manager->deleteSubWindowItemAfterStopping(Lobby);
    // A running item stays in the model and its row stays; one not running is gone from both.
    QCOMPARE(model.itemCount(), running ? 1 : 0);
    QCOMPARE(m_fixture->column(Lobby, QStringLiteral("Id")).isValid(), running);
    manager->setSubWindowItemModel(nullptr);
}

void TestTvwWindowManager::changeByAnotherProcessReachesModel_data()
{
    QTest::addColumn<bool>("loadsAgain");

    QTest::newRow("while listed") << false;
    // The check of that save was missed, then the panel was shown again.
    QTest::newRow("before another load") << true;
}

// Another process renames Hall, turns on auto start, and writes a new Windows section and
// UpdateTime. After onMonitorDatabase, those values reach the listed item. QTRY is used because
// they reach the model later, not within the call.
void TestTvwWindowManager::changeByAnotherProcessReachesModel()
{
    QFETCH(bool, loadsAgain);

    auto manager = newManager();
    QVERIFY(load(*manager, 2));

    QVERIFY(writeFromAnotherProcess(
        m_fixture->databasePath(),
        QStringLiteral("UPDATE AppConfig_TBL SET Name='Foyer', AutoStart=1, "
                       "Windows='{\"Rect\":{\"x\":5,\"y\":6,\"width\":700,\"height\":500},"
                       "\"State\":4,\"WindowPinning\":true}', "
                       "UpdateTime='2026-02-03 04:05:06.007' WHERE Id='WID000000012'")));
    const TvwSubWindowItemModel* model = manager->subWindowItemModel();
    if (loadsAgain) {
        // The load leaves the listed row alone; the database check brings the stored values.
        QVERIFY(load(*manager, 2));
        QCOMPARE(model->itemAt(1)->name(), QStringLiteral("Hall"));
    }
    // Runs the database check once, here called directly by the test.
    manager->onMonitorDatabase();

    QTRY_COMPARE(model->itemAt(1)->name(), QStringLiteral("Foyer"));
    QTRY_COMPARE(model->itemAt(1)->windowPinning(), true);
    QCOMPARE(model->itemAt(1)->autoStart(), true);
    QCOMPARE(model->itemAt(1)->windowRect(), QRect(5, 6, 700, 500));
    QCOMPARE(model->itemAt(1)->windowState(), 4);
}

void TestTvwWindowManager::runningSubWindowKeepsUnsavedGeometry_data()
{
    QTest::addColumn<bool>("writesName");

    QTest::newRow("name") << true;
    QTest::newRow("auto start") << false;
}

// The main window writes the name or auto start of a running sub window's row; the sub window
// takes that column and keeps the rectangle and state it has not saved yet.
void TestTvwWindowManager::runningSubWindowKeepsUnsavedGeometry()
{
    QFETCH(bool, writesName);

    // A configuration for Lobby, loaded from the same file, acts as the sub window. It starts
    // maximized from the stored state 2, then moves and restores without saving.
    TvwConfig subWindow;
    subWindow.setConfigDirPath(QFileInfo(m_fixture->databasePath()).path());
    subWindow.setId(Lobby);
    QVERIFY(subWindow.load());
    QCOMPARE(subWindow.windowState(), Qt::WindowMaximized);
    const QRect moved(40, 50, 320, 240);
    subWindow.setWindowRect(moved);
    subWindow.setWindowState(Qt::WindowNoState);

    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    TvwSubWindowItemModel* model = manager->subWindowItemModel();
    if (writesName) {
        QVERIFY(model->setDataById(Lobby, QStringLiteral("Foyer"),
                                   TvwSubWindowItemModel::WindowNameRole));
        QVERIFY(manager->saveSubWindowName(Lobby));
    } else {
        QVERIFY(model->setDataById(Lobby, false, TvwSubWindowItemModel::AutoStartRole));
        QVERIFY(manager->saveSubWindowAutoStart(Lobby));
    }

    // The file's time may not have moved on yet: the next look reads it.
    QTRY_VERIFY(
        subWindow.loadRecord(nullptr, false, false) &&
        (writesName ? subWindow.name() == QStringLiteral("Foyer") : !subWindow.autoStart()));
    // Only the written column is taken over from the row; the rect and state that were never saved
    // stay.
    QCOMPARE(subWindow.windowRect(), moved);
    QCOMPARE(subWindow.windowState(), Qt::WindowNoState);
}

// A row inserted by another process reaches the model after a database check, appended as row 2
// with pinning read from its section. Its name repeats the disabled Yard's, and initialEdit stays
// false.
void TestTvwWindowManager::rowAddedByAnotherProcessReachesModel()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QSignalSpy appended(manager.get(), &TvwWindowManager::subWindowItemAppended);

    QVERIFY(writeFromAnotherProcess(
        m_fixture->databasePath(),
        QStringLiteral("INSERT INTO AppConfig_TBL (Id, Name, ConfigType, Enabled, Windows, "
                       "UpdateTime) VALUES ('WID000000030', 'Yard', 1, 1, "
                       "'{\"WindowPinning\":true}', '2026-02-03 04:05:06.007')")));
    manager->onMonitorDatabase();

    const TvwSubWindowItemModel* model = manager->subWindowItemModel();
    QTRY_COMPARE(model->itemCount(), 3);
    QCOMPARE(model->itemAt(2)->name(), QStringLiteral("Yard"));
    QCOMPARE(model->itemAt(2)->windowPinning(), true);
    QCOMPARE(model->itemAt(2)->initialEdit(), false);
    // Only the window this manager created announces itself.
    QCOMPARE(appended.count(), 0);
}

// With the monitor paused, quit has no thread to wait for and emits finished before it returns.
void TestTvwWindowManager::quitWithoutMonitorFinishesAtOnce()
{
    auto manager = newManager();
    QSignalSpy finished(manager.get(), &TvwWindowManager::finished);
    manager->pauseSubWindowMonitor();
    manager->quit();
    QCOMPARE(finished.count(), 1);
}

// After a load, quit returns before finished is emitted; the signal must still come within five
// seconds, once the monitor's thread has ended.
void TestTvwWindowManager::quitWithMonitorFinishesAfterItsThread()
{
    auto manager = newManager();
    QVERIFY(load(*manager, 2));
    QSignalSpy finished(manager.get(), &TvwWindowManager::finished);

    manager->quit();
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.count(), 1);
}

// QTEST_MAIN creates a full application object, where the other two test files use the GUI-less
// main.
QTEST_MAIN(TestTvwWindowManager)
#include "tst_tvwwindowmanager.moc"
