/*
 * Checks TvwProcessProbe::isRunning. A live child counts as running only until it is reaped, and a
 * zombie never counts. Ids that do not name a single process (0, -1, or an id past the int range)
 * never count either.
 */
#include "TvwProcessProbe.h"

#include "TestChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <spawn.h>
#include <sys/wait.h>

// The spawned child receives this process's environment through environ.
extern char** environ;

using namespace Tvwa;

class TestTvwProcessProbe : public QObject
{
    Q_OBJECT

private slots:
    void liveChildRunsUntilReaped();
    void zombieIsNotRunning();
    void idsThatNameNoSingleProcessAreNotRunning_data();
    void idsThatNameNoSingleProcessAreNotRunning();
};

void TestTvwProcessProbe::liveChildRunsUntilReaped()
{
    QVERIFY(TvwProcessProbe::isRunning(QCoreApplication::applicationPid()));

    TestChild child;
    QCOMPARE(child.start({QStringLiteral("wait")}), QByteArray("ready"));
    const qint64 pid = child.processId();
    QVERIFY(TvwProcessProbe::isRunning(pid));

    QVERIFY(child.finish());
    QVERIFY(!TvwProcessProbe::isRunning(pid));
}

void TestTvwProcessProbe::zombieIsNotRunning()
{
    // Spawned without Qt so that nobody reaps it behind the test's back.
    const QByteArray program = QFile::encodeName(TestChild::program());
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = 0;
    // The child is started without Qt and nothing waits for it, so it stays a zombie after it
    // exits until waitpid at the end.
    QCOMPARE(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);

    const auto state = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // The third field of /proc/<pid>/stat is the state letter; the result is an empty array
        // when the file cannot be opened.
        return stat.open(QIODevice::ReadOnly) ? stat.readAll().split(' ').value(2) : QByteArray();
    };
    // QTRY_COMPARE polls until the child has exited and is shown as Z.
    QTRY_COMPARE(state(), QByteArray("Z"));
    QVERIFY(!TvwProcessProbe::isRunning(pid));

    // Reaping removes the process entirely, and it still does not count as running.
    QCOMPARE(::waitpid(pid, nullptr, 0), pid);
    QVERIFY(!TvwProcessProbe::isRunning(pid));
}

void TestTvwProcessProbe::idsThatNameNoSingleProcessAreNotRunning_data()
{
    QTest::addColumn<qint64>("processId");
    QTest::newRow("0 would be the own process group") << qint64(0);
    QTest::newRow("-1 would be every process") << qint64(-1);
    // INT_MAX + 1 cannot be held in a pid, so it must not wrap round to some real process.
    QTest::newRow("beyond the pid range") << qint64(1) + INT_MAX;
}

void TestTvwProcessProbe::idsThatNameNoSingleProcessAreNotRunning()
{
    QFETCH(qint64, processId);
    QVERIFY(!TvwProcessProbe::isRunning(processId));
}

QTEST_GUILESS_MAIN(TestTvwProcessProbe)
#include "tst_tvwprocessprobe.moc"
