/*
 * Data-driven tests of TvwCommandLine: parse turns an argument list, program path first, into
 * CommandLineOptions; validatedWindowId maps a raw id to the window id to run as; idWarning turns
 * a parsed result into start-up warning text. Each *_data slot fills rows that QTest passes one at
 * a time to the slot of the same name. The idWarning slot runs parse first, so its rows also
 * depend on how parse treats the value after --id.
 */
#include "TvwCommandLine.h"

#include <QTest>

using namespace Tvwa;

// The metatype must be declared so CommandLineOptions can be an addColumn type and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Tvwa::CommandLineOptions)

namespace {

// Builds an expected result field by field, arguments in the order of the assignments below. An
// empty QString stands for "no id given" and for "no locale given".
CommandLineOptions options(bool primaryScreen, bool noSilent, bool disableSubWindow,
                           bool withoutSplash, bool openSettings, const QString& rawId,
                           const QString& localeName)
{
    CommandLineOptions result;
    result.primaryScreen = primaryScreen;
    result.noSilent = noSilent;
    result.disableSubWindow = disableSubWindow;
    result.withoutSplashScreen = withoutSplash;
    result.openSettings = openSettings;
    result.rawId = rawId;
    result.localeName = localeName;
    return result;
}

} // namespace

class TestTvwCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void validatedWindowId_data();
    void validatedWindowId();
    void idWarning_data();
    void idWarning();
};

// Every row starts with the program path and expects it to set nothing. The second row expects
// flags to match regardless of case, with "-" or "_" between words or none at all, and in their
// short forms.
void TestTvwCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineOptions>("expected");

    const QString player = QStringLiteral("/opt/tessaview/Tessaview");
    QTest::newRow("no arguments") << QStringList{player}
                                  << options(false, false, false, false, false, {}, {});
    QTest::newRow("every flag in another form") << QStringList{player,
                                                               "--PRIMARY-SCREEN",
                                                               "-ns",
                                                               "--disable-sub",
                                                               "--without_splash",
                                                               "--without-splash",
                                                               "-OS"}
                                                << options(true, true, true, true, true, {}, {});
    QTest::newRow("id of a sub window")
        << QStringList{player, "--id", "WID000000011"}
        << options(false, false, false, false, false, "WID000000011", {});
    QTest::newRow("id written in capitals with a lower-case value")
        << QStringList{player, "--ID", "wid000000011"}
        << options(false, false, false, false, false, "wid000000011", {});
    // The element after --id starts with "-", so it is not taken as the value: rawId stays empty
    // and -os still sets openSettings.
    QTest::newRow("id followed by an option takes no value")
        << QStringList{player, "--id", "-os"} << options(false, false, false, false, true, {}, {});
    // "foo" is used up as the value of --id, so it is not scanned as an option, and -ps after it
    // still counts. rawId stays empty in the expectation.
    QTest::newRow("id value that is no window id is consumed")
        << QStringList{player, "--id", "foo", "-ps"}
        << options(true, false, false, false, false, {}, {});
    // A trailing --id with nothing after it must end the scan without reading past the list.
    QTest::newRow("id as the last element ends the scan")
        << QStringList{player, "-ps", "--id"} << options(true, false, false, false, false, {}, {});
    // The short form -id behaves like --id, and when both appear the last value replaces the
    // earlier one.
    QTest::newRow("short id form and a later id wins")
        << QStringList{player, "-id", "WID000000011", "--id", "WID000000012"}
        << options(false, false, false, false, false, "WID000000012", {});
    QTest::newRow("locale") << QStringList{player, "--locale", "ja_JP"}
                            << options(false, false, false, false, false, {}, "ja_JP");
    // -lc followed by an option takes no value, so localeName stays empty and --withoutSplash
    // still counts.
    QTest::newRow("locale followed by an option")
        << QStringList{player, "-lc", "--withoutSplash"}
        << options(false, false, false, true, false, {}, {});
    // A bare window id without --id is ignored like the unknown options.
    QTest::newRow("unknown elements are ignored")
        << QStringList{player, "--help", "WID000000011", "-x"}
        << options(false, false, false, false, false, {}, {});
}

// Each field is compared on its own, so a failure names the field that differs.
void TestTvwCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineOptions, expected);

    const CommandLineOptions parsed = TvwCommandLine::parse(arguments);
    QCOMPARE(parsed.primaryScreen, expected.primaryScreen);
    QCOMPARE(parsed.noSilent, expected.noSilent);
    QCOMPARE(parsed.disableSubWindow, expected.disableSubWindow);
    QCOMPARE(parsed.withoutSplashScreen, expected.withoutSplashScreen);
    QCOMPARE(parsed.openSettings, expected.openSettings);
    QCOMPARE(parsed.rawId, expected.rawId);
    QCOMPARE(parsed.localeName, expected.localeName);
}

// The rows expect a kept id to be "WID" followed by exactly nine ASCII digits whose value is 1 or
// at least 11. Anything else falls back to WID000000001. For example, WID000000010 is 10, which is
// below 11, so it becomes the main window's id.
void TestTvwCommandLine::validatedWindowId_data()
{
    QTest::addColumn<QString>("rawId");
    QTest::addColumn<QString>("windowId");

    QTest::newRow("empty is the main window") << ""
                                              << "WID000000001";
    QTest::newRow("sub window") << "WID000000011"
                                << "WID000000011";
    QTest::newRow("lower case fails the pattern") << "wid000000011"
                                                  << "WID000000001";
    QTest::newRow("too short") << "WID12"
                               << "WID000000001";
    QTest::newRow("too long") << "WID0000000111"
                              << "WID000000001";
    // These are digits in another script, not ASCII, so the pattern rejects them even though the
    // length is right.
    QTest::newRow("digits of another script") << "WID٠٠٠٠٠٠٠١١"
                                              << "WID000000001";
    QTest::newRow("number 0") << "WID000000000"
                              << "WID000000001";
    QTest::newRow("number 2, below the sub windows'") << "WID000000002"
                                                      << "WID000000001";
    QTest::newRow("number 10, below the sub windows'") << "WID000000010"
                                                       << "WID000000001";
    QTest::newRow("the last sub window") << "WID999999999"
                                         << "WID999999999";
}

void TestTvwCommandLine::validatedWindowId()
{
    QFETCH(QString, rawId);
    QFETCH(QString, windowId);

    QCOMPARE(TvwCommandLine::validatedWindowId(rawId), windowId);
}

// An empty QString in the "warning" column means no warning is expected.
void TestTvwCommandLine::idWarning_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("warning");

    const QString player = QStringLiteral("/opt/tessaview/Tessaview");
    // Builds the expected text with the rejected value and the window id actually used filled in.
    // QLatin1StringView is enough because every value passed in is an ASCII literal.
    const auto insteadOf = [](const char* value, const char* windowId) {
        return QStringLiteral("Start-up: --id \"%1\" is not a window id (WID000000001, or \"WID\" "
                              "and nine digits from 000000011 on); running as %2 instead.")
            .arg(QLatin1StringView(value), QLatin1StringView(windowId));
    };
    QTest::newRow("no id") << QStringList{player} << QString();
    QTest::newRow("a sub window's id") << QStringList{player, "--id", "WID000000011"} << QString();
    QTest::newRow("the main window's id")
        << QStringList{player, "-id", "WID000000001"} << QString();
    QTest::newRow("too short") << QStringList{player, "--id", "WID12"}
                               << insteadOf("WID12", "WID000000001");
    QTest::newRow("lower case") << QStringList{player, "--id", "wid000000011"}
                                << insteadOf("wid000000011", "WID000000001");
    QTest::newRow("a number below the sub windows'")
        << QStringList{player, "--id", "WID000000002"} << insteadOf("WID000000002", "WID000000001");
    QTest::newRow("no WID at all")
        << QStringList{player, "--id", "lobby"} << insteadOf("lobby", "WID000000001");
    // The first --id is valid and the second is not, so the warning names "lobby" but reports the
    // earlier WID000000011 as the window that runs.
    QTest::newRow("a later bad id keeps the earlier window")
        << QStringList{player, "--id", "WID000000011", "--id", "lobby"}
        << insteadOf("lobby", "WID000000011");
    // No value was taken after --id, so there is nothing to warn about.
    QTest::newRow("id followed by an option") << QStringList{player, "--id", "-os"} << QString();
}

void TestTvwCommandLine::idWarning()
{
    QFETCH(QStringList, arguments);
    // QTEST reads the "warning" column of the current row and compares it with the result.
    QTEST(TvwCommandLine::idWarning(TvwCommandLine::parse(arguments)), "warning");
}

// No application object is created, so nothing tested here may need one.
QTEST_APPLESS_MAIN(TestTvwCommandLine)
#include "tst_tvwcommandline.moc"
