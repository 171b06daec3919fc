#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace Plon {

// The calling thread's read-only connection to one schedule or holiday file. Each thread
// keeps one registered connection per path, so threads never share one. It stays open
// between lookups so that SQLite keeps its page cache (the tables have no index and every
// lookup reads them whole); a file replaced or written since is opened afresh.
class KcConnection
{
    Q_DECLARE_TR_FUNCTIONS(KcConnection)

public:
    explicit KcConnection(const QString& path);
    KcConnection(const KcConnection&) = delete;
    KcConnection& operator=(const KcConnection&) = delete;

    // Only a regular file is opened. On failure the error receives the reason.
    [[nodiscard]] bool open(QString* error = nullptr);
    [[nodiscard]] const QSqlDatabase& database() const { return m_database; }

private:
    QString m_path;
    QSqlDatabase m_database;
};

} // namespace Plon
