/*
 * Tests KcScheduler, which works on its own worker thread, so results are awaited with QTRY_
 * macros and signal spies. A StepClock feeds fixed moments and keeps repeating the last one once
 * it is exhausted. The tests check that time-info changes are reported once each, that triggers
 * fire once per due minute (including late ticks and summer-time switches), the holiday source and
 * path switching, the off mode, a lasting failure being logged once, restarts, and destruction.
 * init builds a fresh scheduler with a recording launcher and schedule use switched on. cleanup
 * stops it and waits for workerThreadFinished before destroying it.
 */
#include "KcScheduler.h"
#include "LogReader.h"
#include "RecordingLauncher.h"
#include "ScheduleFixture.h"
#include "StepClock.h"
#include "TvwCom.h"
#include "TvwLog.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Plon;
using namespace ScheduleFixture;

namespace {

// Uses the machine's local time zone.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Builds the UTC instant of a Berlin wall-clock time with the given offset, so that either
// occurrence of a repeated hour can be chosen. For example, 2024-10-27 02:30 with offset 2 is
// 00:30 UTC, and with offset 1 it is 01:30 UTC. Both show 02:30 in Berlin.
QDateTime berlin(int y, int mo, int d, int h, int mi, int s, int utcOffsetHours)
{
    const QDateTime utc =
        QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).addSecs(-3600 * utcOffsetHours);
    return utc.toTimeZone(QTimeZone("Europe/Berlin"));
}

// Reads the url of the TimeInfo carried by each emission, in order of emission.
QStringList urlsOf(const QSignalSpy& spy)
{
    QStringList urls;
    for (const QList<QVariant>& arguments : spy)
        urls << arguments.at(0).value<KcDataInfo::TimeInfo>().url;
    return urls;
}

} // namespace

class TestKcScheduler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reportsEachChangeOnce();
    void firesTriggerOnce_data();
    void firesTriggerOnce();
    void followsPathAndHolidaySource();
    void restsWhileScheduleIsOff();
    void logsLastingFailureOnce();
    void restartsAfterStop();
    void destructionWaitsForTheWorker();

private:
    [[nodiscard]] QString tool(const QString& name) const { return m_dir.filePath(name); }
    void startWith(const QList<QDateTime>& moments, const QString& path);
    [[nodiscard]] int launchesOf(const QString& program) const;

    QTemporaryDir m_appData;
    QTemporaryDir m_dir;
    // Kept in a unique_ptr so that cleanup can stop it first and destroy it afterwards, and so
    // that a test can destroy it early.
    std::unique_ptr<KcScheduler> m_scheduler;
    std::shared_ptr<StepClock> m_clock;
    std::shared_ptr<RecordingLauncher> m_launcher;
};

void TestKcScheduler::initTestCase()
{
    QVERIFY(m_appData.isValid() && m_dir.isValid());
    Tvwa::TvwCom::setAppDataPath(m_appData.path());
    // The writer belongs to the thread that first asks for it; triggers log from their own.
    Tvwa::TvwLog::instance();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    for (const QString name : {"target.sh", "sentinel.sh"}) {
        QFile file(tool(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    // Row times are minutes from midnight: 540 to 1020 is 09:00 to 17:00, 600 is 10:00, 150 is
    // 02:30, 180 is 03:00 and 1380 is 23:00. The file also lists 2024-05-16 as a holiday.
    const QString target = programsJson({tool("target.sh")});
    QVERIFY(writeSchedule(
        m_dir.filePath("day.tvscd"),
        {urlRow(Date, "2024-05-15", "/a", 540, 1020), urlRow(Default, {}, "/c", 0, 1440),
         allDayRow(Holiday, {}, "/h"), triggerRow(Default, {}, "ten", 600, target),
         triggerRow(Default, {}, "half past two", 150, target),
         triggerRow(Default, {}, "three", 180, target),
         triggerRow(Default, {}, "sentinel", 1380, programsJson({tool("sentinel.sh")}))},
        {{"2024-05-16", "JP"}}));
    QVERIFY(writeSchedule(m_dir.filePath("other.tvscd"), {urlRow(Default, {}, "/other", 0, 1440)}));
}

void TestKcScheduler::init()
{
    m_launcher = std::make_shared<RecordingLauncher>();
    m_scheduler = std::make_unique<KcScheduler>();
    m_scheduler->setLauncher(m_launcher);
    m_scheduler->setUsingSchedule(true);
}

void TestKcScheduler::cleanup()
{
    // Returns early when a test has already reset the scheduler, or has called cleanup itself.
    if (!m_scheduler)
        return;
    // The spy exists before stop() so the thread's end is not missed. wait() then blocks up to its
    // default timeout.
    QSignalSpy finished(m_scheduler.get(), &KcScheduler::workerThreadFinished);
    m_scheduler->stop();
    QVERIFY(finished.wait());
    m_scheduler.reset();
}

void TestKcScheduler::startWith(const QList<QDateTime>& moments, const QString& path)
{
    // The clock and the path are set before start() so that the first evaluation already uses
    // them.
    m_clock = std::make_shared<StepClock>(moments);
    m_scheduler->setClock(m_clock);
    m_scheduler->setSchedulePath(path);
    m_scheduler->start();
}

int TestKcScheduler::launchesOf(const QString& program) const
{
    int count = 0;
    for (const auto& launch : m_launcher->launches())
        count += launch.program == program ? 1 : 0;
    return count;
}

void TestKcScheduler::reportsEachChangeOnce()
{
    QSignalSpy changed(m_scheduler.get(), &KcScheduler::currentTimeInfoChanged);
    // Expected trace: 08:59:58 on 5/15 is blank, because the date row binds the whole day. 09:00
    // gives "/a" and 17:00 blank again. 5/16 is the file's holiday, "/h", and 5/17 falls back to
    // "/c". That makes five changes.
    startWith({at(2024, 5, 15, 8, 59, 58), at(2024, 5, 15, 8, 59, 59), at(2024, 5, 15, 9, 0),
               at(2024, 5, 15, 9, 0, 1), at(2024, 5, 15, 16, 59, 59), at(2024, 5, 15, 17, 0),
               at(2024, 5, 15, 23, 59, 59), at(2024, 5, 16, 0, 0), at(2024, 5, 16, 0, 0, 1),
               at(2024, 5, 17, 0, 0)},
              m_dir.filePath("day.tvscd"));
    QTRY_VERIFY(m_clock->isExhausted());
    // The last moment is evaluated again and again by now; it is no change.
    QTRY_COMPARE(changed.count(), 5);

    QCOMPARE(urlsOf(changed), QStringList({"", "/a", "", "/h", "/c"}));
    const auto blank = changed.at(0).at(0).value<KcDataInfo::TimeInfo>();
    QVERIFY(blank.isBlank);
    QCOMPARE(blank.dateType, int(KcDefs::DIT_Date));
    // Crossing midnight inside the default rows changes nothing: the entry binds no date.
    QCOMPARE(changed.at(4).at(0).value<KcDataInfo::TimeInfo>().dateType, int(KcDefs::DIT_Default));
}

void TestKcScheduler::firesTriggerOnce_data()
{
    QTest::addColumn<QList<QDateTime>>("moments");
    QTest::addColumn<int>("launches");

    // Trigger "ten" at 10:00 is expected to fire when a tick lands anywhere in 10:00:00 to
    // 10:00:59.999, and at most once.
    QTest::newRow("on time, then the following seconds")
        << QList<QDateTime>{at(2024, 5, 17, 9, 59, 59), at(2024, 5, 17, 10, 0),
                            at(2024, 5, 17, 10, 0, 1), at(2024, 5, 17, 10, 0, 2)}
        << 1;
    QTest::newRow("the tick of second 0 late by 59 s")
        << QList<QDateTime>{at(2024, 5, 17, 9, 59, 59), at(2024, 5, 17, 10, 0, 59),
                            at(2024, 5, 17, 10, 1)}
        << 1;
    QTest::newRow("two ticks within second 0")
        << QList<QDateTime>{at(2024, 5, 17, 9, 59, 59, 900), at(2024, 5, 17, 10, 0, 0, 50),
                            at(2024, 5, 17, 10, 0, 0, 950), at(2024, 5, 17, 10, 0, 1, 10)}
        << 1;
    QTest::newRow("first evaluation in second 0")
        << QList<QDateTime>{at(2024, 5, 17, 10, 0, 0, 400), at(2024, 5, 17, 10, 0, 1)} << 1;
    QTest::newRow("the tick of second 0 late by 60 s is too late")
        << QList<QDateTime>{at(2024, 5, 17, 9, 59, 59), at(2024, 5, 17, 10, 1)} << 0;
    QTest::newRow("the tick of second 0 late by 61 s is too late")
        << QList<QDateTime>{at(2024, 5, 17, 9, 59, 59), at(2024, 5, 17, 10, 1, 1)} << 0;
    // 02:30 summer time and then 02:30 winter time: "half past two" is expected once.
    QTest::newRow("the hour repeated at the end of summer time fires once")
        << QList<QDateTime>{berlin(2024, 10, 27, 2, 29, 59, 2), berlin(2024, 10, 27, 2, 30, 0, 2),
                            berlin(2024, 10, 27, 2, 30, 1, 2), berlin(2024, 10, 27, 2, 30, 0, 1),
                            berlin(2024, 10, 27, 2, 30, 1, 1)}
        << 1;
    // The clock jumps from 01:59:59 winter time to 03:00 summer time, and one launch is expected.
    QTest::newRow("the first minute of summer time")
        << QList<QDateTime>{berlin(2024, 3, 31, 1, 59, 59, 1), berlin(2024, 3, 31, 3, 0, 0, 2),
                            berlin(2024, 3, 31, 3, 0, 1, 2)}
        << 1;
}

void TestKcScheduler::firesTriggerOnce()
{
    QFETCH(QList<QDateTime>, moments);
    // The sentinel fires last: once it has started, every earlier launch has been made.
    const QDateTime last = moments.constLast();
    // The sentinel takes the last moment's zone, so in the Berlin rows 23:00 is Berlin time on
    // that date.
    const QDateTime sentinel = QDateTime(last.date(), QTime(23, 0), last.timeZone());
    startWith(moments, m_dir.filePath("day.tvscd"));
    // Waiting for exhaustion first puts the sentinel after every listed moment.
    QTRY_VERIFY(m_clock->isExhausted());
    m_clock->append({sentinel});
    QTRY_COMPARE(launchesOf(tool("sentinel.sh")), 1);
    QTEST(launchesOf(tool("target.sh")), "launches");
}

void TestKcScheduler::followsPathAndHolidaySource()
{
    QSignalSpy changed(m_scheduler.get(), &KcScheduler::currentTimeInfoChanged);
    // 2024-05-16 is a holiday of the schedule file only; no holiday database is installed.
    startWith({at(2024, 5, 16, 12, 0)}, m_dir.filePath("day.tvscd"));
    QTRY_COMPARE(urlsOf(changed), QStringList({"/h"}));

    // With the file's holidays ignored, 5/16 falls back to the default row.
    m_scheduler->setHolidayInSchedule(false);
    QTRY_COMPARE(urlsOf(changed), QStringList({"/h", "/c"}));

    QSignalSpy pathChanged(m_scheduler.get(), &KcScheduler::schedulePathChanged);
    m_scheduler->setSchedulePath(m_dir.filePath("other.tvscd"));
    // Setting the same path again is expected to emit no second schedulePathChanged.
    m_scheduler->setSchedulePath(m_dir.filePath("other.tvscd"));
    QCOMPARE(pathChanged.count(), 1);
    QTRY_COMPARE(urlsOf(changed), QStringList({"/h", "/c", "/other"}));
}

void TestKcScheduler::restsWhileScheduleIsOff()
{
    m_scheduler->setUsingSchedule(false);
    QSignalSpy changed(m_scheduler.get(), &KcScheduler::currentTimeInfoChanged);
    startWith({at(2024, 5, 17, 9, 59, 59), at(2024, 5, 17, 10, 0), at(2024, 5, 17, 10, 0, 1)},
              m_dir.filePath("day.tvscd"));
    QTRY_VERIFY(m_clock->isExhausted());

    // Back in use at 10:00:01: what fell due while it was off is not caught up on.
    m_scheduler->setUsingSchedule(true);
    QTRY_COMPARE(urlsOf(changed), QStringList({"/c"}));
    m_clock->append({at(2024, 5, 17, 23, 0)});
    QTRY_COMPARE(launchesOf(tool("sentinel.sh")), 1);
    QCOMPARE(launchesOf(tool("target.sh")), 0);
}

void TestKcScheduler::logsLastingFailureOnce()
{
    LogReader::start(m_appData.path());
    const QString missing = m_dir.filePath("missing.tvscd");
    // Four evaluations of a missing file are expected to leave one warning.
    startWith({at(2024, 5, 16, 10, 0), at(2024, 5, 16, 10, 0, 1), at(2024, 5, 16, 10, 0, 2)},
              missing);
    QTRY_VERIFY(m_clock->isExhausted());
    m_clock->append({at(2024, 5, 16, 10, 0, 3)});
    QTRY_VERIFY(m_clock->isExhausted());
    // Stopping here has the worker finish before the log is read. The framework's own cleanup then
    // finds no scheduler.
    cleanup();

    const QStringList lines = LogReader::stopAndRead(m_appData.path());
    QCOMPARE(lines.size(), 1);
    // Only the end of the line is compared; the text before the level is not checked.
    QVERIFY(lines.at(0).endsWith(
        QString("[Warning]\tThe specified data path does not exist. (%1)").arg(missing)));
    QCOMPARE(m_launcher->attempts(), 0);
}

void TestKcScheduler::restartsAfterStop()
{
    QSignalSpy started(m_scheduler.get(), &KcScheduler::started);
    QSignalSpy stopped(m_scheduler.get(), &KcScheduler::stopped);
    QSignalSpy finished(m_scheduler.get(), &KcScheduler::workerThreadFinished);
    QSignalSpy changed(m_scheduler.get(), &KcScheduler::currentTimeInfoChanged);
    startWith({at(2024, 5, 16, 12, 0)}, m_dir.filePath("other.tvscd"));
    // A second start() while running is expected to emit no second `started`.
    m_scheduler->start();
    QTRY_COMPARE(started.count(), 1);
    QTRY_COMPARE(changed.count(), 1);

    m_scheduler->stop();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(stopped.count(), 1);
    m_scheduler->start();
    QTRY_COMPARE(started.count(), 2);

    // Started again while still stopping: it runs again once the old thread has ended.
    m_scheduler->stop();
    m_scheduler->start();
    QTRY_COMPARE(started.count(), 3);
    QCOMPARE(stopped.count(), 2);
    // Restarting at the same moment reports no new change, so the count stays at the first report.
    QCOMPARE(changed.count(), 1);
}

void TestKcScheduler::destructionWaitsForTheWorker()
{
    QSignalSpy started(m_scheduler.get(), &KcScheduler::started);
    startWith({at(2024, 5, 16, 12, 0)}, m_dir.filePath("day.tvscd"));
    QTRY_COMPARE(started.count(), 1);
    // Destroying a running scheduler is expected to end its worker before returning.
    m_scheduler.reset();

    auto idle = std::make_unique<KcScheduler>();
    QSignalSpy stopped(idle.get(), &KcScheduler::stopped);
    // A scheduler that was never started emits `stopped` before stop() returns.
    idle->stop();
    QCOMPARE(stopped.count(), 1);
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestKcScheduler)
#include "tst_kcscheduler.moc"
