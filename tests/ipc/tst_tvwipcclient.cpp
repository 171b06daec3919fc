/*
 * Drives TvwIpcClient against two kinds of server: the real TvwIpcServerAsync, and ScriptedServer,
 * a bare QLocalServer whose reply each test sets through a lambda. Each test gets a fresh server
 * name and socket path from init, builds a client for that name and watches its recieved and
 * errorOccured signals with spies. The cases are names that send refuses outright, no server at
 * the path, a whole reply, a reply split across writes, a server closing mid-reply, a server that
 * never answers, and a second send replacing the first. Where a test expects no further signal, it
 * lets the event loop run once more before counting.
 */
#include "IpcTestPeer.h"
#include "TvwIpcAddress.h"
#include "TvwIpcClient.h"
#include "TvwIpcServerAsync.h"
#include "TvwWindowIds.h"

#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Tvwa;

// A server written by hand that records what arrives and answers as the test says.
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedServer(const QString& path)
    {
        // Removes any file left at the path first, because listen cannot bind over an existing
        // socket file.
        QFile::remove(path);
        QVERIFY(m_server.listen(path));
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            // Drains every pending connection per signal, since several peers can arrive before
            // the slot runs. The second send test relies on this to count both connections.
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // Bytes from all connections go into the one buffer. A test can therefore
                    // compare everything the server got with exactly one frame.
                    received += socket->readAll();
                    // Answers once at least 12 bytes have come in. Because the buffer only grows,
                    // every later readyRead calls answer again; with no answer set, the server
                    // stays silent.
                    if (received.size() >= 12 && answer)
                        answer(socket);
                });
            }
        });
    }

    int connections = 0;
    QByteArray received;
    std::function<void(QLocalSocket*)> answer;

private:
    QLocalServer m_server;
};

class TestTvwIpcClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refusesMissingOrForeignNames_data();
    void refusesMissingOrForeignNames();
    void nobodyServingIsAnError();
    void replyFromTheServer();
    void replyInPiecesIsDeliveredWhole();
    void serverClosingMidReplyIsAnError();
    void silentServerEndsInTimeout();
    void secondSendDropsTheFirstRequest();

private:
    QString m_name;
    QString m_path;
};

void TestTvwIpcClient::init()
{
    // Every test function takes the next number (201, 202, ...), so no test finds a socket or a
    // late connection from the one before.
    static int counter = 200;
    m_name = TvwIpcAddress::serverName(TvwWindowIds::windowIdFromNumber(++counter));
    m_path = TvwIpcAddress::socketPath(m_name);
}

void TestTvwIpcClient::refusesMissingOrForeignNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // Each row is a name that is empty, a path, escapes the folder, has a short window id or lacks
    // the prefix. send must refuse all of them itself, before any socket work.
    QTest::newRow("a path") << "/tmp/TvwServer_WID000000001";
    QTest::newRow("climbing out of the folder") << "TvwServer_../../x";
    QTest::newRow("short window id") << "TvwServer_WID01";
    QTest::newRow("no prefix") << "WID000000001";
}

void TestTvwIpcClient::refusesMissingOrForeignNames()
{
    QFETCH(QString, name);
    TvwIpcClient client;
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    QVERIFY(!client.send(QStringLiteral("(A)[GET_RUNNING]"), name));
    // Runs the event loop once, so an error or reply queued by send would have been delivered
    // before the spies are counted.
    QTest::qWait(0);
    QCOMPARE(received.size(), 0);
    QCOMPARE(errors.size(), 0);
}

void TestTvwIpcClient::nobodyServingIsAnError()
{
    TvwIpcClient client(m_name);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    // send still returns true with nobody listening, because the failure to connect is reported
    // later through errorOccured.
    QVERIFY(client.send(QStringLiteral("(A)[GET_RUNNING]true")));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(),
             QLocalSocket::ServerNotFoundError);
    QCOMPARE(received.size(), 0);
}

void TestTvwIpcClient::replyFromTheServer()
{
    // Takes the window id from "WID" to the end of the server name, so the server answers with the
    // id this test's name carries.
    const QString id = m_name.mid(m_name.indexOf(u"WID"));
    TvwIpcServerAsync server(m_name, id);
    QSignalSpy started(&server, &TvwIpcServerAsync::serverStarted);
    server.startServer();
    QVERIFY(started.wait());

    TvwIpcClient client(m_name);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    QVERIFY(client.send(QStringLiteral("(WID000000001)[QUIT]")));
    QVERIFY(received.wait());
    // The reply carries the server's own id, not the one in the request (WID000000001).
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("(%1)[RES_QUIT]ACT").arg(id));
    QTest::qWait(0);
    QCOMPARE(errors.size(), 0);
}

void TestTvwIpcClient::replyInPiecesIsDeliveredWhole()
{
    ScriptedServer server(m_path);
    const QByteArray reply = IpcTestPeer::frame(QStringLiteral("(WID000000001)[RES_QUIT]ACT"));
    server.answer = [&reply](QLocalSocket* socket) {
        // Ten bytes end inside the 12 bytes the server waits for, so the client must keep what it
        // has and wait 50 ms for the rest before it can read the frame.
        socket->write(reply.left(10));
        socket->flush();
        QTimer::singleShot(50, socket, [socket, &reply] {
            socket->write(reply.mid(10));
            socket->disconnectFromServer();
        });
    };
    TvwIpcClient client(m_name);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    QVERIFY(client.send(QStringLiteral("(WID000000011)[QUIT]")));
    QVERIFY(received.wait());
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("(WID000000001)[RES_QUIT]ACT"));
    QCOMPARE(server.received, IpcTestPeer::frame(QStringLiteral("(WID000000011)[QUIT]")));
    QTest::qWait(0);
    QCOMPARE(errors.size(), 0);
}

void TestTvwIpcClient::serverClosingMidReplyIsAnError()
{
    ScriptedServer server(m_path);
    server.answer = [](QLocalSocket* socket) {
        // Only 20 bytes of the frame are written before the close, so the client sees a peer close
        // with the reply unfinished.
        socket->write(IpcTestPeer::frame(QStringLiteral("(WID000000001)[RES_QUIT]ACT")).left(20));
        socket->disconnectFromServer();
    };
    TvwIpcClient client(m_name);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    QVERIFY(client.send(QStringLiteral("(A)[QUIT]")));
    QVERIFY(errors.wait());
    QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(),
             QLocalSocket::PeerClosedError);
    QTest::qWait(0);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(received.size(), 0);
}

void TestTvwIpcClient::silentServerEndsInTimeout()
{
    ScriptedServer server(m_path);
    TvwIpcClient client(m_name);
    // No answer is set on the server, so after 200 ms without a reply the client reports a timeout
    // rather than waiting on.
    client.setTimeout(200);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QSignalSpy errors(&client, &TvwIpcClient::errorOccured);
    QVERIFY(client.send(QStringLiteral("(A)[GET_RUNNING]")));
    QVERIFY(errors.wait());
    QCOMPARE(errors.at(0).at(0).value<QLocalSocket::LocalSocketError>(),
             QLocalSocket::SocketTimeoutError);
    QCOMPARE(received.size(), 0);
}

void TestTvwIpcClient::secondSendDropsTheFirstRequest()
{
    ScriptedServer server(m_path);
    server.answer = [](QLocalSocket* socket) {
        socket->write(IpcTestPeer::frame(QStringLiteral("(WID000000001)[RET_RUNNING]true")));
        socket->disconnectFromServer();
    };
    TvwIpcClient client(m_name);
    QSignalSpy received(&client, &TvwIpcClient::recieved);
    QVERIFY(client.send(QStringLiteral("(A)[FIRST]")));
    QVERIFY(client.send(QStringLiteral("(A)[SECOND]")));
    QVERIFY(received.wait());
    // Local connections are made at once, so the second send drops the first connection
    // after its request was queued for writing: exactly one whole request arrives.
    QCOMPARE(server.connections, 2);
    QCOMPARE(server.received.size(), IpcTestPeer::frame(QStringLiteral("(A)[SECOND]")).size());
    // Waits 50 ms so that a late reply for the first, dropped request would show up as a second
    // recieved signal.
    QTest::qWait(50);
    QCOMPARE(received.size(), 1);
}

QTEST_GUILESS_MAIN(TestTvwIpcClient)
#include "tst_tvwipcclient.moc"
