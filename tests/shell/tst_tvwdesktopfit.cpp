/*
 * Tests that a window rectangle stored as JSON in a settings row, after
 * TvwWindowsSection::fromJson and TvwDesktopFit::within, is placed inside the desktop whatever its
 * numbers are. The rows push coordinates and sizes to and past the limits of int.
 */
#include "TvwDesktopFit.h"
#include "TvwWindowsSection.h"

#include <QTest>

#include <limits>

using namespace Tvwa;

namespace {

// These are qint64 so that windowsJson can also write sums that lie outside int.
constexpr qint64 IntMax = std::numeric_limits<int>::max();
constexpr qint64 IntMin = std::numeric_limits<int>::min();
// Two monitors of 1920 x 1080 side by side.
const QRect Desktop(0, 0, 3840, 1080);

// Writes the numbers as decimal text in the same shape as a stored Rect, so values outside int
// reach the parser unchanged.
QByteArray windowsJson(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return QStringLiteral(R"({"Rect":{"x":%1,"y":%2,"width":%3,"height":%4}})")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .toUtf8();
}

} // namespace

// A window rectangle read from a settings row, whatever its numbers, ends on the desktop.
class TestTvwDesktopFit : public QObject
{
    Q_OBJECT

private slots:
    void storedRectEndsOnDesktop_data();
    void storedRectEndsOnDesktop();
};

// The expected rules are these. A rectangle that fits is kept. A side wider or taller than the
// desktop shrinks to the desktop's size. A far edge past the desktop pulls the corner back so that
// edge meets the desktop's: 3840 − 800 = 3040 and 1080 − 700 = 380. A corner far below the desktop
// moves to the desktop's corner.
void TestTvwDesktopFit::storedRectEndsOnDesktop_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("expected");

    const QRect leftOfOrigin = Desktop.translated(-1920, 0);
    QTest::newRow("on the desktop, kept")
        << windowsJson(200, 150, 800, 600) << Desktop << QRect(200, 150, 800, 600);
    QTest::newRow("whole desktop, kept") << windowsJson(0, 0, 3840, 1080) << Desktop << Desktop;
    QTest::newRow("width and height of int's limit")
        << windowsJson(2, 2, IntMax, IntMax) << Desktop << Desktop;
    QTest::newRow("width of int's limit, height of 600")
        << windowsJson(100, 100, IntMax, 600) << Desktop << QRect(0, 100, 3840, 600);
    QTest::newRow("corner near int's limit, sizes of int's limit")
        << windowsJson(2147483000, 2147483000, IntMax, IntMax) << Desktop << Desktop;
    QTest::newRow("corner near int's limit, far edges beyond it")
        << windowsJson(2147483000, 2147483000, 800, 700) << Desktop << QRect(3040, 380, 800, 700);
    // With the corner at IntMax, the rectangle lands against the right and bottom edges: 1080 −
    // 600 = 480.
    QTest::newRow("corner at int's limit")
        << windowsJson(IntMax, IntMax, 800, 600) << Desktop << QRect(3040, 480, 800, 600);
    QTest::newRow("corner at int's lowest, sizes of int's limit")
        << windowsJson(IntMin, IntMin, IntMax, IntMax) << Desktop << Desktop;
    QTest::newRow("corner at int's lowest")
        << windowsJson(IntMin, IntMin, 800, 600) << Desktop << QRect(0, 0, 800, 600);
    // This desktop runs from −1920 to 1920, so a width clamped to 3840 starts at x = −1920.
    QTest::newRow("far edges beyond int, desktop left of the origin")
        << windowsJson(2, 2, IntMax, 600) << leftOfOrigin << QRect(-1920, 2, 3840, 600);
    // A width or height that is not positive cannot be fitted, so the default rectangle is
    // expected instead.
    QTest::newRow("negative width, no height, the default")
        << windowsJson(10, 10, -5, 0) << Desktop << TvwWindowsSection::defaultWindowRect();
    QTest::newRow("width of int's lowest, the default")
        << windowsJson(IntMax, 10, IntMin, 600) << Desktop
        << TvwWindowsSection::defaultWindowRect();
}

// Besides the exact rectangle, every row must give a valid rectangle lying wholly inside the
// desktop.
void TestTvwDesktopFit::storedRectEndsOnDesktop()
{
    QFETCH(QByteArray, json);
    QFETCH(QRect, desktop);
    QFETCH(QRect, expected);

    const QRect stored = TvwWindowsSection::fromJson(json).value(TvwWindowsSection::Rect).toRect();
    const QRect fitted = TvwDesktopFit::within(stored, desktop);
    QCOMPARE(fitted, expected);
    QVERIFY(fitted.isValid());
    QVERIFY(desktop.contains(fitted));
}

QTEST_GUILESS_MAIN(TestTvwDesktopFit)
#include "tst_tvwdesktopfit.moc"
