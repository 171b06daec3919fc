/*
 * Tests KcDataInfo::timeInfos, which reads one schedule file and returns, for a moment and a
 * locale, a map of entries keyed by KcDefs::TIT_Url and KcDefs::TIT_Trigger. Schedules are written
 * with ScheduleFixture into a temporary folder, and init deletes the file before each test so no
 * test reads another's rows. initTestCase sets the application data path once and installs holiday
 * databases for Japan and Switzerland. The cases cover which date category wins, time windows and
 * their edges, holidays, missing columns, error messages, FIFOs, non-Latin-1 paths, read-only
 * access, trigger programs and the text form of an entry.
 */
#include "FifoReader.h"
#include "KcDataInfo.h"
#include "ScheduleFixture.h"
#include "TvwCom.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Plon;
using namespace ScheduleFixture;

namespace {

// Passed to timeInfos as its fourth argument: true takes holidays from the schedule file's own
// list, false from the installed database of the locale's territory.
enum HolidaySource { FromScheduleFile, FromInstalledDatabase };

// Weekly rows are stored under these dates of the reference week; the cases expect them to match
// any Wednesday or Thursday, such as 2024-05-22 or 2024-05-16.
const QString Wednesday = weekdayDate(3);
const QString Thursday = weekdayDate(4);

// The worked example: a date row, an all-day Wednesday, a default and a Wednesday trigger.
Rows workedExample()
{
    // Times are minutes of the day: the date row on Wednesday 2024-05-15 runs 540 to 1020 (09:00
    // to 17:00), the default spans the whole day (0 to 1440), and the weekly trigger fires at 600
    // (10:00) on Wednesdays only.
    return {urlRow(Date, "2024-05-15", "/a", 540, 1020), allDayRow(DayOfWeek, Wednesday, "/b"),
            urlRow(Default, {}, "/c", 0, 1440), triggerRow(DayOfWeek, Wednesday, "T", 600)};
}

Rows withHolidayRows()
{
    // Adds an all-day holiday row, so any day found to be a holiday resolves to /h instead of the
    // weekly or default rows.
    return workedExample() << allDayRow(Holiday, {}, "/h");
}

} // namespace

class TestKcDataInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void resolves_data();
    void resolves();
    void readsFileChangedBetweenLookups_data();
    void readsFileChangedBetweenLookups();
    void columnMissingFailsOnlyTheLookupsThatNeedIt_data();
    void columnMissingFailsOnlyTheLookupsThatNeedIt();
    void reportsErrors_data();
    void reportsErrors();
    void fileThatIsAFifoReadsAsMissing_data();
    void fileThatIsAFifoReadsAsMissing();
    void minutesOfDay_data();
    void minutesOfDay();
    void pathsThatShareLatin1FormKeepTheirOwnConnections();
    void neverCreatesOrWritesFiles();
    void readsTriggerPrograms();
    void timeThatIsNoNumberIsNoTime_data();
    void timeThatIsNoNumberIsNoTime();
    void describesEntries_data();
    void describesEntries();

private:
    // Deleted by init before every test; tests that need other schedule files put them next to it
    // in m_dir.
    [[nodiscard]] QString schedulePath() const { return m_dir.filePath("schedule.tvscd"); }

    // Handed to TvwCom::setAppDataPath, so every holiday database path resolves inside this
    // temporary folder.
    QTemporaryDir m_appData;
    QTemporaryDir m_dir;
};

void TestKcDataInfo::initTestCase()
{
    QVERIFY(m_appData.isValid());
    // Must come before the holidaysDatabasePath calls below, whose result depends on this path.
    Tvwa::TvwCom::setAppDataPath(m_appData.path());
    // The databases go into the holidays subfolder, created here before they are written.
    QVERIFY(QDir(m_appData.path()).mkpath("holidays"));
    // The Japanese table's name needs quoting as an identifier.
    QVERIFY(writeHolidayDatabase(
        KcDataInfo::holidaysDatabasePath(QLocale(QLocale::Japanese, QLocale::Japan)),
        {{R"(ja "days"; x)", "ja", false, {"2024-05-17"}}}));
    // Swiss database with a French table and a German table marked default; the cases expect an
    // Italian locale to use the default table (2024-05-20) and to miss the French-only 2024-05-17.
    QVERIFY(writeHolidayDatabase(
        KcDataInfo::holidaysDatabasePath(QLocale(QLocale::French, QLocale::Switzerland)),
        {{"fr", "fr", false, {"2024-05-17"}}, {"common", "de", true, {"2024-05-20"}}}));
}

void TestKcDataInfo::init()
{
    // Leaves no schedule from the previous test, so a failed write cannot be hidden by stale rows.
    QFile::remove(schedulePath());
}

void TestKcDataInfo::resolves_data()
{
    // The expected URL entry fields follow the inputs: url, dateType (1 date, 8 weekly, 16
    // holiday, 32 default, 0 nothing), isBlank, isDefault and the reported date.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<int>("holidaySource");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("dateType");
    QTest::addColumn<bool>("isBlank");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QDate>("date");
    // "-": no trigger entry; "": a default trigger entry; otherwise the trigger's name.
    QTest::addColumn<QString>("trigger");

    // Japan matches the schedule file's JP holiday and has an installed database; the Italian
    // Swiss locale has a database without an Italian table; the US locale has neither.
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale italianSwiss(QLocale::Italian, QLocale::Switzerland);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Builds a local date and time; seconds and milliseconds default to zero so the edge cases can
    // add them.
    const auto at = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    };

    QTest::newRow("date row covers noon")
        << workedExample() << at(2024, 5, 15, 12, 0) << int(FromScheduleFile) << japan << "/a" << 1
        << false << false << QDate(2024, 5, 15) << "-";
    // At 20:00 no date row covers the moment, yet a date row exists for that day, so the date
    // category claims it as a blank entry and the weekly and default rows are not used.
    QTest::newRow("date category claims its evening, weekly and default not consulted")
        << workedExample() << at(2024, 5, 15, 20, 0) << int(FromScheduleFile) << japan << "" << 1
        << true << false << QDate(2024, 5, 15) << "-";
    // 2024-05-22 is a Wednesday without date rows, so the weekly all-day row wins; all-day rows
    // report isBlank and isDefault true with the moment's date, and the trigger at 600 matches
    // 10:00:00.
    QTest::newRow("weekly all-day row, trigger at its second 0")
        << workedExample() << at(2024, 5, 22, 10, 0) << int(FromScheduleFile) << japan << "/b" << 8
        << true << true << QDate(2024, 5, 22) << "T";
    // The trigger matches only while the moment is 600 minutes, so 10:00:01 is already past it,
    // while 10:00:00.999 still counts because milliseconds are dropped.
    QTest::newRow("trigger gone one second later")
        << workedExample() << at(2024, 5, 22, 10, 0, 1) << int(FromScheduleFile) << japan << "/b"
        << 8 << true << true << QDate(2024, 5, 22) << "-";
    QTest::newRow("trigger still found within its first second")
        << workedExample() << at(2024, 5, 22, 10, 0, 0, 999) << int(FromScheduleFile) << japan
        << "/b" << 8 << true << true << QDate(2024, 5, 22) << "T";
    // Thursday 2024-05-16 is a JP holiday in every schedule resolves writes, but with no holiday
    // or Thursday rows the default row wins and reports no date.
    QTest::newRow("default row on a day no other category claims")
        << workedExample() << at(2024, 5, 16, 12, 0) << int(FromScheduleFile) << japan << "/c" << 32
        << false << false << QDate() << "-";
    // A weekly row with a time window reports its stored reference date 2006-07-12, unlike an
    // all-day row, which reports the moment's date.
    QTest::newRow("weekly time window carries the reference week's date")
        << Rows{urlRow(DayOfWeek, Wednesday, "/w", 540, 600)} << at(2024, 5, 22, 9, 30)
        << int(FromScheduleFile) << japan << "/w" << 8 << false << false << QDate(2006, 7, 12)
        << "-";
    // At 10:30 both rows cover the moment (09:00-11:00 and 10:00-12:00); the one ending at 720
    // beats the one ending at 660.
    QTest::newRow("of two rows around the moment the later ending wins")
        << Rows{urlRow(Date, "2024-05-15", "/short", 540, 660),
                urlRow(Date, "2024-05-15", "/long", 600, 720)}
        << at(2024, 5, 15, 10, 30) << int(FromScheduleFile) << japan << "/long" << 1 << false
        << false << QDate(2024, 5, 15) << "-";
    QTest::newRow("holiday from the schedule file")
        << withHolidayRows() << at(2024, 5, 16, 12, 0) << int(FromScheduleFile) << japan << "/h"
        << 16 << true << true << QDate(2024, 5, 16) << "-";
    // The schedule file lists 2024-05-16 for JP only, so a US locale sees no holiday.
    QTest::newRow("schedule-file holiday of another territory")
        << withHolidayRows() << at(2024, 5, 16, 12, 0) << int(FromScheduleFile) << us << "/c" << 32
        << false << false << QDate() << "-";
    // 2024-05-17 is held by the Japanese table, whose quoted name initTestCase created.
    QTest::newRow("holiday from the language's table of the installed database")
        << withHolidayRows() << at(2024, 5, 17, 12, 0) << int(FromInstalledDatabase) << japan
        << "/h" << 16 << true << true << QDate(2024, 5, 17) << "-";
    QTest::newRow("language without a table falls back to the default table")
        << withHolidayRows() << at(2024, 5, 20, 12, 0) << int(FromInstalledDatabase) << italianSwiss
        << "/h" << 16 << true << true << QDate(2024, 5, 20) << "-";
    QTest::newRow("a date only the other language's table holds is no holiday")
        << withHolidayRows() << at(2024, 5, 17, 12, 0) << int(FromInstalledDatabase) << italianSwiss
        << "/c" << 32 << false << false << QDate() << "-";
    // With the database chosen, the schedule file's 2024-05-16 entry is not consulted.
    QTest::newRow("the schedule's holidays are ignored when the database is chosen")
        << withHolidayRows() << at(2024, 5, 16, 12, 0) << int(FromInstalledDatabase) << japan
        << "/c" << 32 << false << false << QDate() << "-";
    // No database was installed for the US territory, so no day is a holiday.
    QTest::newRow("no installed database for the territory")
        << withHolidayRows() << at(2024, 5, 17, 12, 0) << int(FromInstalledDatabase) << us << "/c"
        << 32 << false << false << QDate() << "-";
    // A holiday with no holiday rows falls through to the weekly rows rather than straight to the
    // default.
    QTest::newRow("holiday without holiday rows goes on to the weekly rows")
        << Rows{allDayRow(DayOfWeek, Thursday, "/thu"), urlRow(Default, {}, "/c", 0, 1440)}
        << at(2024, 5, 16, 12, 0) << int(FromScheduleFile) << japan << "/thu" << 8 << true << true
        << QDate(2024, 5, 16) << "-";
    // The stored date of a default row is ignored; as an all-day row it reports the moment's date.
    QTest::newRow("all-day default row")
        << Rows{allDayRow(Default, "2020-01-01", "/all")} << at(2024, 5, 16, 12, 0)
        << int(FromScheduleFile) << japan << "/all" << 32 << true << true << QDate(2024, 5, 16)
        << "-";
    // minutesOfDay(23:59:59.998) is 1439 + 59/60, still below the end of 1440, while 23:59:59.999
    // maps to 1440 and falls outside; the date category then claims the day as blank.
    QTest::newRow("end time 1440 still covers 23:59:59.998")
        << Rows{urlRow(Date, "2024-05-15", "/late", 1380, 1440)} << at(2024, 5, 15, 23, 59, 59, 998)
        << int(FromScheduleFile) << japan << "/late" << 1 << false << false << QDate(2024, 5, 15)
        << "-";
    QTest::newRow("end time 1440 no longer covers 23:59:59.999")
        << Rows{urlRow(Date, "2024-05-15", "/late", 1380, 1440)} << at(2024, 5, 15, 23, 59, 59, 999)
        << int(FromScheduleFile) << japan << "" << 1 << true << false << QDate(2024, 5, 15) << "-";
    // A date row of trigger type alone claims the day: the URL entry is blank with dateType 1, and
    // the date trigger D still fires at 10:00.
    QTest::newRow("a day of date triggers only: blank entry and its trigger")
        << Rows{triggerRow(Date, "2024-05-15", "D", 600), urlRow(Default, {}, "/c", 0, 1440)}
        << at(2024, 5, 15, 10, 0) << int(FromScheduleFile) << japan << "" << 1 << true << false
        << QDate(2024, 5, 15) << "D";
    // Triggers of the default category fire when the default category decides the day.
    QTest::newRow("default trigger with a default entry")
        << Rows{urlRow(Default, {}, "/c", 0, 1440), triggerRow(Default, {}, "P", 600)}
        << at(2024, 5, 16, 10, 0) << int(FromScheduleFile) << japan << "/c" << 32 << false << false
        << QDate() << "P";
    // The date row claims 2024-05-22, so the weekly trigger on that Wednesday is not reported.
    QTest::newRow("trigger of another category does not fire")
        << Rows{urlRow(Date, "2024-05-22", "/d", 0, 1440),
                triggerRow(DayOfWeek, Wednesday, "T", 600)}
        << at(2024, 5, 22, 10, 0) << int(FromScheduleFile) << japan << "/d" << 1 << false << false
        << QDate(2024, 5, 22) << "-";
    // With no rows the URL entry is still present with dateType 0, and the trigger entry is
    // present but an invalid default TimeInfo, written as an empty name.
    QTest::newRow("nothing found anywhere")
        << Rows{} << at(2024, 5, 16, 10, 0) << int(FromScheduleFile) << japan << "" << 0 << false
        << false << QDate() << "";
    QTest::newRow("a trigger of an unknown category never fires")
        << Rows{triggerRow(0, {}, "Z", 600)} << at(2024, 5, 16, 10, 0) << int(FromScheduleFile)
        << japan << "" << 0 << false << false << QDate() << "";
    // Categories 0 and 128 are none of the four known values, so their rows and triggers are
    // skipped entirely.
    QTest::newRow("rows of an unknown category claim no day")
        << Rows{allDayRow(0, {}, "/z"), allDayRow(128, {}, "/u"), triggerRow(128, {}, "U", 600)}
        << at(2024, 5, 16, 10, 0) << int(FromScheduleFile) << japan << "" << 0 << false << false
        << QDate() << "";
}

void TestKcDataInfo::resolves()
{
    QFETCH(Rows, rows);
    QFETCH(QDateTime, moment);
    QFETCH(int, holidaySource);
    QFETCH(QLocale, locale);

    // Every case gets the same schedule-file holiday, 2024-05-16 in JP, so only the locale and the
    // holiday source decide whether it counts.
    QVERIFY(writeSchedule(schedulePath(), rows, {{"2024-05-16", "JP"}}));
    KcDataInfo::ErrorInfo error;
    const QMap<int, KcDataInfo::TimeInfo> entries = KcDataInfo::timeInfos(
        moment, schedulePath(), locale, holidaySource == FromScheduleFile, &error);
    QVERIFY2(!error.hasError, qPrintable(error.message));

    // Every case expects a URL entry, even when nothing matched.
    QVERIFY(entries.contains(KcDefs::TIT_Url));
    const KcDataInfo::TimeInfo url = entries.value(KcDefs::TIT_Url);
    QTEST(url.url, "url");
    QTEST(url.dateType, "dateType");
    QTEST(url.isBlank, "isBlank");
    QTEST(url.isDefault, "isDefault");
    QTEST(url.date, "date");
    // Default entries carry no start or end time.
    if (url.isDefault) {
        QVERIFY(!url.startTime.isValid());
        QVERIFY(!url.endTime.isValid());
    }

    QFETCH(QString, trigger);
    // The trigger key is expected exactly when the row names one; an empty name stands for a
    // present but invalid entry.
    QCOMPARE(entries.contains(KcDefs::TIT_Trigger), trigger != "-");
    if (trigger == "-")
        return;
    const KcDataInfo::TimeInfo found = entries.value(KcDefs::TIT_Trigger);
    QCOMPARE(found.name, trigger);
    QCOMPARE(found.isValid(), !trigger.isEmpty());
}

void TestKcDataInfo::readsFileChangedBetweenLookups_data()
{
    QTest::addColumn<bool>("replaceByRename");

    QTest::newRow("edited in place") << false;
    QTest::newRow("replaced by a file renamed over it") << true;
}

void TestKcDataInfo::readsFileChangedBetweenLookups()
{
    QFETCH(bool, replaceByRename);

    const QDateTime noon(QDate(2024, 5, 15), QTime(12, 0));
    QVERIFY(writeSchedule(schedulePath(), {urlRow(Default, {}, "/old", 0, 1440)}));
    // The first lookup reads the file; the second must see the change instead of rows read
    // earlier.
    QCOMPARE(KcDataInfo::timeInfos(noon, schedulePath(), QLocale(), true).value(1).url, "/old");

    if (replaceByRename) {
        const QString next = m_dir.filePath("next.tvscd");
        QVERIFY(writeSchedule(next, {urlRow(Default, {}, "/new", 0, 1440)}));
        // A rename puts a new file under the same name, so anything still holding the old file
        // would keep reading /old.
        QVERIFY(::rename(QFile::encodeName(next), QFile::encodeName(schedulePath())) == 0);
    } else {
        // Changes the rows inside the same file.
        QVERIFY(execute(schedulePath(), {"UPDATE schedule_tbl SET url = '/new'"}));
    }
    QCOMPARE(KcDataInfo::timeInfos(noon, schedulePath(), QLocale(), true).value(1).url, "/new");
}

void TestKcDataInfo::columnMissingFailsOnlyTheLookupsThatNeedIt_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("dateType");
    QTest::addColumn<bool>("isBlank");

    // The full column list and three lists each lacking one column; each row's values are placed
    // by column name below.
    const QString all = "id, date, date_type, name, url, start_time, end_time, type, extra";
    const QString withoutId = "date, date_type, name, url, start_time, end_time, type, extra";
    const QString withoutEnd = "id, date, date_type, name, url, start_time, type, extra";
    const QString withoutType = "id, date, date_type, name, url, start_time, end_time, extra";

    const QDateTime wednesdayNoon(QDate(2024, 5, 15), QTime(12, 0));
    const QDateTime wednesdayHalfPastTen(QDate(2024, 5, 15), QTime(10, 30));
    const QDateTime thursdayNoon(QDate(2024, 5, 16), QTime(12, 0));
    // The date row covers only 10:00 to 11:00, so at noon the date category claims the day as
    // blank.
    QTest::newRow("all columns: the date category claims its evening")
        << all << wednesdayNoon << "" << 1 << true;
    // Without the id column the time window still finds /a, but at noon the date day goes
    // unclaimed and the default /c wins.
    QTest::newRow("no id: rows still found")
        << withoutId << wednesdayHalfPastTen << "/a" << 1 << false;
    QTest::newRow("no id: no day claimed") << withoutId << wednesdayNoon << "/c" << 32 << false;
    // Without end_time no time window matches, yet the all-day row of 2024-05-16 (start and end
    // -1) is still found.
    QTest::newRow("no end time: no time window, all-day rows still found")
        << withoutEnd << thursdayNoon << "/all" << 1 << true;
    QTest::newRow("no end time: the day still claimed")
        << withoutEnd << wednesdayHalfPastTen << "" << 1 << true;
    // Without type no row is reported as found, but the date category still claims the day.
    QTest::newRow("no type: nothing found, the day still claimed")
        << withoutType << wednesdayHalfPastTen << "" << 1 << true;
}

void TestKcDataInfo::columnMissingFailsOnlyTheLookupsThatNeedIt()
{
    QFETCH(QString, columns);
    QFETCH(QDateTime, moment);

    // Each row as (date, date_type, url, start_time, end_time), of type URL.
    const QStringList rows = {"'2024-05-15', 1, '/a', 600, 660", "'2024-05-16', 1, '/all', -1, -1",
                              "NULL, 32, '/c', 0, 1440"};
    // The table gets only the listed columns, so the lookup meets exactly the schema under test.
    QStringList statements = {QString("CREATE TABLE schedule_tbl (%1)").arg(columns)};
    for (const QString& row : rows) {
        // Splits on the same ", " separator used to build the rows; no value contains it.
        const QStringList values = row.split(", ");
        // Name and url both take the third value, and every row gets type 1.
        const QHash<QString, QString> byColumn = {
            {"id", "NULL"},          {"date", values[0]}, {"date_type", values[1]},
            {"name", values[2]},     {"url", values[2]},  {"start_time", values[3]},
            {"end_time", values[4]}, {"type", "1"},       {"extra", "''"}};
        QStringList inserted;
        for (const QString& column : columns.split(", "))
            inserted << (column == "id" ? QString::number(statements.size()) : byColumn[column]);
        statements << QString("INSERT INTO schedule_tbl (%1) VALUES (%2)")
                          .arg(columns, inserted.join(", "));
    }
    QVERIFY(execute(schedulePath(), statements));

    const KcDataInfo::TimeInfo url =
        KcDataInfo::timeInfos(moment, schedulePath(), QLocale(), true).value(KcDefs::TIT_Url);
    QTEST(url.url, "url");
    QTEST(url.dateType, "dateType");
    QTEST(url.isBlank, "isBlank");
}

void TestKcDataInfo::reportsErrors_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    // The file at schedulePath is valid in every case, so each error comes only from the moment or
    // the path.
    const QDateTime noon(QDate(2024, 5, 15), QTime(12, 0));
    const QString missing = m_dir.filePath("missing.tvscd");
    QTest::newRow("invalid date and time")
        << QDateTime() << schedulePath() << "The specified date and time is invalid.";
    QTest::newRow("empty path") << noon << QString() << "The specified data path is empty.";
    QTest::newRow("missing file")
        << noon << missing << QString("The specified data path does not exist. (%1)").arg(missing);
    // Compared by prefix, so the detail after "Unable to open the file. " may vary.
    QTest::newRow("a folder cannot be opened")
        << noon << m_dir.path() << "Unable to open the file. ";
}

void TestKcDataInfo::reportsErrors()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, path);
    QFETCH(QString, message);

    QVERIFY(writeSchedule(schedulePath(), workedExample()));
    KcDataInfo::ErrorInfo error;
    const auto entries = KcDataInfo::timeInfos(moment, path, QLocale(), true, &error);
    // An error yields an empty map and sets hasError.
    QVERIFY(entries.isEmpty());
    QVERIFY(error.hasError);
    QVERIFY2(error.message.startsWith(message), qPrintable(error.message));
}

void TestKcDataInfo::fileThatIsAFifoReadsAsMissing_data()
{
    QTest::addColumn<bool>("scheduleIsFifo");
    QTest::addColumn<QString>("url");

    QTest::newRow("schedule file") << true << QString();
    QTest::newRow("holiday database") << false << "/c";
}

// Opening a FIFO to read waits for a writer: the lookup must neither wait nor read it. A
// schedule that is a FIFO is an error naming it, a holiday database that is one finds no
// holiday.
void TestKcDataInfo::fileThatIsAFifoReadsAsMissing()
{
    QFETCH(bool, scheduleIsFifo);
    QFETCH(QString, url);

    const QLocale germany(QLocale::German, QLocale::Germany);
    // In the second case the German locale's holiday database path becomes the FIFO; no German
    // database was installed.
    const QString fifo =
        scheduleIsFifo ? schedulePath() : KcDataInfo::holidaysDatabasePath(germany);
    // When the schedule itself is the FIFO nothing is written there, since the FIFO takes its
    // place.
    if (!scheduleIsFifo)
        QVERIFY(writeSchedule(schedulePath(), workedExample()));
    QVERIFY(FifoReader::make(fifo));
    // Removes the FIFO even when a later check fails, so it cannot linger for other tests.
    const auto removeFifo = qScopeGuard([&] { QFile::remove(fifo); });

    // Thursday noon: no date row decides it, so the holidays are looked up.
    const QDateTime thursdayNoon(QDate(2024, 5, 16), QTime(12, 0));
    KcDataInfo::ErrorInfo error;
    QMap<int, KcDataInfo::TimeInfo> entries;
    // Fails if timeInfos does not return without a writer on the FIFO; false selects the installed
    // database so the holiday lookup reaches it.
    QVERIFY2(FifoReader::finishesWithoutWaiting(fifo,
                                                [&] {
                                                    entries = KcDataInfo::timeInfos(
                                                        thursdayNoon, schedulePath(), germany,
                                                        false, &error);
                                                }),
             "the lookup waited on the FIFO");
    // A FIFO schedule yields no URL entry at all; a FIFO database only yields no holiday, so the
    // default /c wins.
    QCOMPARE(entries.value(KcDefs::TIT_Url).url, url);
    if (scheduleIsFifo) {
        QCOMPARE(error.message,
                 QStringLiteral("Unable to open the file. %1 is not a regular file.").arg(fifo));
    } else {
        QVERIFY2(!error.hasError, qPrintable(error.message));
    }
}

void TestKcDataInfo::minutesOfDay_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("minutes");

    // Milliseconds are dropped, so 10:00:00.999 is exactly 600.
    QTest::newRow("milliseconds do not count") << QTime(10, 0, 0, 999) << 600.0;
    // Seconds add a fraction: 630 + 15/60 = 630.25, the 500 ms being dropped.
    QTest::newRow("seconds are a fraction") << QTime(10, 30, 15, 500) << 630.25;
    // Only the very last millisecond maps to 1440, so an end time of 1440 excludes it.
    QTest::newRow("the last instant is the end of the day") << QTime(23, 59, 59, 999) << 1440.0;
    // 23:59:59.998 gives 1439 + 59/60, about 1439.983.
    QTest::newRow("the one before is not") << QTime(23, 59, 59, 998) << 1439 + 59 / 60.0;
}

void TestKcDataInfo::minutesOfDay()
{
    QFETCH(QTime, time);
    QTEST(KcDataInfo::minutesOfDay(time), "minutes");
}

void TestKcDataInfo::pathsThatShareLatin1FormKeepTheirOwnConnections()
{
    // Both names read "?.tvscd" once squeezed through Latin-1.
    const QString sun = m_dir.filePath(QString::fromUtf8("日.tvscd"));
    const QString moon = m_dir.filePath(QString::fromUtf8("月.tvscd"));
    QVERIFY(writeSchedule(sun, {urlRow(Default, {}, "/sun", 0, 1440)}));
    QVERIFY(writeSchedule(moon, {urlRow(Default, {}, "/moon", 0, 1440)}));

    const QDateTime noon(QDate(2024, 5, 15), QTime(12, 0));
    // The second round reads each path again right after the other, so results mixed between the
    // two files would show here.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(KcDataInfo::timeInfos(noon, sun, QLocale(), true).value(1).url, "/sun");
        QCOMPARE(KcDataInfo::timeInfos(noon, moon, QLocale(), true).value(1).url, "/moon");
    }
}

void TestKcDataInfo::neverCreatesOrWritesFiles()
{
    const QLocale france(QLocale::French, QLocale::France);
    const QString holidays = KcDataInfo::holidaysDatabasePath(france);
    // Database paths follow holidays/holidays_<territory code>.db under the application data path.
    QCOMPARE(holidays, m_appData.filePath("holidays/holidays_FR.db"));
    QVERIFY(writeSchedule(schedulePath(), workedExample()));
    // The schedule is made read-only, so a lookup that tried to write it would fail.
    QFile::setPermissions(schedulePath(), QFile::ReadOwner | QFile::ReadUser);
    const QByteArray before = [this] {
        QFile file(schedulePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const QDateTime thursday(QDate(2024, 5, 16), QTime(12, 0));
    KcDataInfo::ErrorInfo error;
    // Thursday with the database as holiday source makes the lookup reach for the absent French
    // database.
    const auto entries = KcDataInfo::timeInfos(thursday, schedulePath(), france, false, &error);
    QVERIFY(!error.hasError);
    QCOMPARE(entries.value(1).url, "/c");
    // Looking up the absent database must not create it.
    QVERIFY(!QFile::exists(holidays));

    QFile file(schedulePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // No SQLite rollback journal may appear beside the schedule.
    QVERIFY(!QFile::exists(schedulePath() + "-journal"));
}

void TestKcDataInfo::readsTriggerPrograms()
{
    // Three items: an object of type 127, the number 7, and an object of type 1 with arguments;
    // the checks expect the number skipped and two programs read.
    const QString extra = R"({"executableInfo": [{"type": 127, "path": "/bin/one"}, 7,
        {"type": 1, "path": "/bin/two", "arguments": "-x"}]})";
    // P fires at 600.5 minutes, 10:00:30; Broken at 601 carries text that is not JSON.
    QVERIFY(writeSchedule(schedulePath(), {urlRow(Default, {}, "/c", 0, 1440),
                                           triggerRow(Default, {}, "P", 600.5, extra),
                                           triggerRow(Default, {}, "Broken", 601, "{not json")}));

    const QDateTime halfPast(QDate(2024, 5, 16), QTime(10, 0, 30));
    const KcDataInfo::TimeInfo trigger =
        KcDataInfo::timeInfos(halfPast, schedulePath(), QLocale(), true).value(2);
    // Key 2 holds the trigger entry, and the fractional minute comes back as 30 seconds.
    QCOMPARE(trigger.type, int(KcDefs::TIT_Trigger));
    QCOMPARE(trigger.startTime, QTime(10, 0, 30));
    QCOMPARE(trigger.executableInfo.size(), 2);
    QCOMPARE(trigger.executableInfo.at(0).path(), "/bin/one");
    // Type 1 reads as TRG_Shutdown.
    QCOMPARE(trigger.executableInfo.at(1).type(), KcDefs::TRG_Shutdown);
    QCOMPARE(trigger.executableInfo.at(1).arguments(), "-x");

    const QDateTime broken(QDate(2024, 5, 16), QTime(10, 1));
    const KcDataInfo::TimeInfo empty =
        KcDataInfo::timeInfos(broken, schedulePath(), QLocale(), true).value(2);
    // Unreadable extra still gives a valid trigger, only without programs.
    QCOMPARE(empty.name, "Broken");
    QVERIFY(empty.isValid());
    QVERIFY(empty.executableInfo.isEmpty());
}

void TestKcDataInfo::timeThatIsNoNumberIsNoTime_data()
{
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QTime>("expected");

    // end_time values are SQL literals: only numbers or numeric text convert to a time.
    QTest::newRow("NULL") << "NULL" << QTime();
    QTest::newRow("text") << "'eleven'" << QTime();
    QTest::newRow("empty text") << "''" << QTime();
    QTest::newRow("a number") << "660" << QTime(11, 0);
    // Numeric text is read as a number: 660.5 minutes is 11:00:30.
    QTest::newRow("a number stored from text") << "'660.5'" << QTime(11, 0, 30);
    // 1440 maps to the day's last millisecond rather than to midnight of the next day.
    QTest::newRow("the end of the day") << "1440" << QTime(23, 59, 59, 999);
}

void TestKcDataInfo::timeThatIsNoNumberIsNoTime()
{
    QFETCH(QString, endTime);
    // A default trigger at 10:00 whose end_time is then overwritten with the literal.
    QVERIFY(writeSchedule(schedulePath(), {triggerRow(Default, {}, "T", 600)}));
    QVERIFY(execute(schedulePath(), {"UPDATE schedule_tbl SET end_time = " + endTime}));

    const KcDataInfo::TimeInfo trigger =
        KcDataInfo::timeInfos(QDateTime(QDate(2024, 5, 16), QTime(10, 0)), schedulePath(),
                              QLocale(), true)
            .value(KcDefs::TIT_Trigger);
    QCOMPARE(trigger.name, "T");
    QCOMPARE(trigger.startTime, QTime(10, 0));
    QTEST(trigger.endTime, "expected");
}

void TestKcDataInfo::describesEntries_data()
{
    QTest::addColumn<KcDataInfo::TimeInfo>("entry");
    QTest::addColumn<QString>("text");

    // A default TimeInfo: zero values print as the Unknown names and the entry is not valid.
    QTest::newRow("a default entry")
        << KcDataInfo::TimeInfo()
        << "Schedule Type: DIT_Unknown, Type: TIT_Unknown, Time:  - , isDefault: false, name: , "
           "url: , isValid: false, isBlank: false, executableInfo: []";

    KcExecutableInfo off;
    off.setType(KcDefs::TRG_Shutdown);
    off.setName("Off");
    off.setPath("/usr/bin/systemctl");
    off.setArguments("poweroff");
    KcDataInfo::TimeInfo trigger;
    trigger.dateType = KcDefs::DIT_Holiday;
    trigger.type = KcDefs::TIT_Trigger;
    trigger.name = "N";
    trigger.startTime = QTime(10, 0);
    trigger.executableInfo = {off};
    QTest::newRow("enumerations by name")
        << trigger
        << "Schedule Type: DIT_Holiday, Type: TIT_Trigger, Time: 10:00:00 - , isDefault: false, "
           "name: N, url: , isValid: true, isBlank: false, executableInfo: [(Trigger Type: "
           "TRG_Shutdown, name: Off, inner function: false, path: /usr/bin/systemctl, "
           "description , arguments: poweroff, working directory: , multiple: false)]";

    KcExecutableInfo unknown;
    // 5 names no trigger type and prints as TRG_Undefined; 99 and 7 print as DIT_Unknown and
    // TIT_Unknown while the entry still counts as valid.
    unknown.setType(KcDefs::TriggerTypes(5));
    KcDataInfo::TimeInfo strange;
    strange.dateType = 99;
    strange.type = 7;
    strange.executableInfo = {unknown};
    QTest::newRow("values no enumerator names")
        << strange
        << "Schedule Type: DIT_Unknown, Type: TIT_Unknown, Time:  - , isDefault: false, name: , "
           "url: , isValid: true, isBlank: false, executableInfo: [(Trigger Type: TRG_Undefined, "
           "name: , inner function: false, path: , description , arguments: , working "
           "directory: , multiple: false)]";
}

void TestKcDataInfo::describesEntries()
{
    QFETCH(KcDataInfo::TimeInfo, entry);
    // The argument is the separator placed between fields.
    QTEST(entry.toString(", "), "text");
}

QTEST_GUILESS_MAIN(TestKcDataInfo)
#include "tst_kcdatainfo.moc"
