/*
 * Checks how TvwConfig's auto-start setting creates and removes desktop entries in the autostart
 * folder under XDG_CONFIG_HOME. Before each test, init points that variable at a new temporary
 * folder. Helpers seed entries through WinShortcutInfo and list the folder's files by name. A main
 * window is expected to write one entry named after the application and to reuse an entry that
 * already targets this executable. Turning the setting off is expected to remove just its own
 * entries, and a window given an id touches no file.
 */
#include "TvwConfig.h"

#include "WinShortcutInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tvwa;

class TestTvwConfigAutoStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mainWindowWritesAnEntry();
    void existingEntryIsNotDuplicated();
    void turningOffRemovesOnlyThisPlayersEntries();
    void subWindowTouchesNoFile();

private:
    QString autostartPath(const QString& fileName) const;
    void writeEntry(const QString& fileName, const QString& target) const;
    QStringList entries() const;

    std::unique_ptr<QTemporaryDir> m_configHome;
};

void TestTvwConfigAutoStart::init()
{
    // Replacing the pointer deletes the previous test's QTemporaryDir, and with it that folder and
    // its entries.
    m_configHome = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome->path()));
}

QString TestTvwConfigAutoStart::autostartPath(const QString& fileName) const
{
    return m_configHome->filePath(QStringLiteral("autostart/") + fileName);
}

void TestTvwConfigAutoStart::writeEntry(const QString& fileName, const QString& target) const
{
    // Only the path and target are given. A failed create fails the test, though QVERIFY here
    // returns from this helper alone.
    QVERIFY(WinShortcutInfo(autostartPath(fileName), target, {}, {}, {}).create());
}

QStringList TestTvwConfigAutoStart::entries() const
{
    // Lists files only, sorted by name, so results compare against a fixed list; a missing folder
    // lists nothing.
    return QDir(m_configHome->filePath("autostart")).entryList(QDir::Files, QDir::Name);
}

void TestTvwConfigAutoStart::mainWindowWritesAnEntry()
{
    TvwConfig config;
    config.setAutoStart(true);

    const QString entryName = QCoreApplication::applicationName() + ".desktop";
    QCOMPARE(entries(), QStringList{entryName});
    WinShortcutInfo written(autostartPath(entryName), {}, {}, {}, {});
    QVERIFY(written.read());
    QCOMPARE(written.targetPath, QCoreApplication::applicationFilePath());
    QCOMPARE(TvwConfig::startupShortcuts(), QStringList{autostartPath(entryName)});
}

void TestTvwConfigAutoStart::existingEntryIsNotDuplicated()
{
    const QString copyName = QCoreApplication::applicationName() + " copy.desktop";
    writeEntry(copyName, QCoreApplication::applicationFilePath());

    TvwConfig config;
    config.setAutoStart(true);

    QCOMPARE(entries(), QStringList{copyName});
}

void TestTvwConfigAutoStart::turningOffRemovesOnlyThisPlayersEntries()
{
    const QString app = QCoreApplication::applicationName();
    writeEntry(app + ".desktop", QCoreApplication::applicationFilePath());
    writeEntry(app + " copy.desktop", QCoreApplication::applicationFilePath());
    // Kept after turning off: its name carries the application's name, but its target is another
    // program.
    writeEntry(app + " elsewhere.desktop", "/usr/bin/true");
    // Also kept: it targets this executable, but its name lacks the application's name.
    writeEntry("unrelated.desktop", QCoreApplication::applicationFilePath());

    TvwConfig config;
    config.setAutoStart(true);
    config.setAutoStart(false);

    QCOMPARE(entries(), (QStringList{app + " elsewhere.desktop", "unrelated.desktop"}));
}

void TestTvwConfigAutoStart::subWindowTouchesNoFile()
{
    TvwConfig config;
    config.setId("WID000000011");
    config.setAutoStart(true);
    QVERIFY(config.autoStart());
    QCOMPARE(entries(), QStringList());

    writeEntry(QCoreApplication::applicationName() + ".desktop",
               QCoreApplication::applicationFilePath());
    config.setAutoStart(false);
    QCOMPARE(entries().size(), 1);
}

QTEST_MAIN(TestTvwConfigAutoStart)
#include "tst_tvwconfig_autostart.moc"
