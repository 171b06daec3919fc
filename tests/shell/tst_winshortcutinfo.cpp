/*
 * Tests WinShortcutInfo, which writes and reads a desktop entry holding a target program, an
 * arguments string, a working folder and a description. Each data row puts a copy of the test
 * child, named "tvw child", under folders whose names need quoting or escaping. It writes the
 * entry, runs desktop-file-validate on it and reads it back field by field. Launchable rows then
 * run the entry with gio launch. The file named by TVW_CHILD_RECORD must then hold the working
 * folder and each resulting argument, one per line, which shows how the arguments string was
 * split.
 */
#include "WinShortcutInfo.h"

#include "TestChild.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestWinShortcutInfo : public QObject
{
    Q_OBJECT

private slots:
    void writesValidEntryThatReadsBackAndLaunches_data();
    void writesValidEntryThatReadsBackAndLaunches();
    void missingFileLeavesRecordUnchanged();
    void targetComparisonIsCaseSensitive();
};

namespace {

// Returns an empty list while the file cannot be opened, which QTRY_COMPARE keeps retrying.
// Otherwise it drops the last split piece, the empty text after the final newline.
QStringList recordedLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeLast();
    return lines;
}

} // namespace

void TestWinShortcutInfo::writesValidEntryThatReadsBackAndLaunches_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("expectedArguments");
    QTest::addColumn<bool>("launchable");

    QTest::newRow("plain paths") << "bin"
                                 << "work"
                                 << "--id WID000000011" << QStringList{"--id", "WID000000011"}
                                 << true;
    // A quoted argument with a space must come through as one argument.
    QTest::newRow("spaces") << "my programs"
                            << "my work"
                            << R"(--name "two words")" << QStringList{"--name", "two words"}
                            << true;
    // The quoted span with tripled quotes becomes the single argument say "hi" $USER, with $USER
    // not expanded. ;|& arrives as plain text, so no shell interprets the command line.
    QTest::newRow("quotes, dollar and backquote")
        << R"(it's "quoted" $HOME)"
        << "$PWD `x`"
        << R"("say """hi""" $USER" ;|&)" << QStringList{R"(say "hi" $USER)", ";|&"} << true;
    // Percent signs and backslashes survive as written: %u is not treated as a field code, and
    // c:\temp keeps its backslash.
    QTest::newRow("backslash and percent")
        << R"(back\slash)"
        << "100% %f"
        << R"(50% %u c:\temp)" << QStringList{"50%", "%u", R"(c:\temp)"} << true;
    // GLib checks that the program exists before it expands %%, so no launcher
    // of this machine runs it; the file itself is correct.
    QTest::newRow("percent in the program's folder")
        << "100% %f"
        << "work" << QString() << QStringList() << false;
}

void TestWinShortcutInfo::writesValidEntryThatReadsBackAndLaunches()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, workingFolder);
    QFETCH(QString, arguments);
    QFETCH(QStringList, expectedArguments);
    QFETCH(bool, launchable);

    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath(programFolder));
    QVERIFY(dir.mkpath(workingFolder));
    // The space in "tvw child" means the program path itself needs quoting in the entry.
    const QString program = dir.filePath(programFolder + QStringLiteral("/tvw child"));
    QVERIFY(QFile::copy(TestChild::program(), program));
    const QString work = dir.filePath(workingFolder);
    // Nothing creates the autostart folder beforehand, so create() has to make the entry's parent
    // folder itself.
    const QString path = dir.filePath(QStringLiteral("autostart/Tessaview.desktop"));

    const WinShortcutInfo written(path, program, arguments, work,
                                  QStringLiteral("Plays $1 & 100%"));
    QVERIFY(written.create());

    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    QVERIFY(validate.waitForFinished());
    // Merged channels make the validator's warnings count as output, so the test fails on warnings
    // as well as on errors.
    QVERIFY2(validate.exitCode() == 0 && validate.readAll().isEmpty(), qPrintable(path));

    // The fields start empty, so read() has to supply every value compared below.
    WinShortcutInfo read(path, {}, {}, {}, {});
    QVERIFY(read.read());
    QCOMPARE(read.targetPath, written.targetPath);
    QCOMPARE(read.arguments, written.arguments);
    QCOMPARE(read.workingDirectory, written.workingDirectory);
    QCOMPARE(read.description, written.description);

    // Rows that cannot be launched stop after the read-back.
    if (!launchable)
        return;
    const QString record = dir.filePath(QStringLiteral("record.txt"));
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TVW_CHILD_RECORD"), record);
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), path});
    QVERIFY(launcher.waitForFinished());
    QCOMPARE(launcher.exitCode(), 0);
    // gio can return before the launched child has written its record, hence the retrying compare.
    QTRY_COMPARE(recordedLines(record), QStringList{work} + expectedArguments);
}

void TestWinShortcutInfo::missingFileLeavesRecordUnchanged()
{
    QTemporaryDir root;
    WinShortcutInfo info(root.filePath(QStringLiteral("missing.desktop")), QStringLiteral("/a"),
                         QStringLiteral("b"), QStringLiteral("/c"), QStringLiteral("d"));
    // read() fails and keeps every field as constructed, so a caller's values survive a missing
    // file.
    QVERIFY(!info.read());
    QCOMPARE(info.targetPath, QStringLiteral("/a"));
    QCOMPARE(info.arguments, QStringLiteral("b"));
    QCOMPARE(info.workingDirectory, QStringLiteral("/c"));
    QCOMPARE(info.description, QStringLiteral("d"));
}

void TestWinShortcutInfo::targetComparisonIsCaseSensitive()
{
    const WinShortcutInfo info(QString(), QStringLiteral("/opt/Tessaview/Tessaview"), QString(),
                               QString(), QString());
    QVERIFY(info.hasTarget(QStringLiteral("/opt/Tessaview/Tessaview")));
    // hasTarget compares the whole path exactly: a change of letter case or an added .exe both
    // fail.
    QVERIFY(!info.hasTarget(QStringLiteral("/opt/tessaview/Tessaview")));
    QVERIFY(!info.hasTarget(QStringLiteral("/opt/Tessaview/Tessaview.exe")));
}

QTEST_GUILESS_MAIN(TestWinShortcutInfo)
#include "tst_winshortcutinfo.moc"
