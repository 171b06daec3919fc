#include "AppMain.h"
#include "FileBytes.h"
#include "KeeperSandbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// The window in this process, offscreen, over an empty data folder.
class TestAppMain : public QObject
{
    Q_OBJECT

private slots:
    void closeBoxSaysHowToShowTheWindowAgain();
    void messageLinesShowAsTyped();
};

// Offscreen there is no tray: the box that closing opens names the way back to the window.
void TestAppMain::closeBoxSaysHowToShowTheWindowAgain()
{
    AppMain window(false);
    window.show();
    QString shown;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, &window, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->informativeText();
            box->accept();
        }
    });
    answer.start();
    window.close();
    answer.stop();

    QCOMPARE(shown, QStringLiteral("To quit, select \"Quit\" from the menu.\nTo show the window "
                                   "again, run \"%1 -sw\".")
                        .arg(QCoreApplication::applicationFilePath()));
    QTRY_VERIFY(!window.isVisible());
    window.quitApp();
}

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
