/*
 * Runs the sample tool and the player as child processes and checks what they print. The tool runs
 * twice and must write nothing to either channel. The player must print no line that begins with
 * "PID:". init calls PlayerProcess::clearData before each test.
 */
#include "PlayerProcess.h"

#include "XvfbTestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// What a user sees on the terminal: the programs scripts/run starts print nothing on a
// normal run.
class TestQuietOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sampleToolPrintsNothing();
    void playerPrintsNoProcessId();
};

void TestQuietOutput::init()
{
    PlayerProcess::clearData();
}

void TestQuietOutput::sampleToolPrintsNothing()
{
    // The first run creates the settings, the second finds them.
    for (int run = 0; run < 2; ++run) {
        QProcess tool;
        tool.start(QStringLiteral(TVW_USE_SAMPLES), {QStringLiteral(TVW_SAMPLES)});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        // Both channels are read after the tool has ended; each must be exactly empty, so even a
        // lone newline fails the run.
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    }
}

void TestQuietOutput::playerPrintsNoProcessId()
{
    PlayerProcess player;
    // With the channels merged, readAll below sees standard output and standard error together, so
    // a PID line on either one fails.
    player.process().setProcessChannelMode(QProcess::MergedChannels);
    player.start({QStringLiteral("--withoutSplashScreen")});
    QVERIFY(player.waitUntilServing());
    QVERIFY(player.sendQuit());
    QVERIFY(player.waitForExit());
    // MultilineOption lets ^ match at the start of every line, so a "PID:" line anywhere in the
    // output is found, not only at its very start.
    static const QRegularExpression processIdLine(QStringLiteral("^PID:"),
                                                  QRegularExpression::MultilineOption);
    const QString output = QString::fromLocal8Bit(player.process().readAll());
    QVERIFY2(!processIdLine.match(output).hasMatch(), qPrintable(output));
}

TVW_XVFB_TEST_MAIN(TestQuietOutput)
#include "tst_quietoutput.moc"
