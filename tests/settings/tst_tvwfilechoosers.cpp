/*
 * Checks how TvwFileChoosers picks the folder for schedule choosers, both the default schedule
 * folder under the user's Documents and the start folder for a given path. initTestCase creates
 * Documents and an empty week.tvscd in a second temporary folder. cleanup deletes the program
 * folder under Documents after every data row, so each row starts with none of its subfolders.
 * Expected paths are built from QDir::homePath() plus "/Documents", so they must match the
 * writable Documents location.
 */
#include "TvwConfig.h"
#include "TvwFileChoosers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestTvwFileChoosers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaultScheduleFolder_data();
    void defaultScheduleFolder();
    void scheduleStartFolder_data();
    void scheduleStartFolder();

private:
    // Used both to create the test folders and to remove them, so both steps agree on the same
    // Documents path.
    QString documents() const;

    // Serves as TvwConfig's config folder in scheduleStartFolder, so the default schedule file
    // lies inside it.
    QTemporaryDir m_configDir;
    // A folder outside Documents that holds an existing schedule file, so an expected start folder
    // can differ from the default one.
    QTemporaryDir m_elsewhere;
};

void TestTvwFileChoosers::initTestCase()
{
    // The home is the test's own (tests/isolated-run), so its Documents folder may be changed.
    QVERIFY(QDir().mkpath(documents()));
    // Opening for writing creates the empty file; QFile closes it when it leaves scope.
    QFile schedule(m_elsewhere.filePath("week.tvscd"));
    QVERIFY(schedule.open(QIODevice::WriteOnly));
}

void TestTvwFileChoosers::cleanup()
{
    // Without this, a folder made by one row would still exist in the next row, and the "neither"
    // row could not pass.
    QDir(documents() + "/Tessaview").removeRecursively();
}

QString TestTvwFileChoosers::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TestTvwFileChoosers::defaultScheduleFolder_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("expected");

    // Each row gives the folders to create and the expected ending after Documents. With only the
    // program folder made, the result stops there; with nothing made, it is Documents itself.
    QTest::newRow("both folders") << "Tessaview/schedule"
                                  << "/Tessaview/schedule";
    QTest::newRow("only the product folder") << "Tessaview"
                                             << "/Tessaview";
    QTest::newRow("neither") << ""
                             << "";
}

void TestTvwFileChoosers::defaultScheduleFolder()
{
    QFETCH(QString, made);
    QFETCH(QString, expected);
    if (!made.isEmpty())
        QVERIFY(QDir(documents()).mkpath(made));
    QCOMPARE(TvwFileChoosers::defaultScheduleFolder(), QDir::homePath() + "/Documents" + expected);
}

void TestTvwFileChoosers::scheduleStartFolder_data()
{
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<QString>("expected");

    const QString schedules = QDir::homePath() + "/Documents/Tessaview/schedule";
    const QString defaultFile = m_configDir.path() + "/schedule.tvscd";
    QTest::newRow("empty") << "" << schedules;
    // The upper-cased path of the default schedule file must still be recognised as that file and
    // give the schedules folder.
    QTest::newRow("default file in other letter case") << defaultFile.toUpper() << schedules;
    QTest::newRow("missing file") << m_elsewhere.filePath("gone.tvscd") << schedules;
    // An existing file gives its own folder, an existing folder gives itself, and a missing file
    // falls back to the schedules folder.
    QTest::newRow("existing file") << m_elsewhere.filePath("week.tvscd") << m_elsewhere.path();
    QTest::newRow("existing folder") << m_elsewhere.path() << m_elsewhere.path();
}

void TestTvwFileChoosers::scheduleStartFolder()
{
    QFETCH(QString, defaultPath);
    TvwConfig config;
    config.setConfigDirPath(m_configDir.path());
    // Confirms that the default schedule file now lies in m_configDir before the letter-case row
    // relies on it.
    QCOMPARE(QFileInfo(TvwConfig::getDefaultSchedulePath()).path(), m_configDir.path());
    // The schedules folder must exist for the fallback rows; cleanup removes it again.
    QVERIFY(QDir(documents()).mkpath("Tessaview/schedule"));

    QTEST(TvwFileChoosers::scheduleStartFolder(defaultPath), "expected");
}

QTEST_MAIN(TestTvwFileChoosers)
#include "tst_tvwfilechoosers.moc"
