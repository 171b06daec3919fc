/*
 * Tests the log writer. LoggerAsync is set up with initialize, started, fed lines, then quit, and
 * the test waits on its finished signal before reading the daily file in ProcMon_Logs below the
 * given folder. Logger is used directly for makeLogDir and the pruning of old daily files.
 */
#include "Logger.h"
#include "FileBytes.h"
#include "LoggerAsync.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString GoldenPath = QStringLiteral(TVW_TEST_DATA_DIR "/procmon/ProcMonLog.txt");

// Opening for writing creates an empty file; the file closes when it goes out of scope.
void touch(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// For example 2026-01-02 gives "ProcMonLog_2026-01-02.txt".
QString dailyName(const QDate& date)
{
    return QStringLiteral("ProcMonLog_%1.txt").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void linesMatchGoldenAndQuitWritesThemAll();
    void pausedWriterStillWritesAtQuit();
    void removeOldLogFiles_data();
    void removeOldLogFiles();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLogger::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLogger::linesMatchGoldenAndQuitWritesThemAll()
{
    LoggerAsync logger(m_dir->path());
    QVERIFY(logger.initialize());
    QCOMPARE(logger.logDirPath(), m_dir->filePath(QStringLiteral("ProcMon_Logs")));
    // The spy exists before start, so a finished emitted quickly is still counted.
    QSignalSpy finished(&logger, &LoggerAsync::finished);
    logger.start();
    // Handed in right before quitting: they must not be lost with the writer.
    logger.addMessage(QStringLiteral("2026-01-02 03:04 [Information] Initializing..."));
    logger.addMessage(
        QStringLiteral("2026-01-02 03:04 [Notice] Tessaview (WID000000011) is working."));
    logger.addMessage(QStringLiteral("2026-01-02 03:04 [Warning] Quit the TvwKeeper...\n"));
    logger.quit();
    QVERIFY(finished.wait(5000));

    const QString file = QDir(logger.logDirPath()).filePath(dailyName(QDate::currentDate()));
    QCOMPARE(fileBytes(file), fileBytes(GoldenPath));
}

void TestLogger::pausedWriterStillWritesAtQuit()
{
    LoggerAsync logger(m_dir->path());
    QVERIFY(logger.initialize());
    QSignalSpy finished(&logger, &LoggerAsync::finished);
    logger.start();
    // Stopping before the line is added checks that quit still flushes the queue; the single line
    // comes out ended by "\r\n".
    logger.stop();
    logger.addMessage(QStringLiteral("last line"));
    logger.quit();
    QVERIFY(finished.wait(5000));
    QCOMPARE(fileBytes(QDir(m_dir->filePath(QStringLiteral("ProcMon_Logs")))
                           .filePath(dailyName(QDate::currentDate()))),
             QByteArray("last line\r\n"));
}

// The rows trace the expected rule: with 13 files nothing goes however old; with 14 files,
// counting one without a date, those dated 14 or more days back go, while 14 files aged 0 to 13
// days all stay.
void TestLogger::removeOldLogFiles_data()
{
    QTest::addColumn<QList<int>>("ageInDays");
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<QList<int>>("removedAges");
    QList<int> lastFourteen;
    for (int age = 0; age < 14; ++age)
        lastFourteen.append(age);
    QTest::newRow("14 files of the last 14 days stay") << lastFourteen << false << QList<int>{};
    QTest::newRow("a 15th file dated 14 days back goes")
        << (QList<int>(lastFourteen) << 14) << false << QList<int>{14};
    QTest::newRow("13 files stay however old")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 365, 366, 367} << false << QList<int>{};
    QTest::newRow("a file without date counts but stays")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 400} << true << QList<int>{400};
}

void TestLogger::removeOldLogFiles()
{
    QFETCH(QList<int>, ageInDays);
    QFETCH(bool, withNotes);
    QFETCH(QList<int>, removedAges);

    // The plain Logger runs in this thread, so removeOldLogFiles has finished when it returns.
    Logger logger(m_dir->path());
    QVERIFY(logger.makeLogDir());
    const QDir folder(logger.logDirPath());
    const QDate today = QDate::currentDate();
    for (const int age : std::as_const(ageInDays))
        touch(folder, dailyName(today.addDays(-age)));
    if (withNotes)
        touch(folder, QStringLiteral("ProcMonLog_notes.txt"));

    logger.removeOldLogFiles();

    for (const int age : std::as_const(ageInDays))
        QCOMPARE(folder.exists(dailyName(today.addDays(-age))), !removedAges.contains(age));
    // The undated file is counted toward the total but is never removed.
    if (withNotes)
        QVERIFY(folder.exists(QStringLiteral("ProcMonLog_notes.txt")));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
