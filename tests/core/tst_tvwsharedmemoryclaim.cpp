/*
 * Checks a shared-memory claim on the same kind of key: one holder at a time, with runningOwner
 * giving the holder's id or 0. Children started under copied executable names hold the key, or
 * leave a segment behind, from another process. When a killed holder's segment names a dead
 * process, the key is taken over. When it names a live process, the key stays held only if that
 * process runs the player or the monitor program.
 */
#include "TvwSharedMemoryClaim.h"

#include "TestChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

class TestTvwSharedMemoryClaim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void claimHoldsUntilReleased();
    void liveHolderInAnotherProcessRefusesSecondClaim();
    void killedHoldersSegmentIsTakenOver();
    void reusedProcessIdHoldsOnlyForOurPrograms_data();
    void reusedProcessIdHoldsOnlyForOurPrograms();

private:
    // The test child under another executable name.
    [[nodiscard]] QString childNamed(const QString& name) const
    {
        return m_programs.filePath(name);
    }

    // This is window number 11, padded to nine digits.
    const QString m_key = QStringLiteral("com.morlande.Tessaview.WID000000011.pid");
    QTemporaryDir m_programs;
};

void TestTvwSharedMemoryClaim::initTestCase()
{
    QVERIFY(m_programs.isValid());
    // Tessaview2 only starts like the player's name; it checks that matching the name is not done
    // by prefix.
    for (const char* name : {"Tessaview", "TESSAVIEW", "Tessaview2", "TvwKeeper"})
        QVERIFY(QFile::copy(TestChild::program(), childNamed(name)));
}

void TestTvwSharedMemoryClaim::claimHoldsUntilReleased()
{
    TvwSharedMemoryClaim first(m_key);
    QVERIFY(first.claim());
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), QCoreApplication::applicationPid());

    TvwSharedMemoryClaim second(m_key);
    QString error;
    QVERIFY(!second.claim(&error));
    // The refusal message includes the id of the process that holds the key.
    QVERIFY(error.contains(QString::number(QCoreApplication::applicationPid())));

    first.release();
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), 0);
    QVERIFY(second.claim());
}

void TestTvwSharedMemoryClaim::liveHolderInAnotherProcessRefusesSecondClaim()
{
    TestChild holder;
    QCOMPARE(holder.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), holder.processId());

    TvwSharedMemoryClaim claim(m_key);
    QVERIFY(!claim.claim());

    QVERIFY(holder.finish());
    QVERIFY(claim.claim());
}

void TestTvwSharedMemoryClaim::killedHoldersSegmentIsTakenOver()
{
    TestChild holder;
    QCOMPARE(holder.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    // SIGKILL leaves the segment behind with the dead process's id in it.
    holder.kill();

    TestChild next;
    // The leftover segment names a dead process, so the next child can claim the key.
    QCOMPARE(next.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    QCOMPARE(TvwSharedMemoryClaim::runningOwner(m_key), next.processId());

    TestChild third;
    // The third child is refused while the second one holds the key.
    QCOMPARE(third.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("refused"));
    QVERIFY(third.finish());
    QVERIFY(next.finish());
}

void TestTvwSharedMemoryClaim::reusedProcessIdHoldsOnlyForOurPrograms_data()
{
    QTest::addColumn<QString>("ownerProgram");
    QTest::addColumn<bool>("held");

    QTest::newRow("an unrelated process") << TestChild::program() << false;
    // Names match exactly apart from letter case, so Tessaview2 does not count as a player while
    // TESSAVIEW does.
    QTest::newRow("a name that only starts like the player's") << childNamed("Tessaview2") << false;
    QTest::newRow("a player") << childNamed("Tessaview") << true;
    QTest::newRow("a player, name in other letter case") << childNamed("TESSAVIEW") << true;
    QTest::newRow("the monitor") << childNamed("TvwKeeper") << true;
}

void TestTvwSharedMemoryClaim::reusedProcessIdHoldsOnlyForOurPrograms()
{
    QFETCH(QString, ownerProgram);
    QFETCH(bool, held);
    TestChild owner;
    QCOMPARE(owner.start({"wait"}, ownerProgram), QByteArray("ready"));
    // A crashed holder's segment that names the live process.
    TestChild crashed;
    // The child writes a segment that names the owner process, then is killed below, so the
    // segment outlives it.
    QCOMPARE(crashed.start({"hold", m_key, QString::number(owner.processId())}),
             QByteArray("held"));
    crashed.kill();

    TvwSharedMemoryClaim claim(m_key);
    // The claim succeeds exactly when the live process named in the segment runs a program other
    // than the player or the monitor.
    QCOMPARE(claim.claim(), !held);

    QVERIFY(owner.finish());
    // Once the owner has exited, the id in the segment names a dead process, so every row can
    // claim the key.
    QVERIFY(claim.claim());
}

QTEST_GUILESS_MAIN(TestTvwSharedMemoryClaim)
#include "tst_tvwsharedmemoryclaim.moc"
