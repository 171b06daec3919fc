#include "AppMain.h"
#include "FileBytes.h"
#include "KeeperSandbox.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>

// The window in this process, offscreen, over an empty data folder.
class TestAppMain : public QObject
{
    Q_OBJECT

private slots:
    void messageLinesShowAsTyped();
};

void TestAppMain::messageLinesShowAsTyped()
{
    AppMain window(false);
    auto* pane = window.findChild<QTextEdit*>(QStringLiteral("messagePane"));
    QVERIFY(pane);

    window.setMessageTextEdit(QStringLiteral("Tessaview (<b>WID&amp;1</b>) is down."),
                              TvwPmDefs::WarningMessage);
    window.setMessageTextEdit(QStringLiteral("odd type"), TvwPmDefs::MessageTypes(7));

    const QStringList lines = pane->toPlainText().split(u'\n');
    QVERIFY(lines.last().endsWith(QStringLiteral(" [Unknown] odd type")));
    QVERIFY(lines.at(lines.size() - 2)
                .endsWith(QStringLiteral(" [Warning] Tessaview (<b>WID&amp;1</b>) is down.")));
    QVERIFY(pane->toHtml().contains(QStringLiteral("color:#0000ff;\">Unknown")));

    // Quitting writes the lines, as typed, to the day's log and ends the program.
    window.quitApp();
    QTRY_VERIFY_WITH_TIMEOUT(!fileBytes(KeeperSandbox::logPath()).isEmpty(), 5000);
    QTRY_VERIFY(fileBytes(KeeperSandbox::logPath())
                    .contains(" [Warning] Tessaview (<b>WID&amp;1</b>) is down.\r\n"));
}

QTEST_MAIN(TestAppMain)
#include "tst_appmain.moc"
