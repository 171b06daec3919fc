#include "PlayerProcess.h"
#include "WindowManager.h"

#include "TvwConfig.h"
#include "TvwWindowsSection.h"
#include "XvfbTestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <limits>
#include <type_traits>

#include <unistd.h>

using namespace Tvwa;

namespace {

const QString MainWindow = QStringLiteral("WID000000001");
constexpr int DurationMs = 3000;
const QRect StartRect(100, 100, 640, 360);
const QRect MovedRect(320, 260, 640, 360);

// What keeps the player's saves from landing.
enum class Blocker { Lock, ReadOnlyFolder };

QString databasePath()
{
    return PlayerProcess::dataDir() + QStringLiteral("/AppConfig.db");
}

// The times, as the player wrote them, of its content starts.
QList<QDateTime> contentStarts(const QString& log)
{
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\t\\[Content Start\\]"),
                                         QRegularExpression::MultilineOption);
    QList<QDateTime> times;
    for (QRegularExpressionMatchIterator it = line.globalMatch(log); it.hasNext();)
        times << QDateTime::fromString(it.next().captured(1), Qt::ISODate);
    return times;
}

QStringList linesWith(const QString& log, const QString& text)
{
    return log.split(u'\n').filter(text);
}

// The start of the line a failed save writes, then what was saved and the store's reason.
QString saveFailedLine()
{
    return QStringLiteral("[Warning]\tSettings: saving WID000000001 to %1 failed (")
        .arg(databasePath());
}

// Runs work on a connection of its own to the settings file, as another program would; the
// result's default when the file cannot be opened.
template <typename Work> auto asAnotherProgram(Work work)
{
    const QString name = QStringLiteral("another program");
    std::invoke_result_t<Work, QSqlDatabase&> result{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath());
        if (db.open())
            result = work(db);
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

bool writeAsAnotherProgram(const QString& statement)
{
    return asAnotherProgram([&](QSqlDatabase& db) { return QSqlQuery(db).exec(statement); });
}

// The first value the query gives, empty when it gives none.
QString queriedValue(const QString& statement)
{
    return asAnotherProgram([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(statement) && query.next() ? query.value(0).toString() : QString();
    });
}

// The value of one SQL expression over the main window's row.
QString storedValue(const QString& expression)
{
    return queriedValue(
        QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id='%2'").arg(expression, MainWindow));
}

// What another program writes into the row while the player runs, as an operator's script
// may: without touching the row's time.
const QString OtherProgramsWrite =
    QStringLiteral("UPDATE AppConfig_TBL SET Basic = json_set(Basic, '$.LogRetentionDays', 7)");
const QString OtherProgramsValue = QStringLiteral("json_extract(Basic, '$.LogRetentionDays')");

// Replaces the window's rectangle in its settings row by hand, as no setter would write it.
bool writeStoredRect(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return asAnotherProgram([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.prepare(QStringLiteral("UPDATE AppConfig_TBL SET Windows = :windows "
                                            "WHERE Id = :id")) &&
               (query.bindValue(QStringLiteral(":windows"),
                                QStringLiteral(R"({"Rect":{"x":%1,"y":%2,"width":%3,)"
                                               R"("height":%4},"State":0})")
                                    .arg(x)
                                    .arg(y)
                                    .arg(width)
                                    .arg(height)),
                query.bindValue(QStringLiteral(":id"), MainWindow), query.exec()) &&
               query.numRowsAffected() == 1;
    });
}

// Another program holding the settings file exclusively, for as long as the object lives.
class DatabaseLock
{
public:
    DatabaseLock()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(databasePath());
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~DatabaseLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(Name, false);
            if (m_held)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    [[nodiscard]] bool isHeld() const { return m_held; }

    // Writes under the lock and lets go of it, as the holder's own save ends.
    bool writeAndRelease(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        const bool written = m_held && query.exec(statement) && query.exec("COMMIT");
        m_held = m_held && !written;
        return written;
    }

private:
    static inline const QString Name = QStringLiteral("lock holder");
    bool m_held = false;
};

// Makes the folder of the settings file read-only for the player, so that no save can write
// its journal there; also when the tests run as root, for whom permission bits do not count:
// then the folder is made immutable.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
    {
        m_done =
            geteuid() == 0
                ? PlayerProcess::runTool(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path})
                : QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        if (!m_done)
            return;
        if (geteuid() == 0) {
            PlayerProcess::runTool(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        } else {
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    [[nodiscard]] bool isDone() const { return m_done; }

private:
    const QString m_path;
    bool m_done = false;
};

} // namespace

Q_DECLARE_METATYPE(Blocker)

// The real player when its settings file or its start-up input is not what it expects: it keeps
// playing, keeps what the user changed, and says in its log what went wrong.
class TestTessaviewStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void failedSavesAreLoggedOnceAndLandLater_data();
    void failedSavesAreLoggedOnceAndLandLater();
    void settingsThatAreNotADatabaseAreLogged();
    void contentFolderThatIsAFileIsLogged();
    void idThatIsNoWindowIdIsLogged();
    void storedRectBeyondIntIsBroughtOntoDesktop_data();
    void storedRectBeyondIntIsBroughtOntoDesktop();
    void rowWithoutItsTimeIsPlayedAndKept_data();
    void rowWithoutItsTimeIsPlayedAndKept();
    void startWritesNothingOfItsOwn();
    void anotherProgramsChangeOutlivesThePlayer_data();
    void anotherProgramsChangeOutlivesThePlayer();
    void moveOutlivesAnotherProgramsWriteOfItsSection_data();
    void moveOutlivesAnotherProgramsWriteOfItsSection();

private:
    bool startPlayer(const QStringList& arguments = {});
    bool moveWindowTo(const QPoint& topLeft);

    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<PlayerProcess> m_player;
};

void TestTessaviewStore::initTestCase()
{
    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY(m_windowManager->waitForStarted());
}

void TestTessaviewStore::cleanupTestCase()
{
    m_windowManager.reset();
}

void TestTessaviewStore::init()
{
    PlayerProcess::clearData();
    QVERIFY(PlayerProcess::writeSettings(MainWindow, [](TvwConfig& config) {
        config.setEnableLogging(true);
        config.setLogContentStart(true);
        config.setDataDirPath(PlayerProcess::stillFolder(QStringLiteral("stills"), Qt::blue));
        config.setDuration(DurationMs);
        config.setWindowRect(StartRect);
    }));
}

void TestTessaviewStore::cleanup()
{
    if (m_player) {
        m_player->sendQuit();
        m_player->waitForExit();
        m_player.reset();
    }
}

bool TestTessaviewStore::startPlayer(const QStringList& arguments)
{
    m_player = std::make_unique<PlayerProcess>();
    m_player->start(QStringList{QStringLiteral("--withoutSplashScreen")} + arguments);
    return m_player->waitUntilServing() && m_player->waitForWindow();
}

bool TestTessaviewStore::moveWindowTo(const QPoint& topLeft)
{
    return PlayerProcess::runTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowmove"),
                                   QString::number(m_player->window()),
                                   QString::number(topLeft.x()), QString::number(topLeft.y())});
}

void TestTessaviewStore::failedSavesAreLoggedOnceAndLandLater_data()
{
    QTest::addColumn<Blocker>("blocker");
    QTest::addColumn<QString>("reason");

    QTest::newRow("another program holds the file locked")
        << Blocker::Lock << QStringLiteral("database is locked");
    QTest::newRow("the settings folder is read-only")
        << Blocker::ReadOnlyFolder << QStringLiteral("unable to open database file");
}

// A save that fails gives up at once and is tried again: content goes on starting at its pace
// meanwhile, the failure is logged once, and the move is stored once saving works again.
void TestTessaviewStore::failedSavesAreLoggedOnceAndLandLater()
{
    QFETCH(Blocker, blocker);
    QFETCH(QString, reason);
    QVERIFY(startPlayer());
    QVERIFY(m_player->waitForSteadyGeometry(StartRect, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 2, 30000);

    std::unique_ptr<DatabaseLock> lock;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (blocker == Blocker::Lock) {
        lock = std::make_unique<DatabaseLock>();
        QVERIFY(lock->isHeld());
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(PlayerProcess::dataDir());
        if (!readOnly->isDone())
            QSKIP("the settings folder cannot be made read-only here");
    }
    // Two moves, two saves that each fail; the failure is logged once.
    QVERIFY(moveWindowTo(QPoint(300, 250)));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->log().contains(saveFailedLine()), 20000);
    QVERIFY(moveWindowTo(MovedRect.topLeft()));
    QTRY_COMPARE_WITH_TIMEOUT(m_player->windowGeometry().topLeft(), MovedRect.topLeft(), 5000);

    // Retries go on every 2 s while content plays.
    const qsizetype before = contentStarts(m_player->log()).size();
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= before + 4, 60000);
    const QString log = m_player->log();
    const QStringList failures = linesWith(log, saveFailedLine());
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(reason), qPrintable(failures.first()));
    // A save held by the driver's 5 s wait would stretch a 3 s item to 8 s or more; the
    // player's own times are whole seconds.
    const QList<QDateTime> starts = contentStarts(log);
    for (qsizetype i = before; i < starts.size(); ++i) {
        const qint64 gapMs = starts.at(i - 1).msecsTo(starts.at(i));
        QVERIFY2(gapMs < 2 * DurationMs, qPrintable(QStringLiteral("%1 ms").arg(gapMs)));
    }

    lock.reset();
    readOnly.reset();
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), MovedRect, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_player->log().contains(
            QStringLiteral("Settings: saving WID000000001 to %1 landed after").arg(databasePath())),
        10000);
}

// The player plays with defaults and leaves the file as it was, so nothing of it is lost.
void TestTessaviewStore::settingsThatAreNotADatabaseAreLogged()
{
    const QByteArray garbage = QByteArrayLiteral("not a database\n").repeated(100);
    {
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(garbage), garbage.size());
    }
    QVERIFY(startPlayer());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_player->log().contains(
            QStringLiteral("[Warning]\tSettings: could not read WID000000001 from %1: not an "
                           "SQLite database. The window plays with default settings")
                .arg(databasePath())),
        30000);
    QCOMPARE(linesWith(m_player->log(), QStringLiteral("Settings: could not read")).size(), 1);

    QVERIFY(m_player->sendQuit());
    QVERIFY(m_player->waitForExit());
    m_player.reset();
    QFile file(databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);
}

void TestTessaviewStore::contentFolderThatIsAFileIsLogged()
{
    const QString notAFolder = PlayerProcess::dataDir() + QStringLiteral("/content.png");
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(PlayerProcess::writeSettings(
        MainWindow, [&](TvwConfig& config) { config.setDataDirPath(notAFolder); }));
    QVERIFY(startPlayer());
    const QString warning = QStringLiteral("[Warning]\tContent folder %1 is a file, not a folder: "
                                           "nothing plays from it and the window shows black.")
                                .arg(notAFolder);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->log().contains(warning), 30000);
    // The player keeps running and answering.
    QVERIFY(m_player->playingStatus() != -1);
}

void TestTessaviewStore::idThatIsNoWindowIdIsLogged()
{
    QVERIFY(startPlayer({QStringLiteral("--id"), QStringLiteral("WID12")}));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_player->log().contains(QStringLiteral(
            "[Warning]\tStart-up: --id \"WID12\" is not a window id (WID000000001, or \"WID\" "
            "and nine digits from 000000011 on); running as WID000000001 instead.")),
        30000);
}

void TestTessaviewStore::storedRectBeyondIntIsBroughtOntoDesktop_data()
{
    constexpr qint64 IntMax = std::numeric_limits<int>::max();
    QTest::addColumn<QList<qint64>>("stored");
    QTest::addColumn<QString>("warning");

    QTest::newRow("width and height of int's limit")
        << QList<qint64>{2, 2, IntMax, IntMax}
        << QStringLiteral("The stored window rectangle 1,1 2147483647x2147483647 lies beyond the "
                          "screens; the window is placed at 0,0 3840x1080");
    QTest::newRow("corner near int's limit, far edges beyond it")
        << QList<qint64>{2147483000, 2147483000, 800, 700}
        << QStringLiteral("The stored window rectangle 2147482848,2147482948 800x700 lies beyond "
                          "the screens; the window is placed at 3040,380 800x700");
    QTest::newRow("negative width, no height")
        << QList<qint64>{100, 100, -5, 0}
        << QStringLiteral("The stored window rectangle 100,100 -5x0 has no area; the window is "
                          "placed at ");
}

// A rectangle no window can have is brought onto the desktop and said so once; the player
// plays, quits at once on SIGTERM and stores where its window stood.
void TestTessaviewStore::storedRectBeyondIntIsBroughtOntoDesktop()
{
    QFETCH(QList<qint64>, stored);
    QFETCH(QString, warning);
    const QRect desktop(0, 0, 3840, 1080);
    QVERIFY(writeStoredRect(stored.at(0), stored.at(1), stored.at(2), stored.at(3)));

    QVERIFY(startPlayer());
    // Past the first seconds of drawing, where a window beyond the screens brought it down.
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 3 ||
                                 m_player->process().state() != QProcess::Running,
                             60000);
    QVERIFY2(m_player->process().state() == QProcess::Running, qPrintable(m_player->crashLog()));
    QCOMPARE(m_player->playingStatus(), PlayingStatus::Playing);
    const QRect window = m_player->windowGeometry();
    QVERIFY2(!window.isEmpty() && desktop.contains(window),
             qPrintable(TvwWindowsSection::rectText(window)));
    const QStringList warnings =
        linesWith(m_player->log(), QStringLiteral("The stored window rectangle"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("[Warning]\t") + warning),
             qPrintable(warnings.first()));

    QVERIFY(::kill(pid_t(m_player->processId()), SIGTERM) == 0);
    QVERIFY2(m_player->waitForExit(2000), "the player had not quit 2 s after SIGTERM");
    QCOMPARE(m_player->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_player->process().exitCode(), 0);
    m_player.reset();
    const QRect saved = PlayerProcess::savedRectOf(MainWindow);
    QVERIFY2(!saved.isEmpty() && desktop.contains(saved),
             qPrintable(TvwWindowsSection::rectText(saved)));
}

void TestTessaviewStore::rowWithoutItsTimeIsPlayedAndKept_data()
{
    QTest::addColumn<QString>("updateTime");

    QTest::newRow("time NULL") << "NULL";
    QTest::newRow("time the column's default") << "'0000-00-00 00:00:00.000'";
}

// A row written without a time, as a provisioning script may, is the user's: the player plays
// it, and after SIGTERM the row still holds it.
void TestTessaviewStore::rowWithoutItsTimeIsPlayedAndKept()
{
    QFETCH(QString, updateTime);
    const QString stills = PlayerProcess::stillFolder(QStringLiteral("stills"), Qt::blue);
    QVERIFY(writeAsAnotherProgram(
        QStringLiteral("UPDATE AppConfig_TBL SET Name = 'users-window', UpdateTime = %1")
            .arg(updateTime)));

    QVERIFY(startPlayer());
    // The row asks for a log of content starts, from its folder.
    QTRY_VERIFY2_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 2,
                              "nothing was logged "
                              "playing",
                              30000);
    QVERIFY2(m_player->log().contains(stills), qPrintable(m_player->log()));

    QVERIFY(::kill(pid_t(m_player->processId()), SIGTERM) == 0);
    QVERIFY(m_player->waitForExit());
    m_player.reset();
    QCOMPARE(storedValue(QStringLiteral("Name")), QStringLiteral("users-window"));
    QCOMPARE(storedValue(QStringLiteral("json_extract(Basic, '$.Dir')")), stills);
    QCOMPARE(storedValue(QStringLiteral("json_extract(Content, '$.Duration')")),
             QString::number(DurationMs));
}

// Starting changes nothing the user set, so it writes nothing: another program's change made
// as the player starts stays, and the user's own change after the start lands.
void TestTessaviewStore::startWritesNothingOfItsOwn()
{
    QVERIFY(writeAsAnotherProgram(QStringLiteral("CREATE TABLE RowWrites (n INTEGER)")));
    QVERIFY(writeAsAnotherProgram(QStringLiteral("INSERT INTO RowWrites VALUES (0)")));
    QVERIFY(writeAsAnotherProgram(
        QStringLiteral("CREATE TRIGGER CountRowWrites AFTER UPDATE ON AppConfig_TBL BEGIN "
                       "UPDATE RowWrites SET n = n + 1; END")));
    const auto rowWrites = [] { return queriedValue(QStringLiteral("SELECT n FROM RowWrites")); };

    QVERIFY(startPlayer());
    QVERIFY(writeAsAnotherProgram(OtherProgramsWrite));
    QVERIFY(m_player->waitForSteadyGeometry(StartRect, 10000));
    // Past the settings panel's load and the start of following the window.
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 2, 30000);
    // Only the other program's.
    QCOMPARE(rowWrites(), QStringLiteral("1"));
    QCOMPARE(storedValue(OtherProgramsValue), QStringLiteral("7"));

    QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("320,260,640,360")),
             QStringLiteral("(WID000000001)[RES_RECT]ACT"));
    QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), MovedRect, 10000);
    QCOMPARE(storedValue(OtherProgramsValue), QStringLiteral("7"));
}

void TestTessaviewStore::anotherProgramsChangeOutlivesThePlayer_data()
{
    QTest::addColumn<QString>("end");

    QTest::newRow("QUIT") << "QUIT";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGKILL") << "SIGKILL";
}

// Another program changes the row just before the player ends: the player's last save keeps
// that change and still stores the user's own move.
void TestTessaviewStore::anotherProgramsChangeOutlivesThePlayer()
{
    QFETCH(QString, end);
    QVERIFY(startPlayer());
    QVERIFY(m_player->waitForSteadyGeometry(StartRect, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 1, 30000);
    QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), QStringLiteral("320,260,640,360")),
             QStringLiteral("(WID000000001)[RES_RECT]ACT"));
    QVERIFY(m_player->waitForSteadyGeometry(MovedRect, 10000));
    // Nothing is saved after a kill: the move must have landed before it.
    if (end == QStringLiteral("SIGKILL"))
        QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), MovedRect, 10000);

    QVERIFY(writeAsAnotherProgram(OtherProgramsWrite));
    if (end == QStringLiteral("QUIT"))
        QVERIFY(m_player->sendQuit());
    else
        QVERIFY(::kill(pid_t(m_player->processId()), end == "SIGTERM" ? SIGTERM : SIGKILL) == 0);
    QVERIFY(m_player->waitForExit());
    m_player.reset();

    QCOMPARE(storedValue(OtherProgramsValue), QStringLiteral("7"));
    QCOMPARE(PlayerProcess::savedRectOf(MainWindow), MovedRect);
}

void TestTessaviewStore::moveOutlivesAnotherProgramsWriteOfItsSection_data()
{
    QTest::addColumn<QString>("rowTime");
    QTest::addColumn<bool>("whileLocked");

    QTest::newRow("another key of the window's section") << QString() << false;
    QTest::newRow("another key of the window's section, with the row's time")
        << QStringLiteral(", UpdateTime = '2030-01-01 00:00:00.000'") << false;
    QTest::newRow("written by the program that held the file while the move was saved")
        << QString() << true;
}

// A peer moves the window and, before the move is saved, another program sets another key of
// the window's section: the window stays where it was sent, and the row keeps both.
void TestTessaviewStore::moveOutlivesAnotherProgramsWriteOfItsSection()
{
    QFETCH(QString, rowTime);
    QFETCH(bool, whileLocked);
    QVERIFY(startPlayer());
    QVERIFY(m_player->waitForSteadyGeometry(StartRect, 10000));
    // Past the saves of the start.
    QTRY_VERIFY_WITH_TIMEOUT(contentStarts(m_player->log()).size() >= 1, 30000);

    const QList<std::pair<QRect, bool>> rounds = {{MovedRect, true},
                                                  {QRect(300, 200, 800, 500), false}};
    for (const auto& [rect, topmost] : rounds) {
        const QString write = QStringLiteral("UPDATE AppConfig_TBL SET Windows = json_set(Windows, "
                                             "'$.Topmost', json('%1'))%2")
                                  .arg(topmost ? "true" : "false", rowTime);
        std::unique_ptr<DatabaseLock> lock;
        if (whileLocked) {
            lock = std::make_unique<DatabaseLock>();
            QVERIFY(lock->isHeld());
        }
        const qsizetype failures = linesWith(m_player->log(), saveFailedLine()).size();
        const QString argument = QStringLiteral("%1,%2,%3,%4")
                                     .arg(rect.x())
                                     .arg(rect.y())
                                     .arg(rect.width())
                                     .arg(rect.height());
        QCOMPARE(m_player->ask(QStringLiteral("SET_RECT"), argument),
                 QStringLiteral("(WID000000001)[RES_RECT]ACT"));
        if (lock) {
            QTRY_VERIFY_WITH_TIMEOUT(linesWith(m_player->log(), saveFailedLine()).size() > failures,
                                     20000);
            QVERIFY(lock->writeAndRelease(write));
        } else {
            QVERIFY(writeAsAnotherProgram(write));
        }
        QVERIFY(m_player->waitForSteadyGeometry(rect, 10000));
        QTRY_COMPARE_WITH_TIMEOUT(PlayerProcess::savedRectOf(MainWindow), rect, 10000);
        QCOMPARE(storedValue(QStringLiteral("json_extract(Windows, '$.Topmost')")),
                 topmost ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TVW_XVFB_TEST_MAIN(TestTessaviewStore)
#include "tst_tessaview_store.moc"
