/*
 * Checks TvwCom's stored window id, its app-data path with a fallback, and expandVariables over
 * percent, dollar and brace references, using TVWT_ variables set in initTestCase. TVWT_NOPE is
 * unset so that it stands for an unknown name. TVWT_REF holds a reference, which shows that
 * inserted values are not expanded again.
 */
#include "TvwCom.h"

#include <QStandardPaths>
#include <QTest>

using namespace Tvwa;

class TestTvwCom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesBeforeStartUpStoresThem();
    void windowIdIsStoredUpperCase();
    void expandVariables_data();
    void expandVariables();
};

void TestTvwCom::initTestCase()
{
    qputenv("TVWT_DIR", "/home/a");
    qputenv("TVWT_EMPTY", "");
    qputenv("TVWT_REF", "%PATH%");
    qputenv("TVWT_A", "x");
    qputenv("TVWT_B", "y");
    // A name containing a space can only be reached through the percent form.
    qputenv("TVWT SPACE", "s");
    qunsetenv("TVWT_NOPE");
}

void TestTvwCom::valuesBeforeStartUpStoresThem()
{
    // This test runs before windowIdIsStoredUpperCase, so no id has been set yet.
    QCOMPARE(TvwCom::windowId(), QString());

    const QString fallback = TvwCom::appDataPath();
    QVERIFY(fallback.startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'));
    QVERIFY(fallback.endsWith(QStringLiteral("/Tessaview")));

    TvwCom::setAppDataPath(QStringLiteral("/data/x"));
    QCOMPARE(TvwCom::appDataPath(), QStringLiteral("/data/x"));
    // Setting an empty path brings back the fallback under the generic data location.
    TvwCom::setAppDataPath(QString());
    QCOMPARE(TvwCom::appDataPath(), fallback);
}

void TestTvwCom::windowIdIsStoredUpperCase()
{
    TvwCom::setWindowId(QStringLiteral("wid000000011"));
    QCOMPARE(TvwCom::windowId(), QStringLiteral("WID000000011"));
}

void TestTvwCom::expandVariables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("percent form") << "%TVWT_DIR%/x"
                                  << "/home/a/x";
    QTest::newRow("dollar form") << "$TVWT_DIR/x"
                                 << "/home/a/x";
    QTest::newRow("brace form") << "${TVWT_DIR}/x"
                                << "/home/a/x";
    QTest::newRow("unknown percent form disappears") << "a%TVWT_NOPE%b"
                                                     << "ab";
    QTest::newRow("unknown dollar form disappears") << "a$TVWT_NOPE/b"
                                                    << "a/b";
    QTest::newRow("unknown brace form disappears") << "a${TVWT_NOPE}b"
                                                   << "ab";
    QTest::newRow("empty variable disappears") << "a%TVWT_EMPTY%$TVWT_EMPTY${TVWT_EMPTY}b"
                                               << "ab";
    QTest::newRow("names are case-sensitive") << "a%tvwt_a%b"
                                              << "ab";
    QTest::newRow("name with a space") << "%TVWT SPACE%"
                                       << "s";
    // Any text between two percent signs is taken as a name. Here '% sure, 50%' is an unknown name
    // and vanishes, leaving '100' and ' off'.
    QTest::newRow("text between two percent signs is a name") << "100% sure, 50% off"
                                                              << "100 off";
    QTest::newRow("inserted value is not expanded again") << "%TVWT_REF%"
                                                          << "%PATH%";
    QTest::newRow("adjacent references") << "%TVWT_A%%TVWT_B%"
                                         << "xy";
    // Once %TVWT_A% has used the signs on both sides of it, the last percent sign has no partner
    // and stays.
    QTest::newRow("shared percent sign belongs to the first") << "%TVWT_A%TVWT_B%"
                                                              << "xTVWT_B%";
    QTest::newRow("dollar form ends at punctuation") << "$TVWT_A.txt"
                                                     << "x.txt";
    // The dollar form reads the longest name it can, TVWT_Ax, which is unknown, so the result is
    // empty.
    QTest::newRow("dollar form takes every name character") << "$TVWT_Ax"
                                                            << "";
    // The percent pair takes '$TVWT_A' as a name, and that name is unknown.
    QTest::newRow("percent pair wins over dollar inside") << "%$TVWT_A%"
                                                          << "";
    // The empty pair at each end is not a reference, so only the inner name expands and the result
    // is %x%.
    QTest::newRow("nested percent") << "%%TVWT_A%%"
                                    << "%x%";
    // The brace name runs to the first closing brace, so 'TVWT_A${TVWT_B' is looked up. It is
    // unknown, and only the last brace is left.
    QTest::newRow("nested brace ends at first closing brace") << "${TVWT_A${TVWT_B}}"
                                                              << "}";
    QTest::newRow("reference after a value") << "%TVWT_A%$TVWT_B"
                                             << "xy";
    // A reference without its closing sign stays as written. So do a dollar sign not followed by a
    // name, empty braces and a bare pair of percent signs.
    QTest::newRow("unterminated percent") << "%TVWT_A"
                                          << "%TVWT_A";
    QTest::newRow("unterminated brace") << "${TVWT_A"
                                        << "${TVWT_A";
    QTest::newRow("lone dollar") << "$"
                                 << "$";
    QTest::newRow("dollar and digit") << "$1"
                                      << "$1";
    QTest::newRow("open brace only") << "${"
                                     << "${";
    QTest::newRow("empty braces") << "${}"
                                  << "${}";
    QTest::newRow("two percent signs") << "%%"
                                       << "%%";
    QTest::newRow("empty text") << ""
                                << "";
}

void TestTvwCom::expandVariables()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TvwCom::expandVariables(text), expected);
}

QTEST_GUILESS_MAIN(TestTvwCom)
#include "tst_tvwcom.moc"
