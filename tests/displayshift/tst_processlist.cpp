/*
 * Tests findProcessIdsByModuleName, moduleBaseName and equalsIgnoreCase against real processes.
 * For each test function, init() creates a fresh temporary folder. startProcessNamed copies
 * /bin/sleep into that folder under a chosen name and runs it, so the test controls the
 * executable's name. cleanup() kills those processes and then removes the folder. The rows show
 * that names match only whole, and ignore case only for ASCII letters.
 */
#include "ProcessList.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace DisplayShift;

namespace {

bool contains(const std::vector<pid_t>& pids, qint64 pid)
{
    return std::find(pids.begin(), pids.end(), pid_t(pid)) != pids.end();
}

} // namespace

class TestProcessList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findsPlayersByExecutableName_data();
    void findsPlayersByExecutableName();
    void replacedExecutableStillNamesItsProcess();
    void unreadableProcessHasNoName();
    void equalsIgnoreCase_data();
    void equalsIgnoreCase();

private:
    // A long sleeper whose executable carries the given name.
    QProcess* startProcessNamed(const QString& name);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestProcessList::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestProcessList::cleanup()
{
    // Every sleeper is killed and reaped here, since each would otherwise run for 600 s past its
    // test.
    for (const auto& process : m_processes) {
        process->kill();
        process->waitForFinished();
    }
    m_processes.clear();
    m_folder.reset();
}

QProcess* TestProcessList::startProcessNamed(const QString& name)
{
    const QString program = m_folder->filePath(name);
    // An existing copy is reused, so two processes can share one executable file, as
    // replacedExecutableStillNamesItsProcess needs. Returns nullptr when copying or starting
    // fails.
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral("/bin/sleep"), program))
        return nullptr;
    auto process = std::make_unique<QProcess>();
    process->start(program, {QStringLiteral("600")});
    if (!process->waitForStarted())
        return nullptr;
    // m_processes keeps ownership, so the returned pointer stays valid until cleanup().
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

void TestProcessList::findsPlayersByExecutableName_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("found");

    // The search below always uses the same name. The rows differ from it by case only, or by an
    // added letter, a missing letter or an extension, and only the case-only rows may match.
    QTest::newRow("exact name") << QStringLiteral("Tessaview") << true;
    QTest::newRow("capital letters") << QStringLiteral("TESSAVIEW") << true;
    QTest::newRow("lower case") << QStringLiteral("tessaview") << true;
    QTest::newRow("longer name") << QStringLiteral("TessaviewX") << false;
    QTest::newRow("shorter name") << QStringLiteral("Tessavie") << false;
    QTest::newRow("Windows file name") << QStringLiteral("Tessaview.exe") << false;
}

void TestProcessList::findsPlayersByExecutableName()
{
    QFETCH(QString, executable);
    QFETCH(bool, found);
    const QProcess* process = startProcessNamed(executable);
    QVERIFY(process);

    const std::vector<pid_t> players = findProcessIdsByModuleName("Tessaview");

    QCOMPARE(contains(players, process->processId()), found);
    QVERIFY(std::is_sorted(players.begin(), players.end()));
    QVERIFY(!contains(players, QCoreApplication::applicationPid()));
}

void TestProcessList::replacedExecutableStillNamesItsProcess()
{
    const QProcess* first = startProcessNamed(QStringLiteral("Tessaview"));
    const QProcess* second = startProcessNamed(QStringLiteral("Tessaview"));
    QVERIFY(first && second);
    // Deleting the shared file after both processes have started checks that the name comes from
    // the running process, not from a file that still exists.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("Tessaview"))));

    QCOMPARE(moduleBaseName(pid_t(first->processId())), std::string("Tessaview"));
    const std::vector<pid_t> players = findProcessIdsByModuleName("Tessaview");
    QVERIFY(contains(players, first->processId()));
    QVERIFY(contains(players, second->processId()));
}

void TestProcessList::unreadableProcessHasNoName()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"));
    QVERIFY(process.waitForFinished());
    // waitForFinished reaps /bin/true, so this pid no longer names a process. It and pid 0 must
    // both give an empty name rather than fail.
    const pid_t gone = pid_t(process.processId());

    QCOMPARE(moduleBaseName(gone), std::string());
    QCOMPARE(moduleBaseName(0), std::string());
}

void TestProcessList::equalsIgnoreCase_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("ASCII letters fold")
        << QByteArray("TessaView") << QByteArray("tESSAvIEW") << true;
    QTest::newRow("different lengths")
        << QByteArray("Tessaview") << QByteArray("Tessaview ") << false;
    // Bytes outside ASCII are compared as they are, so the differing trailing pairs keep these
    // names apart.
    QTest::newRow("non-ASCII letters do not fold")
        << QByteArray("tessaview\xc3\xa9") << QByteArray("TESSAVIEW\xc3\x89") << false;
    QTest::newRow("empty names") << QByteArray() << QByteArray() << true;
}

void TestProcessList::equalsIgnoreCase()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);

    QCOMPARE(DisplayShift::equalsIgnoreCase(a.toStdString(), b.toStdString()), equal);
}

QTEST_GUILESS_MAIN(TestProcessList)
#include "tst_processlist.moc"
