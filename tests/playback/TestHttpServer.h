#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A small HTTP/1.0 server on 127.0.0.1 for web-view tests: serves fixed pages, asks for basic
// authentication on chosen paths and records every request it received.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QString path;
        QByteArray authorization;
    };

    TestHttpServer();

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QString url(const QString& path) const;

    void setPage(const QString& path, const QByteArray& html);
    // Answers 401 on path until a request carries these basic credentials.
    void protect(const QString& path, const QByteArray& user, const QByteArray& password);
    void redirect(const QString& path, const QString& location);

    [[nodiscard]] QList<Request> requests() const { return m_requests; }
    [[nodiscard]] bool received(const QString& pathStart) const;

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_pages;
    QHash<QString, QByteArray> m_credentials;
    QHash<QString, QString> m_redirects;
    QList<Request> m_requests;
};
