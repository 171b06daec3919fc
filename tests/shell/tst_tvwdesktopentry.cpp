/*
 * Tests TvwDesktopEntry: turning an argument list into a desktop-entry Exec line and back,
 * dropping file field codes when the line is split, and writing values to a file and reading them
 * back unchanged. Each execLine row checks one quoting rule in both directions.
 */
#include "TvwDesktopEntry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestTvwDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void execLineKeepsEveryArgument_data();
    void execLineKeepsEveryArgument();
    void fieldCodesOfOtherFilesExpandToNothing();
    void valuesSurviveSaveAndLoad();
};

void TestTvwDesktopEntry::execLineKeepsEveryArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringList{"/usr/bin/tv", "--id", "WID000000001"}
                           << "/usr/bin/tv --id WID000000001";
    QTest::newRow("space") << QStringList{"/opt/my tv/tv"} << R"("/opt/my tv/tv")";
    // "$" gets a backslash inside the quotes and ";" is quoted, so neither reaches a shell as
    // syntax.
    QTest::newRow("shell characters are quoted, not run")
        << QStringList{"/bin/tv", "$(rm -rf ~)", "a;b"} << R"x(/bin/tv "\$(rm -rf ~)" "a;b")x";
    QTest::newRow("quote, backquote, backslash")
        << QStringList{R"(say "hi" `x` \n)"} << R"("say \"hi\" \`x\` \\n")";
    // "%" is doubled because a single "%" starts a field code in an Exec line. The same doubling
    // applies inside quotes.
    QTest::newRow("percent is doubled, also inside quotes")
        << QStringList{"100%", "50 %f"} << R"(100%% "50 %%f")";
    QTest::newRow("empty argument") << QStringList{"/bin/tv", ""} << R"(/bin/tv "")";
}

// The exact text is checked, and so is the way back: execArguments must return the original list.
void TestTvwDesktopEntry::execLineKeepsEveryArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, exec);
    QCOMPARE(TvwDesktopEntry::execLine(arguments), exec);
    QCOMPARE(TvwDesktopEntry::execArguments(exec), arguments);
}

// %U and %f stand for files and expand to nothing, while %% becomes one "%": "%f%%" therefore
// yields "%".
void TestTvwDesktopEntry::fieldCodesOfOtherFilesExpandToNothing()
{
    QCOMPARE(TvwDesktopEntry::execArguments(QStringLiteral("tv %U --x %f%%")),
             (QStringList{"tv", "--x", "%"}));
}

// The value has a leading space, a backslash, a newline and a tab, so each must be escaped when
// saved and unescaped when loaded. The path goes through a directory that does not exist yet, and
// save is still expected to succeed. Groups come back in the order they were written, and Name
// lands only in the action group.
void TestTvwDesktopEntry::valuesSurviveSaveAndLoad()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("sub/a.desktop"));
    const QString value = QStringLiteral(" leading space\\back\nline\ttab");
    TvwDesktopEntry written;
    written.setValue(TvwDesktopEntry::MainGroup, QStringLiteral("Comment"), value);
    written.setValue(QStringLiteral("Desktop Action x"), QStringLiteral("Name"),
                     QStringLiteral("X"));
    QVERIFY(written.save(path));

    TvwDesktopEntry read;
    QVERIFY(read.load(path));
    QCOMPARE(read.value(TvwDesktopEntry::MainGroup, QStringLiteral("Comment")), value);
    QCOMPARE(read.groups(), (QStringList{"Desktop Entry", "Desktop Action x"}));
    QVERIFY(!read.contains(TvwDesktopEntry::MainGroup, QStringLiteral("Name")));
}

QTEST_GUILESS_MAIN(TestTvwDesktopEntry)
#include "tst_tvwdesktopentry.moc"
