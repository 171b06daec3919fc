/*
 * Wraps a QProcess running the test child. start waits up to 10 s per read for its first whole
 * line; finish ends it through stdin; kill forces it. The destructor kills a child still running,
 * so a failing test leaves no process behind.
 */
#include "TestChild.h"

TestChild::~TestChild()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

QByteArray TestChild::start(const QStringList& arguments, const QString& program)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program.isEmpty() ? TestChild::program() : program, arguments);
    if (!m_process.waitForStarted())
        return {};
    // Output may come in pieces, so it waits until a whole line is buffered.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10000))
            return {};
    }
    return m_process.readLine().trimmed();
}

bool TestChild::finish()
{
    m_process.closeWriteChannel();
    return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit;
}

void TestChild::kill()
{
    m_process.kill();
    m_process.waitForFinished(10000);
}

QList<QByteArray> TestChild::remainingLines()
{
    // Whatever start did not read, split into lines with empty ones dropped.
    QList<QByteArray> lines = m_process.readAllStandardOutput().split('\n');
    lines.removeIf([](const QByteArray& line) { return line.isEmpty(); });
    return lines;
}

QString TestChild::program()
{
    return QStringLiteral(TVW_TEST_CHILD);
}
