/*
 * Checks TvwLog, which writes tab-separated lines (time, bracketed level, message) into one file
 * per day under Logs/<window id> in the app data folder. initTestCase points the app data path at
 * a temporary folder and sets the window id before the writer first reads it. Each test pins the
 * clock with setClock, calls start, logs, calls stop and reads the day file back; it relies on
 * stop() returning only after the queued lines are written. cleanup stops the writer and resets
 * the clock, the retention, the content-start flag and the window folder, so no test sees
 * another's state.
 */
#include "TvwCom.h"
#include "TvwLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <memory>
#include <vector>

using namespace Tvwa;

namespace {

// Names the subfolder of Logs that holds this run's day files and its crash log.
const QString WindowId = QStringLiteral("WID000000011");
// The most characters of a message one log line carries.
constexpr qsizetype MessageLimit = 2000;

// Translates only the "Warning" source text in the TvwLog context. Returning an empty string for
// anything else leaves that text untranslated.
class LevelTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArrayView(context) == "Tvwa::TvwLog" && QByteArrayView(sourceText) == "Warning")
            return QStringLiteral("警告");
        return {};
    }
    // With no file loaded, the base class would report itself empty, so this override makes it
    // report false.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestTvwLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void writesLinesInExactFormat();
    void translatesLevelNamesWhenWritten();
    void startupWarningsWaitForTheRun();
    void writesEachMessageAsOneBoundedLine_data();
    void writesEachMessageAsOneBoundedLine();
    void linesFromFourThreadsAllArriveInOrder();
    void recreatesRemovedWindowFolder();
    void removesExpiredDayFiles_data();
    void removesExpiredDayFiles();
    void retentionChangeReachesRunningWriter();
    void rotatesCrashLogPastOneMebibyte_data();
    void rotatesCrashLogPastOneMebibyte();

private:
    [[nodiscard]] QString windowFolder() const;
    [[nodiscard]] QString dayFile(const QDate& date) const;
    [[nodiscard]] QStringList linesOf(const QDate& date) const;
    void createDayFile(const QDate& date) const;
    static void setToday(const QDate& date);

    // A single folder serves the whole run, because the app data path is set only once, in
    // initTestCase.
    QTemporaryDir m_appData;
};

void TestTvwLog::initTestCase()
{
    // Every written line is echoed to the debug output; keep the test's output readable.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QVERIFY(m_appData.isValid());
    TvwCom::setAppDataPath(m_appData.path());
    // The writer reads the id once, when it is created.
    TvwCom::setWindowId(WindowId);
    QCOMPARE(TvwLog::defaultLogFolderPath(), m_appData.filePath(QStringLiteral("Logs")));
    QCOMPARE(TvwLog::crashLogPath(),
             m_appData.filePath(QStringLiteral("Logs/WID000000011/crash.log")));
    // The logger object itself stays on the main thread, even though it runs a writer.
    QCOMPARE(TvwLog::instance()->thread(), QThread::currentThread());
}

void TestTvwLog::cleanup()
{
    TvwLog::stop();
    // Clears the fixed clock that setClock installed.
    TvwLog::setClock({});
    TvwLog::setRetentionDays(30);
    TvwLog::setLogContentStart(false);
    // removeRecursively also returns true when the folder is already gone, so tests that wrote
    // nothing still pass.
    QVERIFY(QDir(windowFolder()).removeRecursively());
}

QString TestTvwLog::windowFolder() const
{
    return m_appData.filePath(QStringLiteral("Logs/") + WindowId);
}

QString TestTvwLog::dayFile(const QDate& date) const
{
    // For example, 5 March 2024 gives logs_2024-03-05.log.
    return windowFolder() + QStringLiteral("/logs_%1.log").arg(date.toString(Qt::ISODate));
}

QStringList TestTvwLog::linesOf(const QDate& date) const
{
    QFile file(dayFile(date));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the empty piece that the final newline leaves behind.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestTvwLog::createDayFile(const QDate& date) const
{
    QDir().mkpath(windowFolder());
    QFile file(dayFile(date));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "kept" is written as the first line; files that must survive a cleanup pass are checked for
    // it.
    QCOMPARE(file.write("kept\n"), 5);
}

void TestTvwLog::setToday(const QDate& date)
{
    // Noon on the given day, so every line of that test carries the time 12:00:00.
    const QDateTime now(date, QTime(12, 0));
    TvwLog::setClock([now] { return now; });
}

void TestTvwLog::writesLinesInExactFormat()
{
    const QDateTime now(QDate(2024, 3, 5), QTime(6, 7, 8));
    TvwLog::setClock([now] { return now; });

    // Not in the expected output: messages sent before start are dropped.
    TvwLog::information(QStringLiteral("before the run"));
    // The spy is made before start so that it catches the started signal.
    QSignalSpy started(TvwLog::instance(), &TvwLog::started);
    TvwLog::start();
    // Content-start lines are written only after setLogContentStart(true); this one is dropped.
    TvwLog::contentStart(QStringLiteral("content start while off"));
    TvwLog::setLogContentStart(true);
    TvwLog::contentStart(QStringLiteral("a.jpg"));
    // An empty message writes no line at all.
    TvwLog::information(QString());
    // The tab and the text "%1" reach the file unchanged, so the message is not used as a format
    // string.
    TvwLog::information(QStringLiteral("100%1 sure\tand tabbed"));
    TvwLog::notice(QStringLiteral("n"));
    TvwLog::warning(QStringLiteral("w"));
    // A numeric level of 5 is written as Critical, and an unknown level such as 99 as Unknown.
    TvwLog::append(5, QStringLiteral("c"));
    TvwLog::append(99, QStringLiteral("u"));
    QSignalSpy stopped(TvwLog::instance(), &TvwLog::stopped);
    TvwLog::stop();
    // Dropped, because the run has ended.
    TvwLog::information(QStringLiteral("after the run"));

    QCOMPARE(started.size(), 1);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(TvwLog::instance()->thread(), QThread::currentThread());
    QFile file(dayFile(now.date()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("2024-03-05T06:07:08\t[Notice]\tLogging started\n"
                            "2024-03-05T06:07:08\t[Content Start]\ta.jpg\n"
                            "2024-03-05T06:07:08\t[Information]\t100%1 sure\tand tabbed\n"
                            "2024-03-05T06:07:08\t[Notice]\tn\n"
                            "2024-03-05T06:07:08\t[Warning]\tw\n"
                            "2024-03-05T06:07:08\t[Critical]\tc\n"
                            "2024-03-05T06:07:08\t[Unknown]\tu\n"
                            "2024-03-05T06:07:08\t[Notice]\tLogging will end\n"));
}

void TestTvwLog::translatesLevelNamesWhenWritten()
{
    setToday(QDate(2024, 3, 6));
    LevelTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TvwLog::start();
    TvwLog::warning(QStringLiteral("w"));
    TvwLog::stop();
    QCoreApplication::removeTranslator(&translator);

    // The level name is translated when the line is written, so the translator must be installed
    // while the writer runs.
    QVERIFY(linesOf(QDate(2024, 3, 6)).contains(QStringLiteral("2024-03-06T12:00:00\t[警告]\tw")));
}

// What went wrong before logging could start still reaches the log once it runs.
void TestTvwLog::startupWarningsWaitForTheRun()
{
    setToday(QDate(2024, 3, 8));
    // Held until the run starts, then written right after "Logging started". The information call
    // that follows is dropped instead.
    TvwLog::startupWarning(QStringLiteral("--id \"WID12\" is not a window id"));
    TvwLog::information(QStringLiteral("dropped before the run"));
    TvwLog::start();
    TvwLog::startupWarning(QStringLiteral("while running"));
    TvwLog::stop();
    // The second run writes only its own notices, so a held warning is written once and then
    // released.
    TvwLog::start();
    TvwLog::stop();

    QCOMPARE(linesOf(QDate(2024, 3, 8)),
             QStringList({QStringLiteral("2024-03-08T12:00:00\t[Notice]\tLogging started"),
                          QStringLiteral("2024-03-08T12:00:00\t[Warning]\t--id \"WID12\" is "
                                         "not a window id"),
                          QStringLiteral("2024-03-08T12:00:00\t[Warning]\twhile running"),
                          QStringLiteral("2024-03-08T12:00:00\t[Notice]\tLogging will end"),
                          QStringLiteral("2024-03-08T12:00:00\t[Notice]\tLogging started"),
                          QStringLiteral("2024-03-08T12:00:00\t[Notice]\tLogging will end")}));
}

void TestTvwLog::writesEachMessageAsOneBoundedLine_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");

    // A newline in a message must not let text pose as a line of its own.
    const QString forged = QStringLiteral("2024-03-07T12:00:00\t[Warning]\tforged");
    QTest::newRow("a newline in a file name cannot start a forged line")
        << QStringLiteral("Type: Image; Path: /a/b\n") + forged + QStringLiteral(".jpg")
        << QStringLiteral("Type: Image; Path: /a/b\\n") + forged + QStringLiteral(".jpg");
    // Control characters become escapes: CR becomes \r, NUL becomes \x00 and ESC becomes \x1b, so
    // a terminal showing the log cannot be driven by them.
    QTest::newRow("carriage return, NUL and escape are written as escapes")
        << QStringLiteral("a\rb") + QChar(u'\0') + QStringLiteral("c\x1b[2Jd")
        << QStringLiteral("a\\rb\\x00c\\x1b[2Jd");
    QTest::newRow("DEL, next line and the line separators are written as escapes")
        << QStringLiteral("a\x7f b\u0085 c\u2028 d\u2029")
        << QStringLiteral("a\\x7f b\\x85 c\\u2028 d\\u2029");
    QTest::newRow("tab and text beyond ASCII stay as they are")
        << QStringLiteral("名前\tcafé 🎞") << QStringLiteral("名前\tcafé 🎞");

    const QString limit(MessageLimit, u'x');
    QTest::newRow("a message of the limit is whole") << limit << limit;
    // 2,000 kept characters plus 10,485,760 cut ones: the marker reports the original length,
    // 10,487,760.
    QTest::newRow("a 10 MB URL is cut at 2,000 characters and marked")
        << limit + QString(10 * 1024 * 1024, u'y')
        << limit +
               QStringLiteral("… [cut, %1 characters in all]").arg(MessageLimit + 10 * 1024 * 1024);
    // Here 1,999 characters are followed by a surrogate pair and a "z", 2,002 UTF-16 units in all.
    // A cut at 2,000 would split the pair, so the text stops at 1,999 and the marker still reports
    // 2,002.
    const QString pairAtCut = QString(MessageLimit - 1, u'x') + QStringLiteral("🎞z");
    QTest::newRow("a cut never splits a character")
        << pairAtCut
        << QString(MessageLimit - 1, u'x') +
               QStringLiteral("… [cut, %1 characters in all]").arg(pairAtCut.size());
    // 2,000 newlines become 4,000 characters once escaped, yet nothing is cut, so the limit counts
    // the message before escaping.
    QTest::newRow("escapes do not count towards the limit")
        << QString(MessageLimit, u'\n') << QStringLiteral("\\n").repeated(MessageLimit);
}

void TestTvwLog::writesEachMessageAsOneBoundedLine()
{
    QFETCH(QString, message);
    QFETCH(QString, written);
    setToday(QDate(2024, 3, 7));
    TvwLog::start();
    TvwLog::information(message);
    TvwLog::stop();

    QCOMPARE(linesOf(QDate(2024, 3, 7)),
             QStringList({QStringLiteral("2024-03-07T12:00:00\t[Notice]\tLogging started"),
                          QStringLiteral("2024-03-07T12:00:00\t[Information]\t") + written,
                          QStringLiteral("2024-03-07T12:00:00\t[Notice]\tLogging will end")}));
}

void TestTvwLog::linesFromFourThreadsAllArriveInOrder()
{
    constexpr int ThreadCount = 4;
    // Each of the 4 threads sends notices "t<thread> 0" through "t<thread> 1999".
    constexpr int LinesPerThread = 2000;
    const QDate today(2024, 3, 7);
    setToday(today);
    TvwLog::start();

    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back(QThread::create([t] {
            for (int n = 0; n < LinesPerThread; ++n)
                TvwLog::notice(QStringLiteral("t%1 %2").arg(t).arg(n));
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        QVERIFY(thread->wait());
    TvwLog::stop();

    const QStringList lines = linesOf(today);
    QVERIFY(!lines.isEmpty());
    // The closing notice comes last, so stop() ran after every thread's lines had been written.
    QVERIFY(lines.last().endsWith(QStringLiteral("\tLogging will end")));
    QHash<int, int> nextOfThread;
    for (const QString& line : lines) {
        // Everything from the third tab-separated field on, which is the message.
        const QString message = line.section(u'\t', 2);
        if (!message.startsWith(u't'))
            continue;
        // For "t3 17", the first word is "t3", and mid(1) gives 3.
        const int t = message.section(u' ', 0, 0).mid(1).toInt();
        // Each thread's numbers must arrive in order with none missing, while lines from different
        // threads may interleave freely.
        QCOMPARE(message.section(u' ', 1).toInt(), nextOfThread[t]);
        ++nextOfThread[t];
    }
    QCOMPARE(nextOfThread.size(), ThreadCount);
    for (int t = 0; t < ThreadCount; ++t)
        QCOMPARE(nextOfThread.value(t), LinesPerThread);
}

void TestTvwLog::recreatesRemovedWindowFolder()
{
    const QDate today(2024, 3, 8);
    setToday(today);
    TvwLog::start();
    // Waits until the writer has created the day file, so the removal below deletes a folder that
    // really existed.
    QTRY_VERIFY(QFile::exists(dayFile(today)));
    QVERIFY(QDir(windowFolder()).removeRecursively());
    TvwLog::information(QStringLiteral("again"));
    TvwLog::stop();

    // The "Logging started" line went with the removed folder. Only "again" and the closing notice
    // remain, in a recreated file.
    QCOMPARE(linesOf(today).size(), 2);
    QVERIFY(linesOf(today).first().endsWith(QStringLiteral("\tagain")));
}

void TestTvwLog::removesExpiredDayFiles_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("retentionDays");
    QTest::addColumn<QList<int>>("deletedAges");
    QTest::addColumn<QList<int>>("keptAges");

    // Ages are days before today, and negative ages are future dates. With 30 days, a file is
    // removed only when its age exceeds the retention.
    QTest::newRow("30 days: 31-day-old file goes, 30-day-old stays")
        << QDate(2031, 6, 15) << 30 << QList<int>{31, 400} << QList<int>{30, 1, 0, -1};
    QTest::newRow("0 days: every earlier day goes, today stays")
        << QDate(2031, 6, 16) << 0 << QList<int>{1, 400} << QList<int>{0, -1};
    // A negative retention still keeps today's file.
    QTest::newRow("negative days: today stays")
        << QDate(2031, 6, 17) << -1 << QList<int>{1, 400} << QList<int>{0};
}

void TestTvwLog::removesExpiredDayFiles()
{
    QFETCH(QDate, today);
    QFETCH(int, retentionDays);
    QFETCH(QList<int>, deletedAges);
    QFETCH(QList<int>, keptAges);

    for (const int age : std::as_const(deletedAges) + keptAges)
        createDayFile(today.addDays(-age));
    // An invalid month, an upper-case prefix and an extra suffix do not match the day-file name,
    // so the pass must leave these files alone.
    const QStringList foreignNames = {QStringLiteral("logs_2020-13-01.log"),
                                      QStringLiteral("LOGS_2020-01-01.log"),
                                      QStringLiteral("logs_2020-01-01.log.bak")};
    for (const QString& name : foreignNames) {
        QFile file(windowFolder() + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    setToday(today);
    // Set before start, so the pass that start triggers uses the new value.
    TvwLog::setRetentionDays(retentionDays);
    TvwLog::start();
    for (const int age : std::as_const(deletedAges))
        QTRY_VERIFY(!QFile::exists(dayFile(today.addDays(-age))));
    // The pass runs on the writer's thread; stop() returns only after it.
    TvwLog::stop();

    // Today's file gets new lines; what it held before must still be there.
    for (const int age : std::as_const(keptAges))
        QVERIFY2(linesOf(today.addDays(-age)).value(0) == QStringLiteral("kept"),
                 qPrintable(QString::number(age)));
    for (const QString& name : foreignNames)
        QVERIFY2(QFile::exists(windowFolder() + u'/' + name), qPrintable(name));
    const QStringList lines = linesOf(today);
    for (const int age : std::as_const(deletedAges)) {
        // Each removal is logged exactly once, as a Notice that carries the native-separator path.
        const QString notice = QStringLiteral("\t[Notice]\tExpired log file deleted (%1)")
                                   .arg(QDir::toNativeSeparators(dayFile(today.addDays(-age))));
        QVERIFY2(lines.filter(notice).size() == 1, qPrintable(notice));
    }
}

void TestTvwLog::retentionChangeReachesRunningWriter()
{
    const QDate today(2031, 7, 1);
    const QDate tenDaysAgo = today.addDays(-10);
    const QDate longAgo = today.addDays(-400);
    createDayFile(tenDaysAgo);
    createDayFile(longAgo);
    setToday(today);
    TvwLog::start();
    // The retention is back at 30 from cleanup: the 400-day-old file goes at start, while the
    // 10-day-old one stays.
    QTRY_VERIFY(!QFile::exists(dayFile(longAgo)));
    QVERIFY(QFile::exists(dayFile(tenDaysAgo)));

    // Lowering the retention while the writer runs must trigger another pass without a restart.
    TvwLog::setRetentionDays(5);
    QTRY_VERIFY(!QFile::exists(dayFile(tenDaysAgo)));
}

void TestTvwLog::rotatesCrashLogPastOneMebibyte_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("rotated");

    // Exactly 1,048,576 bytes does not trigger a rotation; only a size above that does.
    QTest::newRow("exactly 1 MiB stays") << QDate(2031, 8, 1) << qint64(1048576) << false;
    QTest::newRow("1 MiB and 1 byte replaces the older generation")
        << QDate(2031, 8, 2) << qint64(1048577) << true;
}

void TestTvwLog::rotatesCrashLogPastOneMebibyte()
{
    QFETCH(QDate, today);
    QFETCH(qint64, size);
    QFETCH(bool, rotated);

    QDir().mkpath(windowFolder());
    const QString crashLog = TvwLog::crashLogPath();
    // The older generation. A rotation replaces it with the current crash log, so its size then
    // equals the crash log's size.
    const QString olderLog = windowFolder() + QStringLiteral("/crash_b.log");
    QFile crash(crashLog);
    QVERIFY(crash.open(QIODevice::WriteOnly));
    QCOMPARE(crash.write(QByteArray(size, 'c')), size);
    crash.close();
    QFile older(olderLog);
    QVERIFY(older.open(QIODevice::WriteOnly));
    QCOMPARE(older.write("old"), 3);
    older.close();
    // Its deletion shows that the daily pass has run.
    const QDate longAgo = today.addDays(-400);
    createDayFile(longAgo);

    setToday(today);
    TvwLog::start();
    // Rotation is judged only once the day-file pass has visibly run, and stop() then makes the
    // writer finish.
    QTRY_VERIFY(!QFile::exists(dayFile(longAgo)));
    TvwLog::stop();

    QCOMPARE(QFile::exists(crashLog), !rotated);
    QCOMPARE(QFileInfo(olderLog).size(), rotated ? size : 3);
}

QTEST_GUILESS_MAIN(TestTvwLog)
#include "tst_tvwlog.moc"
