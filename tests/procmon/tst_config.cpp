/*
 * Tests the settings file round trip, with each test run over a fresh temporary data folder. Every
 * test calls Config::load before it reads or sets values, and Config::save writes the file that
 * fileBytes then compares with the bytes expected. A file that loads in full is written back
 * tidied: entries sorted by id, each id once, the empty id dropped, and no stale numbered keys
 * left. A file that cannot be read in full makes load and save both fail, and the bytes on disk
 * stay as they were.
 */
#include "Config.h"
#include "FileBytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString GoldenPath = QStringLiteral(TVW_TEST_DATA_DIR "/procmon/ProcMon.config");

// A failed open is recorded as a test failure, but QVERIFY returns only from this helper, so the
// calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Only the id and the auto start flag are set; every other field keeps the default of ProcessInfo.
ProcessInfo target(const QString& id, bool autoStart)
{
    ProcessInfo info;
    info.setId(id);
    info.setAutoStart(autoStart);
    return info;
}

} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startValuesWithoutFile();
    void savedFileMatchesGolden();
    void loadAndSaveTidiesTheList();
    void shorterListLeavesNoOldEntries();
    void unwritableFileIsReported();
    void damagedFileKeepsWhatIsThere_data();
    void damagedFileKeepsWhatIsThere();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest runs this before each test function and each data row; replacing the pointer deletes the
// previous temporary folder, so no test sees another's settings.
void TestConfig::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Config::setDataDir(m_dir->filePath(QStringLiteral("data")));
}

// With no file present, load still succeeds and these are the start values the rest of the program
// gets.
void TestConfig::startValuesWithoutFile()
{
    QVERIFY(Config::load());
    QCOMPARE(Config::showWindowAtStartup(), false);
    QCOMPARE(Config::startMonitoringAtStartup(), true);
    QCOMPARE(Config::suppressMessageOnWindowClosed(), false);
    QCOMPARE(Config::preventMonitorPowerOff(), true);
    QVERIFY(Config::targetInfo().isEmpty());
}

void TestConfig::savedFileMatchesGolden()
{
    QVERIFY(Config::load());
    Config::setShowWindowAtStartup(true);
    Config::setSuppressMessageOnWindowClosed(true);
    QMap<QString, ProcessInfo> targets;
    // QMap orders by key, so WID000000001 is saved before WID000000011 although it is inserted
    // second.
    targets.insert(QStringLiteral("WID000000011"), target(QStringLiteral("WID000000011"), false));
    targets.insert(QStringLiteral("WID000000001"), target(QStringLiteral("WID000000001"), true));
    Config::setTargetInfo(targets);

    QVERIFY(Config::save());
    QCOMPARE(fileBytes(Config::settingsFilePath()), fileBytes(GoldenPath));
}

void TestConfig::loadAndSaveTidiesTheList()
{
    // WID000000011 first, an entry without id and a repeated id: written back in id order,
    // once each, the empty one dropped.
    writeFile(Config::settingsFilePath(), "[General]\n"
                                          "PreventMonitorPowerOff=true\n"
                                          "ShowWindowAtStartup=true\n"
                                          "StartMonitoringAtStartup=true\n"
                                          "SurpressMessageOnWindowClosed=true\n"
                                          "\n"
                                          "[TargetInfo]\n"
                                          "1\\AutoStart=false\n"
                                          "1\\WId=WID000000011\n"
                                          "2\\AutoStart=true\n"
                                          "2\\WId=\n"
                                          "3\\AutoStart=true\n"
                                          "3\\WId=WID000000001\n"
                                          "4\\AutoStart=false\n"
                                          "4\\WId=WID000000011\n"
                                          "size=4\n");
    // The result must match the same reference file that savedFileMatchesGolden writes, so this
    // messy list has to load as exactly those two targets and those General values.
    QVERIFY(Config::load());
    QCOMPARE(Config::targetInfo().keys(), (QStringList{"WID000000001", "WID000000011"}));
    QVERIFY(Config::save());
    QCOMPARE(fileBytes(Config::settingsFilePath()), fileBytes(GoldenPath));
}

// Three entries and then none: the second save must remove the numbered keys of the first, not
// just lower the size line.
void TestConfig::shorterListLeavesNoOldEntries()
{
    QVERIFY(Config::load());
    QMap<QString, ProcessInfo> targets;
    for (const char* id : {"WID000000001", "WID000000011", "WID000000012"})
        targets.insert(QString::fromLatin1(id), target(QString::fromLatin1(id), false));
    Config::setTargetInfo(targets);
    QVERIFY(Config::save());

    Config::setTargetInfo({});
    QVERIFY(Config::save());
    QVERIFY(!fileBytes(Config::settingsFilePath()).contains("WID"));
}

void TestConfig::unwritableFileIsReported()
{
    // A data folder below a plain file can be created by nobody, root included.
    const QString blocker = m_dir->filePath(QStringLiteral("plain-file"));
    writeFile(blocker, "x");
    // Each expected warning is registered before the call that emits it; an unexpected warning or
    // one that never comes fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot create the data folder"));
    Config::setDataDir(blocker + QStringLiteral("/data"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the settings file"));
    QVERIFY(!Config::save());
}

// Rows with readInFull true must load and save; rows with it false must fail both, while load
// still keeps the targets it could read.
void TestConfig::damagedFileKeepsWhatIsThere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("readInFull");

    const QByteArray head = "[General]\nShowWindowAtStartup=true\n\n[TargetInfo]\n";
    const QByteArray entries = "1\\AutoStart=false\n1\\WId=WID000000011\n"
                               "2\\AutoStart=true\n2\\WId=WID000000001\n";
    const QStringList both{"WID000000001", "WID000000011"};
    QTest::newRow("cut short before its size line") << head + entries << both << true;
    // The last six bytes are "00001\n", so the file ends in the middle of the second id, and that
    // partial id is not kept.
    QTest::newRow("cut short inside the last id")
        << head + entries.left(entries.size() - 6) << QStringList{"WID000000011"} << true;
    // Three bytes past the start of "2\WId" leaves the key itself cut off after "2\W".
    QTest::newRow("cut short inside the last key")
        << head + entries.left(entries.indexOf("2\\WId") + 3) << QStringList{"WID000000011"}
        << true;
    // The size line only bounds nothing: a huge size yields just the entries that are there, and a
    // size of 1 still keeps the second entry.
    QTest::newRow("size far beyond the entries") << head + entries + "size=2147483647\n"
                                                 << both << true;
    QTest::newRow("size below the entries") << head + entries + "size=1\n" << both << true;

    // A fixed seed makes these bytes the same on every run.
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator generator(26);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random << QStringList() << false;
    // One byte that is not text makes the file unreadable in full even though the entries after it
    // still load.
    QTest::newRow("entries after a byte that is not text") << head + "\xff\n" + entries + "size=2\n"
                                                           << both << false;
}

void TestConfig::damagedFileKeepsWhatIsThere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, targets);
    QFETCH(bool, readInFull);
    writeFile(Config::settingsFilePath(), bytes);

    // Only failing rows warn, so the ignores are registered just for them.
    if (!readInFull) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read in full"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not writing the settings file"));
    }
    QCOMPARE(Config::load(), readInFull);
    QCOMPARE(Config::targetInfo().keys(), targets);
    QCOMPARE(Config::save(), readInFull);
    if (!readInFull) {
        // A refused save must leave the damaged file byte for byte as it was.
        QCOMPARE(fileBytes(Config::settingsFilePath()), bytes);
        return;
    }
    // Written back whole: the next start reads the same list, with its size.
    QVERIFY(Config::load());
    QCOMPARE(Config::targetInfo().keys(), targets);
    QCOMPARE(Config::showWindowAtStartup(), true);
    // The written size line matches the number of kept targets, e.g. "size=1" for the rows cut
    // short.
    QVERIFY(fileBytes(Config::settingsFilePath())
                .contains("size=" + QByteArray::number(targets.size())));
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
