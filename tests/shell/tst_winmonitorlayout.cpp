/*
 * Tests WinMonitorLayout, which takes Qt-style screens (logical geometry, logical work area,
 * scale, dpi) and gives monitors in physical pixels. A screen keeps its top-left corner. Its size,
 * work-area offsets and dpi are multiplied by its scale. monitorAt and screenAreaAt find the
 * monitor by physical point. screenAreaAt returns the left monitor's work area, a logical-size
 * area for the scaled monitor while the point lies within that size, and the physical work area
 * beyond it. Points off every monitor give an empty rectangle.
 */
#include "WinMonitorLayout.h"

#include <QTest>

using namespace Tvwa;

using Screens = QList<WinMonitorLayout::Screen>;

class TestWinMonitorLayout : public QObject
{
    Q_OBJECT

private slots:
    void monitorsInPhysicalPixels();
    void screenAreaAt_data();
    void screenAreaAt();
};

namespace {

// LEFT 1920x1080 at 100 % with a panel of 40 at its bottom; RIGHT, 80 pixels
// further on, at 200 %: 1920x1080 physical, 960x540 logical, panel 20 on top.
Screens gapLayout()
{
    // Each entry is geometry, work area, scale and dpi, in that order. The right screen starts at
    // 2000, which leaves an 80-pixel gap after the left one.
    return {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0, 96.0},
            {QRect(2000, 0, 960, 540), QRect(2000, 20, 960, 520), 2.0, 96.0}};
}

} // namespace

void TestWinMonitorLayout::monitorsInPhysicalPixels()
{
    const QList<WinMonitorInfo> monitors = WinMonitorLayout(gapLayout()).monitors();
    QCOMPARE(monitors.size(), 2);
    QCOMPARE(monitors[0].rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(monitors[0].workRect, QRect(0, 0, 1920, 1040));
    QCOMPARE(monitors[0].dpi, 96);
    QCOMPARE(monitors[1].rect, QRect(2000, 0, 1920, 1080));
    // The work area's 20-pixel top offset and 520 height, doubled by the scale 2, give 40 and
    // 1040.
    QCOMPARE(monitors[1].workRect, QRect(2000, 40, 1920, 1040));
    // The dpi is 96 times the scale of 2.
    QCOMPARE(monitors[1].dpi, 192);
    QCOMPARE(monitors[1].scale, 2.0f);

    const WinMonitorLayout layout(gapLayout());
    // 3000,1000 lies past the logical 960x540 but inside the physical 1920x1080, so monitorAt
    // tests physical rectangles.
    QCOMPARE(layout.monitorAt(QPoint(3000, 1000))->rect, QRect(2000, 0, 1920, 1080));
    // x 1950 falls in the gap between 1920 and 2000, so monitorAt returns null.
    QVERIFY(!layout.monitorAt(QPoint(1950, 10)));
}

void TestWinMonitorLayout::screenAreaAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("area");
    QTest::newRow("left monitor: its work area") << QPoint(100, 100) << QRect(0, 0, 1920, 1040);
    QTest::newRow("left monitor's last pixel") << QPoint(1919, 1079) << QRect(0, 0, 1920, 1040);
    // The logical origin replaces the work area's top edge, which keeps its bottom.
    QTest::newRow("right monitor at 200 %: halved, from the screen's origin")
        << QPoint(2100, 100) << QRect(2000, 0, 960, 560);
    QTest::newRow("right monitor beyond its logical size: physical work area")
        << QPoint(3500, 900) << QRect(2000, 40, 1920, 1040);
    QTest::newRow("between the monitors") << QPoint(1950, 500) << QRect();
    QTest::newRow("left of everything") << QPoint(-5, 500) << QRect();
    // y 1080 is one past the left monitor's last row, so no monitor holds the point.
    QTest::newRow("below everything") << QPoint(100, 1080) << QRect();
}

void TestWinMonitorLayout::screenAreaAt()
{
    QFETCH(QPoint, point);
    QFETCH(QRect, area);
    QCOMPARE(WinMonitorLayout(gapLayout()).screenAreaAt(point), area);
}

QTEST_GUILESS_MAIN(TestWinMonitorLayout)
#include "tst_winmonitorlayout.moc"
