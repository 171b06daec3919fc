// What the listener finds at a socket path, apart from the lock that keeps our own servers
// apart: a socket file is taken over only when nobody answers on it.
#include "TvwIpcAddress.h"
#include "TvwIpcListener.h"
#include "TvwWindowIds.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Tvwa;

Q_DECLARE_METATYPE(Tvwa::TvwIpcListener::Occupant)

namespace {

// A plain socket at the path, bound without the name lock; listening unless told otherwise.
class ForeignSocket
{
public:
    ForeignSocket(const QString& path, bool listening, int backlog = 8)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()) + 1);
        // isBound is true only if bind succeeded and, when listening was asked for, listen
        // succeeded too.
        m_bound = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  (!listening || ::listen(m_socket, backlog) == 0);
    }
    ~ForeignSocket() { close(); }
    ForeignSocket(const ForeignSocket&) = delete;
    ForeignSocket& operator=(const ForeignSocket&) = delete;

    [[nodiscard]] bool isBound() const { return m_bound; }
    // The file stays behind, as after a crash.
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    // The socket is non-blocking, so accept4 returns at once with -1 when no peer is queued. A
    // queued peer is accepted and closed, which empties one place in the queue.
    [[nodiscard]] bool hasPeerWaiting() const
    {
        const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return false;
        ::close(peer);
        return true;
    }

private:
    int m_socket = -1;
    bool m_bound = false;
};

ino_t inodeOf(const QString& path)
{
    struct stat info = {};
    // Uses lstat, so a symlink at the path yields its own inode. A missing file gives 0, and a
    // replaced file gives a new inode.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class TestTvwIpcListener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void occupant_data();
    void occupant();
    void liveServerWithoutTheLockKeepsItsSocket_data();
    void liveServerWithoutTheLockKeepsItsSocket();
    void fileLeftByADeadServerIsTakenOver();

private:
    QString m_path;
};

void TestTvwIpcListener::init()
{
    // Every test function gets the next window number from 501 on, keeping its path apart from the
    // leftovers of the one before.
    static int counter = 500;
    m_path = TvwIpcAddress::socketPath(
        TvwIpcAddress::serverName(TvwWindowIds::windowIdFromNumber(++counter)));
    QVERIFY(!m_path.isEmpty());
}

void TestTvwIpcListener::cleanup()
{
    QFile::remove(m_path);
    // The lock file beside the socket is removed as well, in case the listener left it.
    QFile::remove(m_path + QStringLiteral(".lock"));
}

void TestTvwIpcListener::occupant_data()
{
    QTest::addColumn<QString>("found");
    QTest::addColumn<TvwIpcListener::Occupant>("occupant");
    QTest::newRow("nothing") << "nothing" << TvwIpcListener::Occupant::Nothing;
    QTest::newRow("a server that accepts") << "listening" << TvwIpcListener::Occupant::Live;
    QTest::newRow("a server whose queue is full") << "full" << TvwIpcListener::Occupant::Live;
    QTest::newRow("a socket bound but never listening")
        << "bound" << TvwIpcListener::Occupant::Stale;
    QTest::newRow("the file of a server that closed")
        << "closed" << TvwIpcListener::Occupant::Stale;
}

void TestTvwIpcListener::occupant()
{
    QFETCH(QString, found);
    QFETCH(TvwIpcListener::Occupant, occupant);
    std::unique_ptr<ForeignSocket> socket;
    std::vector<std::unique_ptr<QLocalSocket>> queued;
    if (found != u"nothing") {
        // Backlog 0 for every row; only the "bound" row skips listen.
        socket = std::make_unique<ForeignSocket>(m_path, found != u"bound", 0);
        QVERIFY(socket->isBound());
    }
    if (found == u"full") {
        // A queue of no length still takes one peer; the next ones find it full.
        for (int n = 0; n < 4; ++n) {
            queued.push_back(std::make_unique<QLocalSocket>());
            queued.back()->connectToServer(m_path);
        }
    }
    // Closing leaves the socket file, so occupant sees a path whose socket no one listens on.
    if (found == u"closed")
        socket->close();
    QCOMPARE(TvwIpcListener::occupant(m_path), occupant);
    // In the listening row no test socket connects, so the peer found waiting must be the
    // connection occupant used to ask.
    if (occupant == TvwIpcListener::Occupant::Live)
        QVERIFY(socket->hasPeerWaiting());
}

void TestTvwIpcListener::liveServerWithoutTheLockKeepsItsSocket_data()
{
    QTest::addColumn<int>("queued");
    QTest::newRow("its queue has room") << 0;
    QTest::newRow("its queue is full") << 4;
}

void TestTvwIpcListener::liveServerWithoutTheLockKeepsItsSocket()
{
    QFETCH(int, queued);
    ForeignSocket foreign(m_path, true, 0);
    QVERIFY(foreign.isBound());
    std::vector<std::unique_ptr<QLocalSocket>> waiting;
    for (int n = 0; n < queued; ++n) {
        waiting.push_back(std::make_unique<QLocalSocket>());
        waiting.back()->connectToServer(m_path);
    }
    // The inode before the listener runs is kept so the test can tell whether the file was removed
    // and recreated.
    const ino_t inode = inodeOf(m_path);

    TvwIpcListener listener;
    // listen must fail whether the foreign server's queue has room or not.
    QVERIFY(!listener.listen(m_path));
    QCOMPARE(listener.errorString(), QStringLiteral("a server without the lock answers there"));
    QCOMPARE(inodeOf(m_path), inode);
    // The foreign server still has a queued peer: the listener's probe or one of the waiting
    // sockets.
    QVERIFY(foreign.hasPeerWaiting());
    // Nor is its file removed when the listener goes.
    listener.close();
    QCOMPARE(inodeOf(m_path), inode);
}

void TestTvwIpcListener::fileLeftByADeadServerIsTakenOver()
{
    ForeignSocket dead(m_path, true);
    QVERIFY(dead.isBound());
    dead.close();
    QVERIFY(QFileInfo::exists(m_path));

    TvwIpcListener listener;
    // listen succeeds on the file of the dead server, and a peer can then connect to the new
    // socket.
    QVERIFY2(listener.listen(m_path), qPrintable(listener.errorString()));
    QLocalSocket peer;
    peer.connectToServer(m_path);
    QVERIFY(peer.waitForConnected(5000));
    listener.close();
    // Closing removes the socket file, because this listener bound it.
    QVERIFY(!QFileInfo::exists(m_path));
}

QTEST_GUILESS_MAIN(TestTvwIpcListener)
#include "tst_tvwipclistener.moc"
