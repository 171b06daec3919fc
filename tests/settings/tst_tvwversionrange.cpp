/*
 * Data-driven Qt test of TvwVersionRange::contains: contains_data builds a table of current,
 * minimum and maximum version strings with the expected answer, and contains then runs once for
 * each row, fetching the three strings and comparing the call's result with that row's "inside"
 * column.
 */
#include "TvwVersionRange.h"

#include <QTest>

using namespace Tvwa;

class TestTvwVersionRange : public QObject
{
    Q_OBJECT

private slots:
    void contains_data();
    void contains();
};

void TestTvwVersionRange::contains_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("inside");

    // The maximum here, 1.0, lies below the current version, yet the row expects true because the
    // current version equals the minimum.
    QTest::newRow("equal to the minimum ignores the maximum") << "1.2"
                                                              << "1.2"
                                                              << "1.0" << true;
    // Expects 1.10 to rank above 1.9, as 10 is greater than 9, and to equal 1.10.0 at the maximum,
    // so a shorter version matches one padded with zeros.
    QTest::newRow("parts compare as numbers") << "1.10"
                                              << "1.9"
                                              << "1.10.0" << true;
    QTest::newRow("below the minimum") << "1.2"
                                       << "1.3"
                                       << "2" << false;
    QTest::newRow("above the maximum") << "2.0.1"
                                       << "1"
                                       << "2.0" << false;
    QTest::newRow("between both") << "3.0.0.0"
                                  << "2.5"
                                  << "3.1" << true;
    // The part "x" is expected to read as 0, so 1.x equals 1.0 and sits on both bounds.
    QTest::newRow("text counts as 0") << "1.x"
                                      << "1.0"
                                      << "1.0" << true;
}

void TestTvwVersionRange::contains()
{
    QFETCH(QString, current);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    // QTEST fetches "inside" itself and fails the row when the call's result differs from it.
    QTEST(TvwVersionRange::contains(current, minimum, maximum), "inside");
}

QTEST_GUILESS_MAIN(TestTvwVersionRange)
#include "tst_tvwversionrange.moc"
