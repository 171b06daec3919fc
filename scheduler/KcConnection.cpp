#include "KcConnection.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QThreadStorage>

#include <sys/stat.h>

#include <atomic>
#include <optional>

namespace Plon {

namespace {

// What tells one state of a file from another: a file renamed over the path is another
// inode, and a write by any program moves the change time. SQLite itself only notices
// writes made through SQLite, and never a file replaced under an open connection.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    [[nodiscard]] bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && mode == other.mode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_dev,  status.st_ino,  status.st_mode,
                     status.st_size, status.st_mtim, status.st_ctim};
}

struct ThreadConnection
{
    QString name;
    // The file as it was when the connection opened it.
    std::optional<FileStamp> openedStamp;
};

// Owned by the thread's storage: its connections are removed when the thread ends, so a
// later thread that is given the same thread id starts afresh.
class ThreadConnections
{
public:
    ~ThreadConnections()
    {
        for (const ThreadConnection& connection : std::as_const(m_connections))
            QSqlDatabase::removeDatabase(connection.name);
    }

    ThreadConnection& connectionFor(const QString& path)
    {
        const auto found = m_connections.find(path);
        if (found != m_connections.end())
            return *found;

        // A serial rather than the path: two paths can never end up on one name.
        static std::atomic<quint64> nextSerial = 0;
        const QString name = QStringLiteral("kc-schedule-%1").arg(nextSerial++);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // Never create a missing file, never write one.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        return *m_connections.insert(path, {name, std::nullopt});
    }

private:
    QHash<QString, ThreadConnection> m_connections;
};

QThreadStorage<ThreadConnections*> threadConnections;

ThreadConnection& threadConnectionFor(const QString& path)
{
    if (!threadConnections.hasLocalData())
        threadConnections.setLocalData(new ThreadConnections);
    return threadConnections.localData()->connectionFor(path);
}

} // namespace

KcConnection::KcConnection(const QString& path)
    : m_path(path)
    , m_database(QSqlDatabase::database(threadConnectionFor(path).name, false))
{}

bool KcConnection::open(QString* error)
{
    ThreadConnection& connection = threadConnectionFor(m_path);
    // Taken before opening: a file replaced in between only costs one more open next time.
    const std::optional<FileStamp> stamp = stampOf(m_path);
    if (m_database.isOpen() && stamp && stamp == connection.openedStamp)
        return true;
    m_database.close();
    connection.openedStamp.reset();
    // SQLite's read-only open of a FIFO waits for a writer that may never come, past the end of
    // the process. A missing file is left to SQLite, which refuses it.
    if (stamp && !S_ISREG(stamp->mode)) {
        if (error)
            *error = tr("%1 is not a regular file.").arg(m_path);
        return false;
    }
    if (m_database.open()) {
        connection.openedStamp = stamp;
        return true;
    }
    if (error)
        *error = m_database.lastError().text();
    m_database.close();
    return false;
}

} // namespace Plon
