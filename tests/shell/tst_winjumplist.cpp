/*
 * Tests WinJumpList::registerTasks, which writes a desktop entry under XDG_DATA_HOME/applications
 * with one extra action that runs DisplayShift from the test binary's folder. An entry with an
 * unrelated action is saved first, to check that the whole file is replaced rather than merged.
 * The result must pass desktop-file-validate and read back through TvwDesktopEntry with exactly
 * the main group and one action group.
 */
#include "WinJumpList.h"

#include "TvwDesktopEntry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace Tvwa;

class TestWinJumpList : public QObject
{
    Q_OBJECT

private slots:
    void entryRunsDisplayShiftBesideThePlayer();
};

void TestWinJumpList::entryRunsDisplayShiftBesideThePlayer()
{
    // An older entry with another action is replaced as a whole.
    TvwDesktopEntry older;
    older.setValue(TvwDesktopEntry::MainGroup, QStringLiteral("Actions"), QStringLiteral("old;"));
    older.setValue(QStringLiteral("Desktop Action old"), QStringLiteral("Exec"),
                   QStringLiteral("old"));
    // The older entry is written to the same entryPath, so the group check below fails if any part
    // of it survives.
    QVERIFY(older.save(WinJumpList::entryPath()));

    WinJumpList::registerTasks();

    QVERIFY(WinJumpList::entryPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") +
                                                QStringLiteral("/applications/")));
    QCOMPARE(QProcess::execute(QStringLiteral("desktop-file-validate"), {WinJumpList::entryPath()}),
             0);
    TvwDesktopEntry entry;
    QVERIFY(entry.load(WinJumpList::entryPath()));
    const QString main = TvwDesktopEntry::MainGroup;
    const QString action = QStringLiteral("Desktop Action show-on-this-monitor");
    // The group list is compared in full and in order, so any extra group left over from the older
    // entry fails here.
    QCOMPARE(entry.groups(), (QStringList{main, action}));
    QCOMPARE(entry.value(main, QStringLiteral("Actions")), QStringLiteral("show-on-this-monitor;"));
    QCOMPARE(entry.value(main, QStringLiteral("Version")), QStringLiteral("1.4"));
    // execArguments splits the Exec value into arguments, so the check holds however the path is
    // quoted in the file.
    QCOMPARE(TvwDesktopEntry::execArguments(entry.value(main, QStringLiteral("Exec"))),
             QStringList{QCoreApplication::applicationFilePath()});
    QCOMPARE(entry.value(action, QStringLiteral("Name")), QStringLiteral("Show on This Monitor"));
    QCOMPARE(TvwDesktopEntry::execArguments(entry.value(action, QStringLiteral("Exec"))),
             QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/DisplayShift")});
}

QTEST_GUILESS_MAIN(TestWinJumpList)
#include "tst_winjumplist.moc"
