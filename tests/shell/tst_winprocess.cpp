/*
 * Tests WinProcess lookups on live processes. A TestChild started with "wait" answers "ready" and
 * stays alive until finish(). While it runs, its pid must be found by executable name in either
 * letter case and reported as running; after it ends, all of these lookups must fail. Further
 * tests list every process for an empty name, follow an executable replaced on disk while its
 * process runs, and find the test's own pid among the application's processes.
 */
#include "WinProcess.h"

#include "TestChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestWinProcess : public QObject
{
    Q_OBJECT

private slots:
    void childIsFoundByNameWhileItRuns_data();
    void childIsFoundByNameWhileItRuns();
    void emptyNameListsEveryProcess();
    void replacedExecutableKeepsItsName();
    void applicationsOwnProcessesAreFound();
};

void TestWinProcess::childIsFoundByNameWhileItRuns_data()
{
    QTest::addColumn<QString>("name");
    const QString name = QFileInfo(TestChild::program()).fileName();
    QTest::newRow("same spelling") << name;
    // The upper-case row checks that processIds matches names without regard to letter case.
    QTest::newRow("other letter case") << name.toUpper();
}

void TestWinProcess::childIsFoundByNameWhileItRuns()
{
    QFETCH(QString, name);
    TestChild child;
    QCOMPARE(child.start({QStringLiteral("wait")}), QByteArray("ready"));
    const qint64 pid = child.processId();

    QCOMPARE(WinProcess::moduleBaseName(pid), QFileInfo(TestChild::program()).fileName());
    QVERIFY(WinProcess::processIds(name).contains(pid));
    QVERIFY(WinProcess::isRunning(pid));

    QVERIFY(child.finish());
    QVERIFY(!WinProcess::processIds(name).contains(pid));
    QVERIFY(!WinProcess::isRunning(pid));
    // For a finished pid, moduleBaseName gives an empty string rather than the old name.
    QVERIFY(WinProcess::moduleBaseName(pid).isEmpty());
}

void TestWinProcess::emptyNameListsEveryProcess()
{
    const QList<qint64> all = WinProcess::processIds(QString());
    QVERIFY(all.contains(QCoreApplication::applicationPid()));
    QVERIFY(!all.contains(0));
}

void TestWinProcess::replacedExecutableKeepsItsName()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("replaced_child"));
    QVERIFY(QFile::copy(TestChild::program(), program));
    TestChild child;
    QCOMPARE(child.start({QStringLiteral("wait")}, program), QByteArray("ready"));

    // An update replaces the file the process was started from.
    QVERIFY(QFile::remove(program));
    QVERIFY(QFile::copy(TestChild::program(), program));
    // After the removal, the kernel marks the exe link with " (deleted)"; this proves the running
    // process lost its original file.
    QVERIFY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(child.processId()))
                .endsWith(QStringLiteral(" (deleted)")));

    // moduleBaseName must still give the bare file name, without the suffix the exe link now
    // carries.
    QCOMPARE(WinProcess::moduleBaseName(child.processId()), QStringLiteral("replaced_child"));
    // The lookup by name still finds the pid after the file was swapped, so it does not depend on
    // the current file on disk.
    QVERIFY(WinProcess::processIds(QStringLiteral("replaced_child")).contains(child.processId()));
    QVERIFY(child.finish());
}

void TestWinProcess::applicationsOwnProcessesAreFound()
{
    // The test binary is itself an instance of the application, so its own pid must be in the
    // list.
    QVERIFY(WinProcess::processIdsOfApplication().contains(QCoreApplication::applicationPid()));
}

QTEST_GUILESS_MAIN(TestWinProcess)
#include "tst_winprocess.moc"
