/*
 * Tests how KcExecuter turns schedule entries into commands and launches them through a
 * RecordingLauncher. The tests cover which entries reach the launcher, how failed starts are
 * retried and logged, and that `finished` is emitted once. initTestCase sets the environment
 * variables and writes the files on disk that the path expansion and the executable checks are
 * tested against. init gives each test a fresh launcher so that counts do not carry over. Every
 * check directly after start() expects all passes to be over by the time start() returns.
 */
#include "KcExecuter.h"
#include "LogReader.h"
#include "RecordingLauncher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Plon;

namespace {

// Builds a user-defined entry; leaving arguments or working directory out stores empty strings.
KcExecutableInfo program(const QString& path, const QString& arguments = {},
                         const QString& workingDirectory = {})
{
    KcExecutableInfo info;
    info.setType(KcDefs::TRG_UserDefined);
    info.setPath(path);
    info.setArguments(arguments);
    info.setWorkingDirectory(workingDirectory);
    return info;
}

// section(u'\t', 1) keeps everything after the first tab, so "x\t[Notice]\tA" becomes
// "[Notice]\tA". A line with no tab becomes empty.
QStringList messages(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result << line.section(u'\t', 1);
    return result;
}

} // namespace

class TestKcExecuter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void buildsCommands_data();
    void buildsCommands();
    void startsOnlyRegularExecutables();
    void retriesFailedStarts_data();
    void retriesFailedStarts();
    void equalProgramsLeaveTogether();
    void finishesOnceWhateverTheOutcome_data();
    void finishesOnceWhateverTheOutcome();

private:
    QStringList run(const QList<KcExecutableInfo>& programs);

    // m_appData receives the log written during run(). m_dir holds the test tools and is what
    // TVW_TOOLS points to.
    QTemporaryDir m_appData;
    QTemporaryDir m_dir;
    std::shared_ptr<RecordingLauncher> m_launcher;
    QString m_tool;
};

void TestKcExecuter::initTestCase()
{
    QVERIFY(m_appData.isValid() && m_dir.isValid());
    // Qt Test runs initTestCase before any _data function, so these variables and m_tool are
    // already set when the data rows are built.
    qputenv("TVW_TOOLS", m_dir.path().toUtf8());
    qputenv("TVW_WORK", "/var/tmp");
    // Unset explicitly so that the expansion of %TVW_NOT_SET% to nothing does not depend on the
    // environment the test runs in.
    qunsetenv("TVW_NOT_SET");

    // The space in the name checks that an expanded path containing a space stays one program.
    m_tool = m_dir.filePath("my tool.sh");
    QFile tool(m_tool);
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // An empty file with no execute bit, which must be rejected as not an executable format.
    QFile plain(m_dir.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
    // The folder carries execute bits and is still expected to be rejected, because it is a
    // directory.
    QFile::setPermissions(m_dir.filePath("folder"),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner | QFile::ExeOther);
}

void TestKcExecuter::init()
{
    m_launcher = std::make_shared<RecordingLauncher>();
}

QStringList TestKcExecuter::run(const QList<KcExecutableInfo>& programs)
{
    LogReader::start(m_appData.path());
    KcExecuter executer(programs, m_launcher);
    // A retry interval of 1 keeps the waits between retry passes short.
    executer.setRetryInterval(1);
    executer.start();
    return messages(LogReader::stopAndRead(m_appData.path()));
}

void TestKcExecuter::buildsCommands_data()
{
    QTest::addColumn<KcExecutableInfo>("program");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("workingDirectory");

    // Both ${VAR} and %VAR% are expanded in the path and the working directory. Double quotes
    // group words into one argument and are removed.
    QTest::newRow("variables in path and folder, quoted arguments kept whole")
        << program("${TVW_TOOLS}/my tool.sh", R"(--title "Hello World" plain "x=1 y=2")",
                   "%TVW_WORK%")
        << m_tool << QStringList{"--title", "Hello World", "plain", "x=1 y=2"} << "/var/tmp";
    // A bare $VAR is expanded in the path, while the arguments are passed on untouched.
    QTest::newRow("arguments are not expanded")
        << program("$TVW_TOOLS/x", "$HOME %TVW_WORK%") << m_dir.filePath("x")
        << QStringList{"$HOME", "%TVW_WORK%"} << "";
    QTest::newRow("a variable that is not set expands to nothing")
        << program("%TVW_NOT_SET%/tool") << "/tool" << QStringList() << "";

    // The stored Windows path and arguments are expected to be replaced entirely by the systemctl
    // form.
    KcExecutableInfo shutdown = KcExecutableInfo::predefined(KcDefs::TRG_Shutdown);
    shutdown.setPath(R"(%SystemRoot%\System32\shutdown.exe)");
    shutdown.setArguments(R"(/s /t 0 /f /d u:1:99 /c "Triggered")");
    QTest::newRow("a stored power action runs its system form")
        << shutdown << "/usr/bin/systemctl" << QStringList{"poweroff"} << "";
    QTest::newRow("suspend") << KcExecutableInfo::predefined(KcDefs::TRG_Suspend)
                             << "/usr/bin/systemctl" << QStringList{"suspend"} << "";
}

void TestKcExecuter::buildsCommands()
{
    QFETCH(KcExecutableInfo, program);
    const KcExecuter::Command command = KcExecuter::commandFor(program);
    QTEST(command.program, "path");
    QTEST(command.arguments, "arguments");
    QTEST(command.workingDirectory, "workingDirectory");
}

void TestKcExecuter::startsOnlyRegularExecutables()
{
    // Only the last of the four entries is valid. Each warning is expected in entry order, before
    // the one start notice.
    const QStringList lines =
        run({program(m_dir.filePath("missing")), program(m_dir.filePath("folder")),
             program(m_dir.filePath("plain.txt")),
             program("$TVW_TOOLS/my tool.sh", R"("first arg" second)", "%TVW_WORK%")});

    const auto launches = m_launcher->launches();
    QCOMPARE(launches.size(), 1);
    QCOMPARE(launches.at(0).program, m_tool);
    QCOMPARE(launches.at(0).arguments, QStringList({"first arg", "second"}));
    QCOMPARE(launches.at(0).workingDirectory, "/var/tmp");
    // A single attempt shows that the rejected entries never reached the launcher.
    QCOMPARE(m_launcher->attempts(), 1);
    QCOMPARE(lines,
             QStringList({
                 "[Warning]\tExecution failed: specified path not found (" +
                     m_dir.filePath("missing") + ")",
                 "[Warning]\tExecution failed: specified path is not an executable format (" +
                     m_dir.filePath("folder") + ")",
                 "[Warning]\tExecution failed: specified path is not an executable format (" +
                     m_dir.filePath("plain.txt") + ")",
                 "[Notice]\tProcess \"" + m_tool + "\" (PID 4242) has started.",
             }));
}

void TestKcExecuter::retriesFailedStarts_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("launches");
    QTest::addColumn<QStringList>("lines");

    const QString failed = "[Warning]\tFailed to start process \"%1\".";
    // retry.arg("%1", "1") fills %2 with "1" and puts "%1" back in place of %1, giving
    // "...(attempt 1): \"%1\"." The test then fills that %1 with the tool path.
    const QString retry = "[Notice]\tRetrying process launch (attempt %2): \"%1\".";
    const QString started = "[Notice]\tProcess \"%1\" (PID 4242) has started.";
    // Two failures followed by a start: two failed/retry pairs, then the start notice.
    QTest::newRow("started on the third pass")
        << 2 << 1
        << QStringList{failed, retry.arg("%1", "1"), failed, retry.arg("%1", "2"), started};
    // With nine failures the expectation is four passes in all. The last failure gets no retry
    // notice, and nothing is launched.
    QTest::newRow("given up after four passes")
        << 9 << 0 << QStringList{failed, retry.arg("%1", "1"), failed, retry.arg("%1", "2"),
                                 failed, retry.arg("%1", "3"), failed};
}

void TestKcExecuter::retriesFailedStarts()
{
    QFETCH(int, failures);
    QFETCH(QStringList, lines);
    // The launcher is told to fail the next `failures` starts.
    m_launcher->failNextStarts(failures);

    const QStringList written = run({program(m_tool)});
    QTEST(int(m_launcher->launches().size()), "launches");
    QStringList expected;
    for (const QString& line : std::as_const(lines))
        expected << line.arg(m_tool);
    QCOMPARE(written, expected);
}

void TestKcExecuter::equalProgramsLeaveTogether()
{
    // Both are tried in the first pass; once one has started, neither is retried.
    m_launcher->failNextStarts(1);
    run({program(m_tool), program(m_tool)});
    QCOMPARE(m_launcher->attempts(), 2);
    QCOMPARE(m_launcher->launches().size(), 1);

    // Calling init() by hand swaps in a fresh launcher with no pending failures and empty counts.
    init();
    // Without failures, two equal entries are each launched.
    run({program(m_tool), program(m_tool)});
    QCOMPARE(m_launcher->launches().size(), 2);
}

void TestKcExecuter::finishesOnceWhateverTheOutcome_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("failures");

    QTest::newRow("nothing to start") << QStringList() << 0;
    QTest::newRow("started") << QStringList{m_tool} << 0;
    QTest::newRow("not startable") << QStringList{m_dir.filePath("missing")} << 0;
    QTest::newRow("started after retries") << QStringList{m_tool} << 2;
    QTest::newRow("given up") << QStringList{m_tool} << 9;
}

void TestKcExecuter::finishesOnceWhateverTheOutcome()
{
    QFETCH(QStringList, paths);
    QFETCH(int, failures);
    m_launcher->failNextStarts(failures);
    QList<KcExecutableInfo> programs;
    for (const QString& path : std::as_const(paths))
        programs << program(path);
    KcExecuter executer(programs, m_launcher);
    executer.setRetryInterval(1);
    // The spy is created before start() so that an emission during start() is counted.
    QSignalSpy finished(&executer, &KcExecuter::finished);

    executer.start();

    // The scheduler deletes the executer and ends its thread on this signal.
    QCOMPARE(finished.count(), 1);
}

// Runs without a GUI application object, because only the core event loop is needed.
QTEST_GUILESS_MAIN(TestKcExecuter)
#include "tst_kcexecuter.moc"
