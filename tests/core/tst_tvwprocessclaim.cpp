/*
 * Checks a claim that lets only one process at a time hold a string key; runningOwner reports the
 * holder's process id, or 0 when the key is free. Claims are made both in this process and in
 * TestChild processes, whose replies ("claimed", "refused", "held", "ready") say what the child
 * did. The children run under copied executable names so that the holder's program name can vary.
 * The checks also cover killed holders, keys tied together by shareKeyFile, 200 keys held at once,
 * and a runtime folder with the wrong mode.
 */
#include "TvwProcessClaim.h"

#include "SharedKeyFiles.h"
#include "TestChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Tvwa;

namespace {

QString windowKey(int number)
{
    // Pads the window number to nine digits, so 11 gives WID000000011 and 1 gives WID000000001.
    return QStringLiteral("com.morlande.Tessaview.WID%1.pid").arg(number, 9, 10, QChar(u'0'));
}

} // namespace

class TestTvwProcessClaim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void claimHoldsUntilReleased();
    void liveHolderInAnotherProcessRefusesSecondClaim();
    void killedHoldersClaimIsFreeAtOnce();
    void idOfADeadHolderNeverHolds_data();
    void idOfADeadHolderNeverHolds();
    void keysThatSharedASystemKeyAreClaimedApart();
    void distinctIdsNeverShare();
    void unusableFolderRefusesSayingWhy();

private:
    // The test child under another executable name.
    [[nodiscard]] QString childNamed(const QString& name) const
    {
        return m_programs.filePath(name);
    }

    // Most checks use this one key, so each has to leave it free for the next: children are
    // finished or killed, and local claims go out of scope.
    const QString m_key = windowKey(11);
    // Holds the copies of the child program; QTemporaryDir removes them when the test object is
    // destroyed.
    QTemporaryDir m_programs;
};

void TestTvwProcessClaim::initTestCase()
{
    QVERIFY(m_programs.isValid());
    // Copies the child under names that differ only in letter case, plus a third name, so a
    // holder's executable name can be chosen per row.
    for (const char* name : {"Tessaview", "TESSAVIEW", "TvwKeeper"})
        QVERIFY(QFile::copy(TestChild::program(), childNamed(name)));
}

void TestTvwProcessClaim::claimHoldsUntilReleased()
{
    TvwProcessClaim first(m_key);
    QVERIFY(first.claim());
    QVERIFY(first.isClaimed());
    // A claim made in this process reports this process's own id as the owner.
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), QCoreApplication::applicationPid());

    TvwProcessClaim second(m_key);
    QString error;
    // A second claim on the same key is refused even from the process that already holds it, and
    // the error names both the key and the holding process.
    QVERIFY(!second.claim(&error));
    QCOMPARE(error, QStringLiteral("%1 is held by process %2")
                        .arg(m_key)
                        .arg(QCoreApplication::applicationPid()));

    first.release();
    QVERIFY(!first.isClaimed());
    // After release() the key has no owner, and the claim that was refused before can now succeed.
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), 0);
    QVERIFY(second.claim());
}

void TestTvwProcessClaim::liveHolderInAnotherProcessRefusesSecondClaim()
{
    TestChild holder;
    // The child replies "claimed" only once it holds the key, so runningOwner can be checked at
    // once.
    QCOMPARE(holder.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), holder.processId());

    TvwProcessClaim claim(m_key);
    QString error;
    QVERIFY(!claim.claim(&error));
    QVERIFY2(error.endsWith(QStringLiteral("held by process %1").arg(holder.processId())),
             qPrintable(error));

    // Once the holder has ended normally the key can be claimed here.
    QVERIFY(holder.finish());
    QVERIFY(claim.claim());
}

void TestTvwProcessClaim::killedHoldersClaimIsFreeAtOnce()
{
    TestChild holder;
    QCOMPARE(holder.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    // Killing the holder frees the key immediately, without any cleanup from the holder.
    holder.kill();
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), 0);

    TestChild next;
    QCOMPARE(next.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("claimed"));
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), next.processId());

    TestChild third;
    // The third child is refused while the second one holds the key.
    QCOMPARE(third.start({"claim", m_key}, childNamed("Tessaview")), QByteArray("refused"));
    QVERIFY(third.finish());
    next.kill();
    TvwProcessClaim claim(m_key);
    QVERIFY(claim.claim());
}

void TestTvwProcessClaim::idOfADeadHolderNeverHolds_data()
{
    QTest::addColumn<QString>("ownerProgram");

    QTest::newRow("an unrelated process") << TestChild::program();
    QTest::newRow("a player") << childNamed("Tessaview");
    QTest::newRow("a player, name in other letter case") << childNamed("TESSAVIEW");
    QTest::newRow("the monitor") << childNamed("TvwKeeper");
}

// Unlike the shared-memory claim, every row here expects the key free: a dead holder's claim that
// names a live process never holds, whatever program that process runs.
void TestTvwProcessClaim::idOfADeadHolderNeverHolds()
{
    QFETCH(QString, ownerProgram);
    // A killed holder whose id has since gone to a live process.
    TestChild owner;
    QCOMPARE(owner.start({"wait"}, ownerProgram), QByteArray("ready"));
    TestChild crashed;
    // The child records a claim that names the owner process's id, then is killed, so the record
    // outlives it.
    QCOMPARE(crashed.start({"hold", m_key, QString::number(owner.processId())}),
             QByteArray("held"));
    crashed.kill();

    QCOMPARE(TvwProcessClaim::runningOwner(m_key), 0);
    TvwProcessClaim claim(m_key);
    QVERIFY(claim.claim());
    QCOMPARE(TvwProcessClaim::runningOwner(m_key), QCoreApplication::applicationPid());
    QVERIFY(owner.finish());
}

void TestTvwProcessClaim::keysThatSharedASystemKeyAreClaimedApart()
{
    const QString first = windowKey(1);
    const QString second = windowKey(11);
    // Even after shareKeyFile ties the two keys together, a child holding the first key must not
    // block a claim on the second.
    QVERIFY(shareKeyFile(first, second));

    TestChild holder;
    QCOMPARE(holder.start({"claim", first}, childNamed("Tessaview")), QByteArray("claimed"));
    TvwProcessClaim claim(second);
    QString error;
    QVERIFY2(claim.claim(&error), qPrintable(error));
    QCOMPARE(TvwProcessClaim::runningOwner(first), holder.processId());
    QCOMPARE(TvwProcessClaim::runningOwner(second), QCoreApplication::applicationPid());
    QVERIFY(holder.finish());
    // Removes the files behind both keys so later checks do not find them.
    removeKeyFiles({first, second});
}

void TestTvwProcessClaim::distinctIdsNeverShare()
{
    std::vector<std::unique_ptr<TvwProcessClaim>> claims;
    // One process holds all 200 keys at once, and each claim has to succeed on its own.
    for (int number = 1; number <= 200; ++number) {
        claims.push_back(std::make_unique<TvwProcessClaim>(windowKey(number)));
        QVERIFY2(claims.back()->claim(), qPrintable(windowKey(number)));
    }
    for (int number = 1; number <= 200; ++number)
        QCOMPARE(TvwProcessClaim::runningOwner(windowKey(number)),
                 QCoreApplication::applicationPid());
}

void TestTvwProcessClaim::unusableFolderRefusesSayingWhy()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The claim uses a tessaview folder under XDG_RUNTIME_DIR and requires mode 0700; this one is
    // given 0755.
    QVERIFY(QDir(runtime.path()).mkdir(QStringLiteral("tessaview")));
    const QByteArray folder = QFile::encodeName(runtime.filePath(QStringLiteral("tessaview")));
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
    const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
    // The variable is restored right after the claim and before any check, so a failing check
    // cannot leave the environment changed.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    TvwProcessClaim claim(m_key);
    QString error;
    const bool claimed = claim.claim(&error);
    qputenv("XDG_RUNTIME_DIR", ownRuntime);
    QVERIFY(!claimed);
    QCOMPARE(error, QStringLiteral("Cannot claim %1: the folder %2 is not used: its mode is "
                                   "0755, not 0700")
                        .arg(m_key, QFile::decodeName(folder)));
}

QTEST_GUILESS_MAIN(TestTvwProcessClaim)
#include "tst_tvwprocessclaim.moc"
