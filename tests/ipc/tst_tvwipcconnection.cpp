// One peer's connection on a socket pair, with the byte budget it shares with other peers.
#include "IpcTestPeer.h"
#include "TvwIpcByteBudget.h"
#include "TvwIpcConnection.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

using namespace Tvwa;

namespace {

// Room for one large unfinished request, and a little more.
constexpr qint64 BudgetBytes = 80 * 1024;

// Whether another peer could hold the bytes now; leaves the budget as it was.
bool fits(TvwIpcByteBudget& budget, qint64 bytes)
{
    qint64 held = 0;
    if (!budget.hold(held, bytes))
        return false;
    (void)budget.hold(held, 0);
    return true;
}

} // namespace

class TestTvwIpcConnection : public QObject
{
    Q_OBJECT

private slots:
    void closedPeerLeavesTheBudgetAtOnce_data();
    void closedPeerLeavesTheBudgetAtOnce();
};

void TestTvwIpcConnection::closedPeerLeavesTheBudgetAtOnce_data()
{
    QTest::addColumn<bool>("peerHangsUp");
    QTest::newRow("closed by the server") << false;
    QTest::newRow("peer hung up") << true;
}

// A full server closes a peer to serve another in the same turn of its event loop: the bytes
// must be free by then, not once the closed connection is deleted.
void TestTvwIpcConnection::closedPeerLeavesTheBudgetAtOnce()
{
    QFETCH(bool, peerHangsUp);
    int pair[2] = {-1, -1};
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const auto budget = std::make_shared<TvwIpcByteBudget>(BudgetBytes);
    QPointer<TvwIpcConnection> connection = new TvwIpcConnection(pair[0], 30000, budget, nullptr);
    QSignalSpy closed(connection.get(), &TvwIpcConnection::closed);

    const QByteArray unfinished =
        IpcTestPeer::frame(QStringLiteral("(X)[SET_NAME]").leftJustified(65536, u'n')).chopped(1);
    QCOMPARE(::write(pair[1], unfinished.constData(), size_t(unfinished.size())),
             unfinished.size());
    QTRY_VERIFY(!fits(*budget, unfinished.size()));

    // Looked at as the connection announces it is closed, before control returns to the event
    // loop that runs the deletion.
    bool fitAtClose = false;
    connect(connection.get(), &TvwIpcConnection::closed, this,
            [&] { fitAtClose = fits(*budget, unfinished.size()); });
    if (peerHangsUp) {
        ::close(pair[1]);
        pair[1] = -1;
        QTRY_COMPARE(closed.size(), 1);
    } else {
        connection->close();
        QCOMPARE(closed.size(), 1);
    }
    QVERIFY(fitAtClose);
    QTRY_VERIFY(connection.isNull());
    if (pair[1] >= 0)
        ::close(pair[1]);
}

QTEST_GUILESS_MAIN(TestTvwIpcConnection)
#include "tst_tvwipcconnection.moc"
