/*
 * Tests TvwConfigManager's asynchronous path checks, its schedule summary and its save call, all
 * against one temporary folder made once per run. That folder holds an empty content/a.png and a
 * settings folder. makeConfiguration loads a TvwConfig from the settings folder, and that config
 * becomes TvwConfig::global(), which the manager consults. A test must therefore call
 * makeConfiguration before setting a schedule path on m_config. Path checks answer through
 * directoryPathValidated or filePathValidated with the path, the verdict and the target.
 * getScheduleInfo returns a map holding a heading plus "url" and "trigger" entries, or an "error"
 * entry.
 */
#include "ScheduleFixture.h"
#include "TvwConfig.h"
#include "TvwConfigManager.h"
#include "TvwDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Tvwa;
using namespace ScheduleFixture;

namespace {

using Validate = void (TvwConfigManager::*)(const QString&, QObject*);
using Answer = void (TvwConfigManager::*)(const QString&, bool, QObject*);

// A Wednesday. The expected headings and weekday names come from this instant, and Noon.addDays(7)
// lands on the next Wednesday, where only the weekly row still applies.
const QDateTime Noon(QDate(2024, 5, 15), QTime(12, 0));

} // namespace

class TestTvwConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void validation_data();
    void validation();
    void answerForDeletedTargetIsDropped();
    void managerDeletedWhileCheckingIsQuiet();
    void scheduleInfo();
    void scheduleInfoHeading_data();
    void scheduleInfoHeading();
    void scheduleInfoErrors();
    void scheduleInfoFollowsTheFileThatPlays();
    void scheduleInfoReadsHolidaySourceEveryCall();
    void scheduleInfoEscapesScheduleTexts();
    void saveConfigReportsStoreMessage();

private:
    void makeConfiguration();
    // Named file for tests that choose their own schedule; cleanup deletes it so no later test
    // reads an earlier test's rows.
    [[nodiscard]] QString schedulePath() const { return m_dir.filePath("week.tvscd"); }

    // Made once for the whole run; initTestCase fills it, and only schedule files are removed
    // between tests.
    QTemporaryDir m_dir;
    // Reset in cleanup, so each test starts either from its own makeConfiguration or with no
    // configuration at all, as scheduleInfoErrors expects for its first check.
    std::unique_ptr<TvwConfig> m_config;
};

void TestTvwConfigManager::initTestCase()
{
    // The expected headings are English (United States) text; scheduleInfoHeading changes the
    // default locale, and cleanup puts this one back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(QDir(m_dir.path()).mkpath("content"));
    QVERIFY(QDir(m_dir.path()).mkpath("settings"));
    // Opening for writing creates an empty file; its content is never read, only that a file
    // exists at this path.
    QFile file(m_dir.filePath("content/a.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestTvwConfigManager::cleanup()
{
    m_config.reset();
    QFile::remove(schedulePath());
    // The default schedule file lives in the settings folder, and
    // scheduleInfoFollowsTheFileThatPlays writes one there.
    QFile::remove(m_dir.filePath("settings/schedule.tvscd"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTvwConfigManager::makeConfiguration()
{
    m_config = std::make_unique<TvwConfig>();
    m_config->setConfigDirPath(m_dir.filePath("settings"));
    m_config->setId(QStringLiteral("WID000000001"));
    QString message;
    // On failure the load's own message is printed.
    QVERIFY2(m_config->load(&message), qPrintable(message));
    // The manager reads the global configuration, so this confirms the newly loaded object is the
    // one it will see.
    QCOMPARE(TvwConfig::global(), m_config.get());
    // The tests name their schedule file; "Default" would follow the settings folder's.
    m_config->setUseDefaultScheduleFile(false);
}

void TestTvwConfigManager::validation_data()
{
    QTest::addColumn<bool>("withConfiguration");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<bool>("valid");

    // Each row runs twice, with and without a configuration, and the name suffix tells them apart.
    // answeredAtOnce marks paths rejected inside the call itself: empty text, a relative path, the
    // root "/" and a malformed file path such as "C:/data/a.png". Every other path is answered
    // later through the event loop.
    const QString folder = m_dir.filePath("content");
    const QString file = m_dir.filePath("content/a.png");
    for (bool withConfiguration : {false, true}) {
        const char* suffix = withConfiguration ? "" : ", no configuration";
        auto row = [&](const char* name) -> QTestData& {
            // The lambda fills the first column, and the caller chains the remaining four.
            return QTest::addRow("%s%s", name, suffix) << withConfiguration;
        };
        row("folder exists") << true << folder << false << true;
        row("folder given a file") << true << file << false << false;
        row("folder missing") << true << folder + "/gone" << false << false;
        row("folder empty text") << true << "" << true << false;
        row("folder relative") << true << "content" << true << false;
        row("folder posix root") << true << "/" << true << false;
        row("file exists") << false << file << false << true;
        row("file given a folder") << false << folder << false << false;
        row("file missing") << false << folder + "/b.png" << false << false;
        row("file malformed") << false << "C:/data/a.png" << true << false;
    }
}

void TestTvwConfigManager::validation()
{
    QFETCH(bool, withConfiguration);
    QFETCH(bool, folder);
    QFETCH(QString, path);
    QFETCH(bool, answeredAtOnce);
    QFETCH(bool, valid);
    if (withConfiguration)
        makeConfiguration();

    TvwConfigManager manager;
    QObject target;
    // Member-function pointers let one test body drive either the folder check or the file check.
    const Validate validate = folder ? Validate(&TvwConfigManager::validateDirectoryPathAsync)
                                     : Validate(&TvwConfigManager::validateFilePathAsync);
    QSignalSpy answers(&manager, folder ? Answer(&TvwConfigManager::directoryPathValidated)
                                        : Answer(&TvwConfigManager::filePathValidated));
    (manager.*validate)(path, &target);
    // Counting right after the call separates an answer emitted synchronously from one that only
    // arrives once the event loop runs, which answers.wait() provides.
    QCOMPARE(answers.size(), answeredAtOnce ? 1 : 0);
    if (!answeredAtOnce)
        QVERIFY(answers.wait());

    QCOMPARE(answers.size(), 1);
    // The signal echoes the path, then gives the verdict, then the target that was passed in.
    QCOMPARE(answers.at(0).at(0).toString(), path);
    QCOMPARE(answers.at(0).at(1).toBool(), valid);
    QCOMPARE(answers.at(0).at(2).value<QObject*>(), &target);
}

void TestTvwConfigManager::answerForDeletedTargetIsDropped()
{
    // One pool thread: answers come back in the order asked, so the live target's answer
    // arriving proves the deleted target's answer was handled before it.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);

    TvwConfigManager manager;
    QSignalSpy answers(&manager, &TvwConfigManager::directoryPathValidated);
    auto doomed = std::make_unique<QObject>();
    QObject survivor;
    manager.validateDirectoryPathAsync(m_dir.filePath("content"), doomed.get());
    doomed.reset();
    manager.validateDirectoryPathAsync(m_dir.filePath("content"), &survivor);
    // A check asked without a target is still answered, with a null target.
    manager.validateDirectoryPathAsync(m_dir.filePath("content"));
    // Only two answers arrive; the deleted target's answer is never emitted.
    QTRY_COMPARE(answers.size(), 2);
    pool->setMaxThreadCount(threads);

    QCOMPARE(answers.at(0).at(2).value<QObject*>(), &survivor);
    QCOMPARE(answers.at(1).at(2).value<QObject*>(), nullptr);
    // The answer without a target still carries the real verdict, which is true for the existing
    // folder.
    QCOMPARE(answers.at(1).at(1).toBool(), true);
}

// Checks still running when the manager goes end with it: the target outlives the manager
// and hears nothing.
void TestTvwConfigManager::managerDeletedWhileCheckingIsQuiet()
{
    QObject target;
    int answers = 0;
    auto manager = std::make_unique<TvwConfigManager>();
    connect(manager.get(), &TvwConfigManager::filePathValidated, &target,
            [&answers] { ++answers; });
    for (int i = 0; i < 50; ++i)
        manager->validateFilePathAsync(m_dir.filePath("content/a.png"), &target);
    // Each pending check is owned by the manager, so nothing of it is left to answer later.
    QCOMPARE(manager->findChildren<QFutureWatcherBase*>().size(), 50);
    QCOMPARE(answers, 0);

    bool deleted = false;
    // Connected through target, which outlives the manager, so the flag proves the manager was
    // destroyed inside reset().
    connect(manager.get(), &QObject::destroyed, &target, [&deleted] { deleted = true; });
    manager.reset();
    QVERIFY(deleted);
    // Letting the pool finish and then flushing deferred deletes and posted events gives any late
    // answer every chance to arrive before the final count.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

void TestTvwConfigManager::scheduleInfo()
{
    // Times are minutes of the day: 545 is 9*60+5, shown as "9:05", and 1050 is 17*60+30, shown as
    // "17:30". The trigger's 420 is 7:00.
    Row lobby = urlRow(Date, "2024-05-15", "/content/lobby", 545, 1050);
    lobby.name = "Lobby";
    QVERIFY(writeSchedule(schedulePath(),
                          {lobby, allDayRow(DayOfWeek, weekdayDate(3), "/content/wednesday"),
                           triggerRow(Date, "2024-05-15", "Morning", 420,
                                      programsJson({"/usr/bin/one", "/usr/bin/two"}))}));
    makeConfiguration();
    m_config->setSchedulePath(schedulePath());
    TvwConfigManager manager;

    const QVariantMap noon = manager.getScheduleInfo(Noon);
    // QVariantMap keys come sorted. At noon there is no "trigger" key, because the trigger row
    // only applies at 7:00.
    QCOMPARE(noon.keys(), QStringList({"dateTimeString", "url"}));
    QCOMPARE(noon.value("dateTimeString").toString(), "Wednesday, May 15, 2024 - 12:00");
    const QVariantMap url = noon.value("url").toMap();
    QCOMPARE(url, QVariantMap({{"viewType", "Specify Date"},
                               {"scheduleType", "Time Schedule"},
                               {"scheduleTypeToolTip", ""},
                               {"date", "Wednesday, May 15, 2024"},
                               {"timeRangeText", "9:05 - 17:30"},
                               {"name", "Lobby"},
                               {"url", "/content/lobby"},
                               {"isValid", true}}));

    // The date row claims its whole day: outside its hours nothing is scheduled.
    const QVariantMap evening = manager.getScheduleInfo(QDateTime(Noon.date(), QTime(19, 0)));
    QCOMPARE(evening.value("url").toMap(),
             QVariantMap({{"viewType", "Specify Date"},
                          {"scheduleType", "Not Scheduled"},
                          {"scheduleTypeToolTip", "Display depends on viewer settings"},
                          {"date", "Wednesday, May 15, 2024"},
                          {"isValid", true}}));

    // A week later the date row no longer matches, so the weekly Wednesday row supplies the
    // all-day entry.
    const QVariantMap nextWeek = manager.getScheduleInfo(Noon.addDays(7));
    QCOMPARE(nextWeek.value("url").toMap(), QVariantMap({{"viewType", "Weekly"},
                                                         {"scheduleType", "All Day Schedule"},
                                                         {"scheduleTypeToolTip", ""},
                                                         {"dayOfWeek", "Wednesday"},
                                                         {"url", "/content/wednesday"},
                                                         {"isValid", true}}));

    const QVariantMap seven = manager.getScheduleInfo(QDateTime(Noon.date(), QTime(7, 0)));
    // At 7:00 the trigger row adds a "trigger" entry beside "url". That entry lists its programs
    // under executableInfo and has no url of its own.
    QCOMPARE(seven.keys(), QStringList({"dateTimeString", "trigger", "url"}));
    const QVariantMap trigger = seven.value("trigger").toMap();
    QCOMPARE(trigger.value("scheduleType").toString(), "Trigger");
    QCOMPARE(trigger.value("timeRangeText").toString(), "7:00");
    QCOMPARE(trigger.value("name").toString(), "Morning");
    QCOMPARE(trigger.value("isValid").toBool(), true);
    QVERIFY(!trigger.contains("url"));
    const QVariantList programs = trigger.value("executableInfo").toList();
    QCOMPARE(programs.size(), 2);
    QCOMPARE(programs.at(1).toMap().value("path").toString(), "/usr/bin/two");
}

void TestTvwConfigManager::scheduleInfoHeading_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("heading");

    QTest::newRow("English (United States)")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "Wednesday, May 15, 2024 - 09:05";
    QTest::newRow("Japanese (Japan): hour without a leading zero")
        << QLocale(QLocale::Japanese, QLocale::Japan) << "2024年5月15日水曜日 - 9時05分";
}

void TestTvwConfigManager::scheduleInfoHeading()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    TvwConfigManager manager;
    // QTEST compares against the row's "heading" column.
    QTEST(manager.getScheduleInfo(QDateTime(Noon.date(), QTime(9, 5, 42)))
              .value("dateTimeString")
              .toString(),
          "heading");
}

void TestTvwConfigManager::scheduleInfoErrors()
{
    TvwConfigManager manager;
    // Without any configuration there is no schedule file to look at.
    QCOMPARE(manager.getScheduleInfo(Noon),
             QVariantMap({{"dateTimeString", "Wednesday, May 15, 2024 - 12:00"},
                          {"error", "The specified data path is empty."}}));

    // With a configuration in place, a missing schedule file yields an error that names the file.
    makeConfiguration();
    m_config->setSchedulePath(m_dir.filePath("missing.tvscd"));
    QCOMPARE(manager.getScheduleInfo(Noon).value("error").toString(),
             "The specified data path does not exist. (" + m_dir.filePath("missing.tvscd") + ")");
    // An invalid date and time gets its own error, even though a configuration exists.
    QCOMPARE(manager.getScheduleInfo(QDateTime()).value("error").toString(),
             "The specified date and time is invalid.");
}

// The viewer shows the file the scheduler plays: the default one while "Default" is chosen,
// even though a specified file is kept for the other choice.
void TestTvwConfigManager::scheduleInfoFollowsTheFileThatPlays()
{
    makeConfiguration();
    const QString defaultPath = TvwConfig::getDefaultSchedulePath();
    // The default schedule path lies in the settings folder given to the configuration.
    QCOMPARE(QFileInfo(defaultPath).dir(), QDir(m_dir.filePath("settings")));
    QVERIFY(writeSchedule(defaultPath, {urlRow(Default, {}, "/content/default-file", 0, 1440)}));
    QVERIFY(writeSchedule(schedulePath(), {urlRow(Default, {}, "/content/chosen-file", 0, 1440)}));
    m_config->setSchedulePath(schedulePath());
    TvwConfigManager manager;
    const auto shownUrl = [&] {
        return manager.getScheduleInfo(Noon).value("url").toMap().value("url").toString();
    };

    // Switching between the default file and the chosen file changes the result on the same
    // manager, so the path is looked up on each call.
    m_config->setUseDefaultScheduleFile(true);
    QCOMPARE(m_config->effectiveSchedulePath(), defaultPath);
    QCOMPARE(shownUrl(), "/content/default-file");
    m_config->setUseDefaultScheduleFile(false);
    QCOMPARE(shownUrl(), "/content/chosen-file");
}

void TestTvwConfigManager::scheduleInfoReadsHolidaySourceEveryCall()
{
    QVERIFY(writeSchedule(schedulePath(),
                          {urlRow(Default, {}, "/content/default", 0, 1440),
                           allDayRow(Holiday, {}, "/content/holiday")},
                          {{"2024-05-16", "US"}}));
    makeConfiguration();
    m_config->setSchedulePath(schedulePath());
    TvwConfigManager manager;
    const QDateTime holiday(QDate(2024, 5, 16), QTime(12, 0));

    // With holidays on, that day's Holiday row wins; with them off, the Default row is shown. The
    // same manager gives both answers.
    m_config->setHolidayInSchedule(true);
    QCOMPARE(manager.getScheduleInfo(holiday).value("url").toMap().value("url").toString(),
             "/content/holiday");
    m_config->setHolidayInSchedule(false);
    QCOMPARE(manager.getScheduleInfo(holiday).value("url").toMap().value("url").toString(),
             "/content/default");
}

void TestTvwConfigManager::scheduleInfoEscapesScheduleTexts()
{
    Row lobby = urlRow(Date, "2024-05-15", "/content/<i>lobby</i>", 0, 1440);
    lobby.name = "<b>Lobby</b> & \"Hall\"";
    // The weekly row has an empty url and the trigger has an empty name, to exercise the
    // placeholder text shown in their place.
    QVERIFY(writeSchedule(schedulePath(), {lobby, urlRow(DayOfWeek, weekdayDate(3), "", 0, 1440),
                                           triggerRow(Date, "2024-05-15", "", 420,
                                                      programsJson({"/usr/bin/<script>"}))}));
    makeConfiguration();
    m_config->setSchedulePath(schedulePath());
    TvwConfigManager manager;

    const QVariantMap seven = manager.getScheduleInfo(QDateTime(Noon.date(), QTime(7, 0)));
    const QVariantMap url = seven.value("url").toMap();
    // Texts from the schedule file are HTML-escaped, including quotes and ampersands.
    QCOMPARE(url.value("name").toString(), "&lt;b&gt;Lobby&lt;/b&gt; &amp; &quot;Hall&quot;");
    QCOMPARE(url.value("url").toString(), "/content/&lt;i&gt;lobby&lt;/i&gt;");
    // The viewer's own markup stays.
    const QVariantMap trigger = seven.value("trigger").toMap();
    QCOMPARE(trigger.value("name").toString(), "<i>- None -</i>");
    const QVariantMap program = trigger.value("executableInfo").toList().at(0).toMap();
    QCOMPARE(program.value("path").toString(), "/usr/bin/&lt;script&gt;");
    QCOMPARE(program.value("name").toString(), "/usr/bin/&lt;script&gt;");
    QCOMPARE(program.value("type").toInt(), 127);

    const QVariantMap nextWeek = manager.getScheduleInfo(Noon.addDays(7));
    // An empty url is replaced by the same unescaped placeholder markup.
    QCOMPARE(nextWeek.value("url").toMap().value("url").toString(), "<i>- None -</i>");

    m_config->setSchedulePath(m_dir.filePath("<b>gone</b>.tvscd"));
    // The missing path is escaped within the error message as well.
    QCOMPARE(manager.getScheduleInfo(Noon).value("error").toString(),
             "The specified data path does not exist. (" +
                 m_dir.filePath("&lt;b&gt;gone&lt;/b&gt;.tvscd") + ")");
}

void TestTvwConfigManager::saveConfigReportsStoreMessage()
{
    makeConfiguration();
    TvwConfigManager manager;
    m_config->setDuration(7000);
    // An empty string means the save succeeded; a null configuration also returns an empty string.
    QCOMPARE(manager.saveConfig(m_config.get()), QString());
    QCOMPARE(manager.saveConfig(nullptr), QString());

    // Another program holds the database exclusively: the write fails and the store says why.
    {
        // A connection name of its own keeps this handle apart from any default connection.
        // Removing it after the block is valid because no QSqlDatabase or QSqlQuery for it is left
        // alive by then.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(m_config->databaseFilePath());
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        // SQLite's exclusive transaction blocks other connections from writing the file until it
        // is rolled back.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        m_config->setDuration(8000);
        const QString message = manager.saveConfig(m_config.get());
        // Rolled back before the message is checked, so the lock is already released when the
        // verdict is asserted.
        QVERIFY(lock.exec("ROLLBACK"));
        QVERIFY2(message.contains("database is locked"), qPrintable(message));
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
}

QTEST_MAIN(TestTvwConfigManager)
#include "tst_tvwconfigmanager.moc"
