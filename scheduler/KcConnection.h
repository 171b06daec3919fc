#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Plon {

// The calling thread's read-only connection to one schedule or holiday file, closed when
// this handle goes. Each thread keeps one registered connection per path, so threads never
// share one and a file replaced between two lookups is read afresh.
class KcConnection
{
public:
    explicit KcConnection(const QString& path);
    ~KcConnection();
    KcConnection(const KcConnection&) = delete;
    KcConnection& operator=(const KcConnection&) = delete;

    // On failure the error receives the driver's text.
    [[nodiscard]] bool open(QString* error = nullptr);
    [[nodiscard]] const QSqlDatabase& database() const { return m_database; }

private:
    QSqlDatabase m_database;
};

} // namespace Plon
