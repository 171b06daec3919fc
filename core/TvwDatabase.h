#pragma once

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QThreadStorage>

namespace Tvwa {

// Hands every thread its own SQLite connection to the settings database. A thread's
// connection is removed when the thread ends, so a later thread that gets the same
// thread id never inherits it.
class TvwDatabase : public QObject
{
public:
    [[nodiscard]] static TvwDatabase* instance();
    static void setPath(const QString& path);
    [[nodiscard]] static QSqlDatabase database();

    // The calling thread's connection; opened when it was registered before, not opened
    // when this call registered it. It opens the file that was current at registration.
    [[nodiscard]] QSqlDatabase connection();

    [[nodiscard]] static int contentStretchFromName(const QString& name);
    [[nodiscard]] static QString contentStretchToName(int number);

private:
    class ThreadConnection;

    TvwDatabase() = default;

    QMutex m_lock;
    QString m_path;
    quint64 m_nextSerial = 0;
    QThreadStorage<ThreadConnection*> m_connections;
};

} // namespace Tvwa
