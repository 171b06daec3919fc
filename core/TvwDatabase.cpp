#include "TvwDatabase.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <array>
#include <utility>

namespace Tvwa {

namespace {

const QString DriverName = QStringLiteral("QSQLITE");

const QString FillName = QStringLiteral("Fill");
const std::array<std::pair<int, QString>, 4> ContentStretchNames = {{
    {-1, QStringLiteral("Common")},
    {0, FillName},
    {1, QStringLiteral("Uniform")},
    {2, QStringLiteral("UniformToFill")},
}};

} // namespace

// Owned by the thread's storage: deleted, and with it the connection, when the thread ends.
class TvwDatabase::ThreadConnection
{
public:
    explicit ThreadConnection(const QString& name)
        : m_name(name)
    {}
    ~ThreadConnection() { QSqlDatabase::removeDatabase(m_name); }

    [[nodiscard]] const QString& name() const { return m_name; }

private:
    const QString m_name;
};

TvwDatabase* TvwDatabase::instance()
{
    // Never destroyed: threads may still ask for connections while the process exits.
    static TvwDatabase* const database = new TvwDatabase;
    return database;
}

void TvwDatabase::setPath(const QString& path)
{
    TvwDatabase* database = instance();
    const QMutexLocker locker(&database->m_lock);
    database->m_path = path;
}

QSqlDatabase TvwDatabase::database()
{
    return instance()->connection();
}

QSqlDatabase TvwDatabase::connection()
{
    const QMutexLocker locker(&m_lock);
    if (m_connections.hasLocalData())
        return QSqlDatabase::database(m_connections.localData()->name(), true);

    // The serial keeps names unique when Linux hands a finished thread's id to a new one.
    const QString name = QStringLiteral("id-%1-%2-%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(qint64(quintptr(QThread::currentThreadId())))
                             .arg(m_nextSerial++);
    QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, name);
    db.setDatabaseName(m_path);
    m_connections.setLocalData(new ThreadConnection(name));
    return db;
}

int TvwDatabase::contentStretchFromName(const QString& name)
{
    for (const auto& [number, stretchName] : ContentStretchNames) {
        if (stretchName == name)
            return number;
    }
    return 0;
}

QString TvwDatabase::contentStretchToName(int number)
{
    for (const auto& [stretchNumber, name] : ContentStretchNames) {
        if (stretchNumber == number)
            return name;
    }
    return FillName;
}

} // namespace Tvwa
