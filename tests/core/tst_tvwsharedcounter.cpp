/*
 * Checks a counter of the live TvwSharedCounter instances in this process and in other processes.
 * readCount() includes the instance it is called on. A destroyed instance emits countHasRead and
 * countDowned once each. Instances in killed processes stop counting without running any cleanup.
 */
#include "TvwSharedCounter.h"

#include "TestChild.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tvwa;

class TestTvwSharedCounter : public QObject
{
    Q_OBJECT

private slots:
    void countsInstancesInThisProcess();
    void countsInstancesAcrossProcesses();
    void killedInstanceIsNotCounted();
    void manyInstancesCountEachOnce();
};

void TestTvwSharedCounter::countsInstancesInThisProcess()
{
    {
        TvwSharedCounter first;
        // A lone instance counts itself.
        QCOMPARE(first.readCount(), 1);
        auto second = std::make_unique<TvwSharedCounter>();
        QCOMPARE(first.readCount(), 2);

        QSignalSpy read(second.get(), &TvwSharedCounter::countHasRead);
        QSignalSpy downed(second.get(), &TvwSharedCounter::countDowned);
        // On destruction the second instance emits countHasRead with 1, the count without it, and
        // countDowned once.
        second.reset();
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toInt(), 1);
        QCOMPARE(downed.count(), 1);
        QCOMPARE(first.readCount(), 1);
    }
    // Nobody is left to count: counting starts afresh.
    TvwSharedCounter fresh;
    // Once every instance is gone, counting starts again at 1.
    QCOMPARE(fresh.readCount(), 1);
}

void TestTvwSharedCounter::countsInstancesAcrossProcesses()
{
    TvwSharedCounter own;
    TestChild child;
    // The child makes one instance and replies with the count it sees: this one plus its own.
    QCOMPARE(child.start({QStringLiteral("counter")}), QByteArray("ready 2"));
    QCOMPARE(own.readCount(), 2);

    QVERIFY(child.finish());
    QCOMPARE(own.readCount(), 1);
}

void TestTvwSharedCounter::killedInstanceIsNotCounted()
{
    TvwSharedCounter own;
    TestChild child;
    QCOMPARE(child.start({QStringLiteral("counter")}), QByteArray("ready 2"));
    child.kill();
    // The killed child's instance no longer counts, even though its destructor never ran.
    QCOMPARE(own.readCount(), 1);

    TestChild next;
    // A new child sees 2 again, so the slot the killed instance left behind is not counted.
    QCOMPARE(next.start({QStringLiteral("counter")}), QByteArray("ready 2"));
    QVERIFY(next.finish());
}

void TestTvwSharedCounter::manyInstancesCountEachOnce()
{
    std::vector<std::unique_ptr<TvwSharedCounter>> counters;
    for (int i = 0; i < 50; ++i)
        counters.push_back(std::make_unique<TvwSharedCounter>());
    // Gaps where instances went in between must not hide the ones after them.
    for (int i = 0; i < 50; i += 3)
        counters[i].reset();
    QCOMPARE(counters.back()->readCount(), 33);
    TvwSharedCounter again;
    // A new instance makes 34; the gaps left by the removed ones do not hide it.
    QCOMPARE(again.readCount(), 34);
}

QTEST_GUILESS_MAIN(TestTvwSharedCounter)
#include "tst_tvwsharedcounter.moc"
