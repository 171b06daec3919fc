/*
 * Tests how TvwOutwardActions finds the helper programs it starts: the process monitor beside the
 * player, and the scheduler through PATH. It checks the signals that report each outcome. The
 * tests that change PATH rely on cleanup to restore it.
 */
#include "TvwOutwardActions.h"
#include "TvwVersionInfo.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

// The programs the settings start, looked for where this system installs them.
class TestTvwOutwardActions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void processMonitorMissingBesidePlayer();
    void scheduleEditorFoundOnPath();
    void scheduleEditorMissingEverywhere();

private:
    // PATH as it was when the test object was created, put back after every test.
    QByteArray m_path = qgetenv("PATH");
};

void TestTvwOutwardActions::cleanup()
{
    qputenv("PATH", m_path);
}

// The test binary has no process monitor beside it, so openProcMon returns false and emits
// requestMessageBox once, with the text and "caution" as its first two arguments.
void TestTvwOutwardActions::processMonitorMissingBesidePlayer()
{
    const TvwVersionInfo versionInfo;
    TvwOutwardActions actions(&versionInfo);
    QSignalSpy message(&actions, &TvwOutwardActions::requestMessageBox);
    QVERIFY(!actions.openProcMon());
    QCOMPARE(message.size(), 1);
    QCOMPARE(message.at(0).at(0).toString(),
             QStringLiteral("Tessaview Process Monitor is not found."));
    QCOMPARE(message.at(0).at(1).toString(), QStringLiteral("caution"));
}

// Writes an executable shell script named TessaviewScd into a fresh directory and puts that
// directory first on PATH. The owner execute bit is set so the lookup accepts the file.
// schedulerProgram must return the script's full path, and openScheduler must then emit
// openSchedulerSucceeded once.
void TestTvwOutwardActions::scheduleEditorFoundOnPath()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString program = bin.filePath(QStringLiteral("TessaviewScd"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + m_path);

    QCOMPARE(TvwOutwardActions::schedulerProgram(), program);
    const TvwVersionInfo versionInfo;
    TvwOutwardActions actions(&versionInfo);
    QSignalSpy succeeded(&actions, &TvwOutwardActions::openSchedulerSucceeded);
    actions.openScheduler();
    QCOMPARE(succeeded.size(), 1);
}

// PATH holds only an empty directory, so the lookup finds nothing and openScheduler emits
// openSchedulerFailed once.
void TestTvwOutwardActions::scheduleEditorMissingEverywhere()
{
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QCOMPARE(TvwOutwardActions::schedulerProgram(), QString());
    const TvwVersionInfo versionInfo;
    TvwOutwardActions actions(&versionInfo);
    QSignalSpy failed(&actions, &TvwOutwardActions::openSchedulerFailed);
    actions.openScheduler();
    QCOMPARE(failed.size(), 1);
}

QTEST_MAIN(TestTvwOutwardActions)
#include "tst_tvwoutwardactions.moc"
