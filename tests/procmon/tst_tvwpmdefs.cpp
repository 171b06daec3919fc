/*
 * Checks the window-id helpers, message type names, the keeper's command-line parsing and the
 * locale-to-language rule against tables of inputs and expected results. Each check is a
 * data-driven Qt Test pair: the _data slot adds typed columns and named rows, and the matching
 * slot fetches one row at a time and compares the call's result with it.
 */
#include "KeeperArguments.h"
#include "TvwPmDefs.h"

#include <QTest>

#include <vector>

class TestTvwPmDefs : public QObject
{
    Q_OBJECT

private slots:
    void windowIdFromNumber_data();
    void windowIdFromNumber();
    void windowNumberFromId_data();
    void windowNumberFromId();
    void messageTypeName_data();
    void messageTypeName();
    void parseArguments_data();
    void parseArguments();
    void languageOf_data();
    void languageOf();
};

void TestTvwPmDefs::windowIdFromNumber_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<QString>("id");
    // The number is zero-padded to nine digits after the "WID" prefix, so 1 becomes "WID000000001"
    // and 11 becomes "WID000000011".
    QTest::newRow("main window") << quint64(1) << "WID000000001";
    QTest::newRow("first sub window") << quint64(11) << "WID000000011";
    QTest::newRow("ten digits are written in full") << quint64(1234567890) << "WID1234567890";
}

void TestTvwPmDefs::windowIdFromNumber()
{
    QFETCH(quint64, number);
    QFETCH(QString, id);
    QCOMPARE(::windowIdFromNumber(number), id);
}

void TestTvwPmDefs::windowNumberFromId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<quint64>("number");
    QTest::newRow("main window") << "WID000000001" << quint64(1);
    QTest::newRow("prefix alone") << "WID" << quint64(0);
    // Characters after the prefix that are not digits give 0, the same result as no digits at all.
    QTest::newRow("letters after the prefix") << "WIDabcdefghi" << quint64(0);
    // Only the characters from the fourth on are read, so "XYZ000000005" still yields 5.
    QTest::newRow("first three characters not examined") << "XYZ000000005" << quint64(5);
}

void TestTvwPmDefs::windowNumberFromId()
{
    QFETCH(QString, id);
    QFETCH(quint64, number);
    QCOMPARE(::windowNumberFromId(id), number);
}

void TestTvwPmDefs::messageTypeName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // The words stay as the log files have always spelt them.
    QTest::newRow("information") << 1 << "Information";
    QTest::newRow("notice") << 2 << "Notice";
    QTest::newRow("warning") << 3 << "Warning";
    // Type 4 is expected to come back as "Warning", not a word of its own.
    QTest::newRow("error is named warning") << 4 << "Warning";
    QTest::newRow("unknown type") << 7 << "Unknown";
}

void TestTvwPmDefs::messageTypeName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(::messageTypeName(type), name);
}

void TestTvwPmDefs::parseArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("showWindow");
    QTest::addColumn<QString>("locale");
    // With no arguments after the program name, the window stays hidden and the locale is empty.
    QTest::newRow("nothing") << QStringList{} << false << "";
    QTest::newRow("-sw") << QStringList{"-sw"} << true << "";
    // Option names match in any letter case and in both the single-dash short form and the
    // double-dash long form.
    QTest::newRow("other letter cases")
        << QStringList{"--showwindow", "--LOCALE", "ja_JP"} << true << "ja_JP";
    QTest::newRow("-SW") << QStringList{"-SW"} << true << "";
    QTest::newRow("slash form is not an option") << QStringList{"/sw"} << false << "";
    // A trailing "-lc" with no value leaves the locale empty.
    QTest::newRow("-lc as the last argument") << QStringList{"-lc"} << false << "";
    // The word after "-lc" is not taken as its value when it is itself an option, so "-sw" still
    // turns the window on.
    QTest::newRow("-lc followed by -sw") << QStringList{"-lc", "-sw"} << true << "";
    QTest::newRow("last usable locale wins")
        << QStringList{"-lc", "en_US", "--locale", "ja_JP"} << false << "ja_JP";
    QTest::newRow("unknown arguments ignored")
        << QStringList{"--id", "x", "-lc", "ja_XX"} << false << "ja_XX";
}

void TestTvwPmDefs::parseArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, showWindow);
    QFETCH(QString, locale);
    // The program name goes first, as argv[0], so the listed arguments start at index 1.
    std::vector<QByteArray> bytes{QByteArray("TvwKeeper")};
    for (const QString& argument : std::as_const(arguments))
        bytes.push_back(argument.toLocal8Bit());
    // Every QByteArray is already in bytes before any pointer is taken, and bytes outlives the
    // parse call, so each argv entry points at live data.
    std::vector<const char*> argv;
    for (const QByteArray& argument : bytes)
        argv.push_back(argument.constData());

    const KeeperArguments parsed = KeeperArguments::parse(int(argv.size()), argv.data());
    QCOMPARE(parsed.showWindow, showWindow);
    QCOMPARE(parsed.locale, locale);
}

void TestTvwPmDefs::languageOf_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("ja_JP") << "ja_JP"
                           << "ja";
    QTest::newRow("ja_XX") << "ja_XX"
                           << "ja";
    // A language code is expected only when the locale names a territory too; "ja" on its own and
    // "C" both give an empty result.
    QTest::newRow("ja alone loads nothing") << "ja"
                                            << "";
    QTest::newRow("C locale") << "C"
                              << "";
}

void TestTvwPmDefs::languageOf()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(KeeperArguments::languageOf(locale), language);
}

QTEST_GUILESS_MAIN(TestTvwPmDefs)
#include "tst_tvwpmdefs.moc"
