/*
 * Checks a value type that records where a window was pinned: its rectangle, its monitor's
 * rectangle, the monitor DPI and the window state. The checks cover reading it from JSON, writing
 * it back, comparing values, which setters emit change signals, and its metatype registration.
 * Most checks start from pinnedOnSecondMonitor, which sets every field away from its default. That
 * way a fresh default value can never pass for a copy.
 */
#include "TvwPinnedWindowInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

namespace {

// Every field differs from a default-built value (DPI 144 instead of 96, maximised state), so a
// lost field shows up in any comparison.
TvwPinnedWindowInfo pinnedOnSecondMonitor()
{
    TvwPinnedWindowInfo info;
    info.setWindowRect(QRect(2000, 100, 800, 600));
    info.setMonitorRect(QRect(1920, 0, 1920, 1080));
    info.setMonitorDpi(144);
    info.setWindowState(Qt::WindowMaximized);
    return info;
}

QJsonValue parse(const char* json)
{
    // QJsonDocument::fromJson gives an empty document on malformed text, so a mistyped literal
    // here would quietly become the empty-object case.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestTvwPinnedWindowInfo : public QObject
{
    Q_OBJECT

private slots:
    void fromJson_data();
    void fromJson();
    void jsonFormHasKeyNamesInOrder();
    void roundTripKeepsAllButState();
    void comparisonIncludesState();
    void settersSignalOnlyRealChanges();
    void clearAndAssignmentAreSilent();
    void registeredUnderBothNames();
};

void TestTvwPinnedWindowInfo::fromJson_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<QRect>("windowRect");
    QTest::addColumn<QRect>("monitorRect");
    QTest::addColumn<int>("monitorDpi");

    // Inputs that are not objects, or are empty objects, give null rectangles and the 96 DPI
    // default.
    QTest::newRow("empty object") << QJsonValue(QJsonObject()) << QRect() << QRect() << 96;
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2}) << QRect() << QRect() << 96;
    QTest::newRow("number") << QJsonValue(120) << QRect() << QRect() << 96;
    // Key matching ignores letter case both for the top-level keys and for the members inside a
    // rectangle object.
    QTest::newRow("keys ignore letter case")
        << parse(R"({"monitordpi": 120, "WINDOWRECT": {"X": 5, "Y": 6, "Width": 7, "Height": 8}})")
        << QRect(5, 6, 7, 8) << QRect() << 120;
    // The DPI is taken only from an integral JSON number; a string or a fraction leaves the
    // default 96.
    QTest::newRow("dpi as text falls back to 96")
        << parse(R"({"MonitorDpi": "120"})") << QRect() << QRect() << 96;
    QTest::newRow("fractional dpi falls back to 96")
        << parse(R"({"MonitorDpi": 120.5})") << QRect() << QRect() << 96;
    // A rectangle object is read member by member: x alone gives QRect(10, 0, 0, 0), a width given
    // as text counts as missing (0), and unknown members such as depth or Other are ignored.
    QTest::newRow("missing rectangle members are 0, others ignored")
        << parse(R"({"MonitorRect": {"x": 10, "width": "7", "depth": 3}, "Other": 1})") << QRect()
        << QRect(10, 0, 0, 0) << 96;
}

void TestTvwPinnedWindowInfo::fromJson()
{
    QFETCH(QJsonValue, json);
    QFETCH(QRect, windowRect);
    QFETCH(QRect, monitorRect);
    QFETCH(int, monitorDpi);

    const TvwPinnedWindowInfo info(json);

    QCOMPARE(info.windowRect(), windowRect);
    QCOMPARE(info.monitorRect(), monitorRect);
    QCOMPARE(info.monitorDpi(), monitorDpi);
    // The window state is never read from JSON, so it is 0 for every row.
    QCOMPARE(info.windowState(), 0);
}

void TestTvwPinnedWindowInfo::jsonFormHasKeyNamesInOrder()
{
    TvwPinnedWindowInfo info;
    info.setWindowRect(QRect(1, 2, 3, 4));

    // QJsonObject keeps its keys sorted, so the compact text has a fixed order; the unset monitor
    // rectangle is still written, as all zeros, and DPI 96 is written out too.
    QCOMPARE(QJsonDocument(info.toJson()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"MonitorDpi":96,)"
                        R"("MonitorRect":{"height":0,"width":0,"x":0,"y":0},)"
                        R"("WindowRect":{"height":4,"width":3,"x":1,"y":2}})"));
}

void TestTvwPinnedWindowInfo::roundTripKeepsAllButState()
{
    const TvwPinnedWindowInfo original = pinnedOnSecondMonitor();

    const TvwPinnedWindowInfo read(original.toJson());

    QCOMPARE(read.windowRect(), original.windowRect());
    QCOMPARE(read.monitorRect(), original.monitorRect());
    QCOMPARE(read.monitorDpi(), original.monitorDpi());
    // The state is not part of the JSON form, so the maximised state of the original comes back as
    // 0.
    QCOMPARE(read.windowState(), 0);
}

void TestTvwPinnedWindowInfo::comparisonIncludesState()
{
    const TvwPinnedWindowInfo maximised = pinnedOnSecondMonitor();
    TvwPinnedWindowInfo normal = maximised;
    QVERIFY(normal == maximised);

    normal.setWindowState(Qt::WindowNoState);

    QVERIFY(normal != maximised);
    // Equality compares the state but the JSON form leaves it out, so two unequal values can
    // serialize to the same object.
    QCOMPARE(normal.toJson(), maximised.toJson());
}

void TestTvwPinnedWindowInfo::settersSignalOnlyRealChanges()
{
    TvwPinnedWindowInfo info = pinnedOnSecondMonitor();
    QSignalSpy dpiSpy(&info, &TvwPinnedWindowInfo::monitorDpiChanged);
    QSignalSpy windowSpy(&info, &TvwPinnedWindowInfo::windowRectChanged);
    QSignalSpy monitorSpy(&info, &TvwPinnedWindowInfo::monitorRectChanged);

    // Each setter is given the value the field already holds, and none of the three may emit.
    info.setMonitorDpi(144);
    info.setWindowRect(info.windowRect());
    info.setMonitorRect(info.monitorRect());
    QCOMPARE(dpiSpy.count() + windowSpy.count() + monitorSpy.count(), 0);

    info.setMonitorDpi(120);
    info.setWindowRect(QRect(0, 0, 10, 10));
    info.setMonitorRect(QRect(0, 0, 100, 100));
    QCOMPARE(dpiSpy.count(), 1);
    // monitorDpiChanged carries the new value as its first argument.
    QCOMPARE(dpiSpy.first().first().toInt(), 120);
    QCOMPARE(windowSpy.count(), 1);
    QCOMPARE(monitorSpy.count(), 1);
}

void TestTvwPinnedWindowInfo::clearAndAssignmentAreSilent()
{
    TvwPinnedWindowInfo info = pinnedOnSecondMonitor();
    QSignalSpy dpiSpy(&info, &TvwPinnedWindowInfo::monitorDpiChanged);
    QSignalSpy windowSpy(&info, &TvwPinnedWindowInfo::windowRectChanged);
    QSignalSpy monitorSpy(&info, &TvwPinnedWindowInfo::monitorRectChanged);

    // clear() brings back the defaults without emitting, even though all three watched fields
    // change.
    info.clear();
    QVERIFY(info == TvwPinnedWindowInfo());

    // Assignment also replaces every field without emitting any of the change signals.
    info = pinnedOnSecondMonitor();
    QVERIFY(info == pinnedOnSecondMonitor());
    QCOMPARE(dpiSpy.count() + windowSpy.count() + monitorSpy.count(), 0);
}

void TestTvwPinnedWindowInfo::registeredUnderBothNames()
{
    const TvwPinnedWindowInfo info = pinnedOnSecondMonitor();
    const QMetaType type = QMetaType::fromType<TvwPinnedWindowInfo>();

    // Looking up either the bare name or the namespace-qualified name must give the same metatype.
    QCOMPARE(QMetaType::fromName("TvwPinnedWindowInfo"), type);
    QCOMPARE(QMetaType::fromName("Tvwa::TvwPinnedWindowInfo"), type);
    // Carrying the value through a QVariant keeps it equal to the original.
    const QVariant carried = QVariant::fromValue(info);
    QVERIFY(carried.value<TvwPinnedWindowInfo>() == info);
}

QTEST_GUILESS_MAIN(TestTvwPinnedWindowInfo)
#include "tst_tvwpinnedwindowinfo.moc"
