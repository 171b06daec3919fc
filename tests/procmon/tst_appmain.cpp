#include "AppMain.h"
#include "FileBytes.h"
#include "KeeperSandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

// The window in this process, offscreen, over an empty data folder.
class TestAppMain : public QObject
{
    Q_OBJECT

private slots:
    void closeBoxSaysHowToShowTheWindowAgain();
    void messageLinesShowAsTyped();
};

namespace {

// How many lines of the laid-out document the text at [from, from + length) runs over.
int linesSpanned(QTextDocument& document, qsizetype from, qsizetype length)
{
    document.size();
    const auto lineAt = [&](qsizetype position) {
        const QTextBlock block = document.findBlock(int(position));
        const int inBlock = int(position) - block.position();
        return block.firstLineNumber() + block.layout()->lineForTextPosition(inBlock).lineNumber();
    };
    return lineAt(from + length - 1) - lineAt(from) + 1;
}

} // namespace

// Offscreen there is no tray: the box that closing opens names the way back to the window, a
// command that stays on one line however narrow the box, and copies as typed.
void TestAppMain::closeBoxSaysHowToShowTheWindowAgain()
{
    AppMain window(false);
    window.show();
    const QString command = QCoreApplication::applicationFilePath() + QStringLiteral(" -sw");
    QString shown;
    QString copied;
    int commandLines = 0;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            if (Qt::mightBeRichText(label->text()))
                document.setHtml(label->text());
            else
                document.setPlainText(label->text());
            shown = document.toPlainText();
            if (const qsizetype at = shown.indexOf(command); at >= 0) {
                label->setSelection(int(at), int(command.size()));
                QTest::keySequence(label, QKeySequence::Copy);
                copied = QGuiApplication::clipboard()->text();
                document.setTextWidth(1);
                commandLines = linesSpanned(document, at, command.size());
            }
        }
        box->accept();
    });
    answer.start();
    window.close();
    answer.stop();

    QCOMPARE(commandLines, 1);
    QCOMPARE(copied, command);
    QCOMPARE(shown, QStringLiteral("To quit, select \"Quit\" from the menu.\nTo show the window "
                                   "again, run this command:\n%1")
                        .arg(command));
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
