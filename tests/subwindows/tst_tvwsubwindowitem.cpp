/*
 * Checks TvwSubWindowItem as a QObject that also behaves as a value. The checks cover its defaults
 * and the paired properties name/windowName and id/wid, which notify both of their signals with
 * the written one first. They also check that setting a value already held emits nothing, and that
 * copying, assignment and queued delivery to another thread carry every value while leaving
 * parents alone. filledItem gives one item with every property moved off its default, and
 * compareValues checks all nine getters, so the copy tests share one reference. ItemSink and
 * ItemSource are a signal pair that passes a list of items across a thread by a queued connection.
 */
#include "TvwSubWindowItem.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Tvwa;

namespace {

// Every property is set away from the default that defaults() checks, so a copy that dropped any
// one of them would fail compareValues. The values are the same ones
// setterWithSameValueEmitsNothing_data writes back, so each of those writes is a no-op.
TvwSubWindowItem filledItem()
{
    TvwSubWindowItem item;
    item.setInitialEdit(true);
    item.setRunning(true);
    item.setLastUpdated(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890)));
    item.setId(QStringLiteral("WID000000012"));
    item.setName(QStringLiteral("Lobby"));
    item.setWindowRect(QRect(10, 20, 300, 400));
    item.setAutoStart(true);
    item.setWindowState(4);
    item.setWindowPinning(true);
    return item;
}

// One QCOMPARE per getter, so a failure names the property. A failing QCOMPARE returns from this
// helper only; the failure is still recorded for the calling test.
void compareValues(const TvwSubWindowItem& actual, const TvwSubWindowItem& expected)
{
    QCOMPARE(actual.initialEdit(), expected.initialEdit());
    QCOMPARE(actual.running(), expected.running());
    QCOMPARE(actual.lastUpdated(), expected.lastUpdated());
    QCOMPARE(actual.id(), expected.id());
    QCOMPARE(actual.name(), expected.name());
    QCOMPARE(actual.windowRect(), expected.windowRect());
    QCOMPARE(actual.autoStart(), expected.autoStart());
    QCOMPARE(actual.windowState(), expected.windowState());
    QCOMPARE(actual.windowPinning(), expected.windowPinning());
}

// Receives item copies on the thread it lives on.
class ItemSink : public QObject
{
    Q_OBJECT

public:
    // Written by take on the sink's thread, and read by the test only after that thread has been
    // waited for.
    QList<TvwSubWindowItem> received;

public slots:
    // Replaces rather than appends, so received holds the last list delivered.
    void take(const QList<Tvwa::TvwSubWindowItem>& items) { received = items; }
};

class ItemSource : public QObject
{
    Q_OBJECT

signals:
    // Over a queued connection Qt copies the argument into the event, so each receiver gets its
    // own items rather than the sender's objects.
    void items(const QList<Tvwa::TvwSubWindowItem>& items);
};

} // namespace

class TestTvwSubWindowItem : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void pairedPropertiesNotifyBothInOrder_data();
    void pairedPropertiesNotifyBothInOrder();
    void setterWithSameValueEmitsNothing_data();
    void setterWithSameValueEmitsNothing();
    void copyTakesNoParent();
    void assignmentKeepsTargetParentAndEmitsNothing();
    void copiesCrossThreadsAsValues();
};

// A fresh item has both flags false, an invalid time, empty id and name, a null rect, state 0 and
// pinning off.
void TestTvwSubWindowItem::defaults()
{
    const TvwSubWindowItem item;
    QCOMPARE(item.initialEdit(), false);
    QCOMPARE(item.running(), false);
    QVERIFY(!item.lastUpdated().isValid());
    QCOMPARE(item.id(), QString());
    QCOMPARE(item.name(), QString());
    QVERIFY(item.windowRect().isNull());
    QCOMPARE(item.autoStart(), false);
    QCOMPARE(item.windowState(), 0);
    QCOMPARE(item.windowPinning(), false);
}

// Each row writes one property of a pair and expects that property's own signal first, then its
// partner's. One string serves for both pairs, and it must read back through the written property.
void TestTvwSubWindowItem::pairedPropertiesNotifyBothInOrder_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QStringList>("expectedOrder");

    QTest::newRow("name") << QByteArray("name") << QStringList{"nameChanged", "windowNameChanged"};
    QTest::newRow("windowName") << QByteArray("windowName")
                                << QStringList{"windowNameChanged", "nameChanged"};
    QTest::newRow("id") << QByteArray("id") << QStringList{"idChanged", "widChanged"};
    QTest::newRow("wid") << QByteArray("wid") << QStringList{"widChanged", "idChanged"};
}

void TestTvwSubWindowItem::pairedPropertiesNotifyBothInOrder()
{
    QFETCH(QByteArray, property);
    QFETCH(QStringList, expectedOrder);

    TvwSubWindowItem item;
    QStringList order;
    // record makes one lambda per signal; each keeps the name pointer, which points at a string
    // literal and so outlives the connections.
    const auto record = [&order](const char* name) {
        return [&order, name] { order.append(QString::fromLatin1(name)); };
    };
    connect(&item, &TvwSubWindowItem::nameChanged, this, record("nameChanged"));
    connect(&item, &TvwSubWindowItem::windowNameChanged, this, record("windowNameChanged"));
    connect(&item, &TvwSubWindowItem::idChanged, this, record("idChanged"));
    connect(&item, &TvwSubWindowItem::widChanged, this, record("widChanged"));
    // setProperty goes through the meta-object, so the row's property name picks the setter. It
    // returns false for a name the class does not declare, which fails here before the order is
    // checked.
    QVERIFY(item.setProperty(property, QStringLiteral("WID000000011")));
    QCOMPARE(order, expectedOrder);
    QCOMPARE(item.property(property).toString(), QStringLiteral("WID000000011"));
}

// Each value equals what filledItem already set, so every setter is handed the value it holds.
void TestTvwSubWindowItem::setterWithSameValueEmitsNothing_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("initialEdit") << QByteArray("initialEdit") << QVariant(true);
    QTest::newRow("windowName") << QByteArray("windowName") << QVariant(QStringLiteral("Lobby"));
    QTest::newRow("wid") << QByteArray("wid") << QVariant(QStringLiteral("WID000000012"));
    QTest::newRow("windowRect") << QByteArray("windowRect") << QVariant(QRect(10, 20, 300, 400));
    QTest::newRow("autoStart") << QByteArray("autoStart") << QVariant(true);
    QTest::newRow("running") << QByteArray("running") << QVariant(true);
    QTest::newRow("lastUpdated") << QByteArray("lastUpdated")
                                 << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890)));
    QTest::newRow("windowState") << QByteArray("windowState") << QVariant(4);
    QTest::newRow("windowPinning") << QByteArray("windowPinning") << QVariant(true);
}

void TestTvwSubWindowItem::setterWithSameValueEmitsNothing()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    TvwSubWindowItem item = filledItem();
    QList<std::shared_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = item.metaObject();
    // Spies on every signal TvwSubWindowItem declares itself: starting at methodOffset skips the
    // base classes' signals, such as destroyed.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.append(std::make_shared<QSignalSpy>(&item, meta->method(i)));
    }
    // After the write, every spy must still be at zero, including the partner signal of a paired
    // property.
    QVERIFY(item.setProperty(property, value));
    for (const auto& spy : std::as_const(spies))
        QCOMPARE(spy->count(), 0);
}

// source gets its values by assignment, which keeps its owner. The copy constructor must not take
// that owner along, and it must still copy every value.
void TestTvwSubWindowItem::copyTakesNoParent()
{
    QObject owner;
    TvwSubWindowItem source(&owner);
    source = filledItem();

    const TvwSubWindowItem copy(source);
    QCOMPARE(copy.parent(), nullptr);
    compareValues(copy, source);
}

// Assignment copies all values but emits nothing on the target; two spies on representative
// signals stay at zero. The target keeps its own owner rather than taking the source's.
void TestTvwSubWindowItem::assignmentKeepsTargetParentAndEmitsNothing()
{
    QObject sourceOwner;
    QObject targetOwner;
    TvwSubWindowItem source(&sourceOwner);
    source = filledItem();
    TvwSubWindowItem target(&targetOwner);
    QSignalSpy nameSpy(&target, &TvwSubWindowItem::nameChanged);
    QSignalSpy rectSpy(&target, &TvwSubWindowItem::windowRectChanged);

    target = source;

    QCOMPARE(target.parent(), &targetOwner);
    compareValues(target, source);
    QCOMPARE(nameSpy.count(), 0);
    QCOMPARE(rectSpy.count(), 0);
}

// A list holding one parented item and one free item is sent to a sink on another thread. Each
// delivered copy must arrive with no parent and equal to filledItem.
void TestTvwSubWindowItem::copiesCrossThreadsAsValues()
{
    QThread thread;
    ItemSink sink;
    // Moved before the thread starts, so take runs on the worker's event loop.
    sink.moveToThread(&thread);
    ItemSource source;
    connect(&source, &ItemSource::items, &sink, &ItemSink::take, Qt::QueuedConnection);
    thread.start();

    QObject owner;
    TvwSubWindowItem parented(&owner);
    parented = filledItem();
    // Returns at once; the copied list waits in the worker's event queue.
    emit source.items({parented, filledItem()});
    // Runs after the delivery above: events reach the thread in order.
    QMetaObject::invokeMethod(
        &sink, [] {}, Qt::BlockingQueuedConnection);

    // quit and wait end the worker before received is read, so the read does not race the worker's
    // write; the five-second cap turns a hang into a failure.
    thread.quit();
    QVERIFY(thread.wait(5000));
    QCOMPARE(sink.received.size(), 2);
    for (const TvwSubWindowItem& item : std::as_const(sink.received)) {
        QCOMPARE(item.parent(), nullptr);
        compareValues(item, filledItem());
    }
}

QTEST_GUILESS_MAIN(TestTvwSubWindowItem)
#include "tst_tvwsubwindowitem.moc"
