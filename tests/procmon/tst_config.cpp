#include "Config.h"
#include "FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString GoldenPath = QStringLiteral(TVW_TEST_DATA_DIR "/procmon/ProcMon.config");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConfig::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Config::setDataDir(m_dir->filePath(QStringLiteral("data")));
}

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
    QVERIFY(Config::load());
    QCOMPARE(Config::targetInfo().keys(), (QStringList{"WID000000001", "WID000000011"}));
    QVERIFY(Config::save());
    QCOMPARE(fileBytes(Config::settingsFilePath()), fileBytes(GoldenPath));
}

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
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot create the data folder"));
    Config::setDataDir(blocker + QStringLiteral("/data"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write the settings file"));
    QVERIFY(!Config::save());
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
