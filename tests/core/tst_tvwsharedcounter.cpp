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
};

void TestTvwSharedCounter::countsInstancesInThisProcess()
{
    {
        TvwSharedCounter first;
        QCOMPARE(first.readCount(), 1);
        auto second = std::make_unique<TvwSharedCounter>();
        QCOMPARE(first.readCount(), 2);

        QSignalSpy read(second.get(), &TvwSharedCounter::countHasRead);
        QSignalSpy downed(second.get(), &TvwSharedCounter::countDowned);
        second.reset();
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toInt(), 1);
        QCOMPARE(downed.count(), 1);
        QCOMPARE(first.readCount(), 1);
    }
    // The last instance took the segment with it: counting starts afresh.
    TvwSharedCounter fresh;
    QCOMPARE(fresh.readCount(), 1);
}

void TestTvwSharedCounter::countsInstancesAcrossProcesses()
{
    TvwSharedCounter own;
    TestChild child;
    QCOMPARE(child.start({QStringLiteral("counter")}), QByteArray("ready 2"));
    QCOMPARE(own.readCount(), 2);

    QVERIFY(child.finish());
    QCOMPARE(own.readCount(), 1);
}

QTEST_GUILESS_MAIN(TestTvwSharedCounter)
#include "tst_tvwsharedcounter.moc"
