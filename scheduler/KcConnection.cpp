#include "KcConnection.h"

#include <QHash>
#include <QSqlError>
#include <QThreadStorage>

#include <atomic>

namespace Plon {

namespace {

// Owned by the thread's storage: its connections are removed when the thread ends, so a
// later thread that is given the same thread id starts afresh.
class ThreadConnections
{
public:
    ~ThreadConnections()
    {
        for (const QString& name : std::as_const(m_names))
            QSqlDatabase::removeDatabase(name);
    }

    QSqlDatabase connectionFor(const QString& path)
    {
        const auto found = m_names.constFind(path);
        if (found != m_names.cend())
            return QSqlDatabase::database(*found, false);

        // A serial rather than the path: two paths can never end up on one name.
        static std::atomic<quint64> nextSerial = 0;
        const QString name = QStringLiteral("kc-schedule-%1").arg(nextSerial++);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // Never create a missing file, never write one.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_names.insert(path, name);
        return database;
    }

private:
    QHash<QString, QString> m_names;
};

QThreadStorage<ThreadConnections*> threadConnections;

} // namespace

KcConnection::KcConnection(const QString& path)
{
    if (!threadConnections.hasLocalData())
        threadConnections.setLocalData(new ThreadConnections);
    m_database = threadConnections.localData()->connectionFor(path);
}

KcConnection::~KcConnection()
{
    m_database.close();
}

bool KcConnection::open(QString* error)
{
    if (m_database.isOpen() || m_database.open())
        return true;
    if (error)
        *error = m_database.lastError().text();
    m_database.close();
    return false;
}

} // namespace Plon
