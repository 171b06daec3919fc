/*
 * A single-threaded HTTP/1.0 test server on a free local port. Each connection's bytes are read
 * once the header is complete, the request path and Authorization header are logged, and the reply
 * is chosen from the path without its query: a redirect first, then a 401 for protected paths with
 * wrong credentials, and otherwise the stored page or an empty one. Every reply closes the
 * connection.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>

TestHttpServer::TestHttpServer()
{
    // Port 0 by default, so the system picks a free port; port() and url() read it back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // answer runs on every readyRead and returns until the header has fully arrived.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TestHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void TestHttpServer::setPage(const QString& path, const QByteArray& html)
{
    m_pages.insert(path, html);
}

void TestHttpServer::protect(const QString& path, const QByteArray& user,
                             const QByteArray& password)
{
    // Stored exactly as the header value should read, because answer compares the raw bytes.
    m_credentials.insert(path, "Basic " + (user + ':' + password).toBase64());
}

void TestHttpServer::redirect(const QString& path, const QString& location)
{
    m_redirects.insert(path, location);
}

bool TestHttpServer::received(const QString& pathStart) const
{
    for (const Request& request : m_requests) {
        if (request.path.startsWith(pathStart))
            return true;
    }
    return false;
}

void TestHttpServer::answer(QTcpSocket* socket)
{
    // The header is small enough to arrive whole; wait for its end.
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
        return;
    // Any request body is read along with the header and ignored.
    const QList<QByteArray> lines = socket->readAll().split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // The recorded path keeps its query, and received matches against it.
    Request request{QString::fromUtf8(requestLine.value(1)), {}};
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith("authorization:"))
            request.authorization = line.mid(line.indexOf(':') + 1).trimmed();
    }
    m_requests << request;

    const QString path = request.path.section(u'?', 0, 0);
    QByteArray response;
    // A redirect takes precedence over both protection and pages for the same path.
    if (m_redirects.contains(path)) {
        response = "HTTP/1.0 302 Found\r\nLocation: " + m_redirects.value(path).toUtf8() +
                   "\r\nContent-Length: 0\r\n\r\n";
    } else if (m_credentials.contains(path) && request.authorization != m_credentials.value(path)) {
        response = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"test\"\r\n"
                   "Content-Length: 0\r\n\r\n";
    } else {
        // Unknown paths still get a 200 with an empty page.
        const QByteArray body = m_pages.value(path, "<html><body></body></html>");
        response = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    socket->write(response);
    // One request per connection; the socket deletes itself once it is disconnected.
    socket->disconnectFromHost();
}
