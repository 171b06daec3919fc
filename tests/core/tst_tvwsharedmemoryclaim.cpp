#include "TvwSharedMemoryClaim.h"

#include "TestChild.h"

#include <QCoreApplication>
#include <QTest>

using namespace Tvwa;

class TestTvwSharedMemoryClaim : public QObject
{
    Q_OBJECT

private slots:
    void claimHoldsUntilReleased();
    void liveHolderInAnotherProcessRefusesSecondClaim();
    void killedHoldersSegmentIsTakenOver();

private:
    const QString m_key = QStringLiteral("com.morlande.Tessaview.WID000000011.pid");
};

void TestTvwSharedMemoryClaim::claimHoldsUntilReleased()
{
    TvwSharedMemoryClaim first(m_key);
    QVERIFY(first.claim());
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), QCoreApplication::applicationPid());

    TvwSharedMemoryClaim second(m_key);
    QString error;
    QVERIFY(!second.claim(&error));
    QVERIFY(error.contains(QString::number(QCoreApplication::applicationPid())));

    first.release();
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), 0);
    QVERIFY(second.claim());
}

void TestTvwSharedMemoryClaim::liveHolderInAnotherProcessRefusesSecondClaim()
{
    TestChild holder;
    QCOMPARE(holder.start({QStringLiteral("claim"), m_key}), QByteArray("claimed"));
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), holder.processId());

    TvwSharedMemoryClaim claim(m_key);
    QVERIFY(!claim.claim());

    QVERIFY(holder.finish());
    QVERIFY(claim.claim());
}

void TestTvwSharedMemoryClaim::killedHoldersSegmentIsTakenOver()
{
    TestChild holder;
    QCOMPARE(holder.start({QStringLiteral("claim"), m_key}), QByteArray("claimed"));
    // SIGKILL leaves the segment behind with the dead process's id in it.
    holder.kill();

    TvwSharedMemoryClaim claim(m_key);
    QVERIFY(claim.claim());
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), QCoreApplication::applicationPid());

    TestChild next;
    QCOMPARE(next.start({QStringLiteral("claim"), m_key}), QByteArray("refused"));
    QVERIFY(next.finish());
}

QTEST_GUILESS_MAIN(TestTvwSharedMemoryClaim)
#include "tst_tvwsharedmemoryclaim.moc"
