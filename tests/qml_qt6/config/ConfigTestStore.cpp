/*
 * Opens the test's settings database under its own connection name and reads or edits
 * AppConfig_TBL rows directly. storedSetting parses a column read by storedColumn as a JSON
 * object. lock holds an exclusive transaction until unlock. makeUnopenable and makeOpenable swap
 * the file for a folder and back, and the connection reopens lazily on the next use.
 */
#include "ConfigTestStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {
const QString ConnectionName = QStringLiteral("config-test-store");
}

ConfigTestStore::ConfigTestStore(const QString& databasePath, QObject* parent)
    : QObject(parent)
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    m_database.setDatabaseName(databasePath);
    m_databasePath = databasePath;
}

ConfigTestStore::~ConfigTestStore()
{
    m_database.close();
    // The handle is dropped before removeDatabase so that no copy of the connection is still in
    // use when it is removed.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

int ConfigTestStore::storedDuration(const QString& id)
{
    const QVariant duration =
        storedSetting(id, QStringLiteral("Content"), QStringLiteral("Duration"));
    // Gives -1 when the row, its Content JSON or the Duration key is missing.
    return duration.isValid() ? duration.toInt() : -1;
}

bool ConfigTestStore::open()
{
    return m_database.isOpen() || m_database.open();
}

bool ConfigTestStore::lock()
{
    // The exclusive transaction stays open on this connection until unlock, so other connections
    // to the file cannot write to it meanwhile.
    return open() && QSqlQuery(m_database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

void ConfigTestStore::unlock()
{
    QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
}

QVariant ConfigTestStore::storedSetting(const QString& id, const QString& section,
                                        const QString& key)
{
    const QJsonObject values =
        QJsonDocument::fromJson(storedColumn(id, section).toByteArray()).object();
    // An empty or non-object column parses to an empty object, so a missing row also gives an
    // invalid QVariant.
    return values.contains(key) ? values.value(key).toVariant() : QVariant();
}

QVariant ConfigTestStore::storedColumn(const QString& id, const QString& column)
{
    if (!open())
        return {};
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id = ?").arg(column));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

bool ConfigTestStore::addWindowRow(const QString& id, const QString& name, bool enabled)
{
    if (!open())
        return false;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral(
        "INSERT INTO AppConfig_TBL (Id, ConfigType, Name, Enabled) VALUES (?, 1, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(name);
    query.addBindValue(enabled ? 1 : 0);
    return query.exec();
}

bool ConfigTestStore::makeUnopenable()
{
    m_database.close();
    // The connection is closed first, so the next open() finds a folder at the path and fails.
    return QFile::rename(m_databasePath, m_databasePath + QStringLiteral(".away")) &&
           QDir().mkdir(m_databasePath);
}

bool ConfigTestStore::makeOpenable()
{
    // rmdir only succeeds on an empty folder, and the file is moved back only after the folder is
    // gone.
    return QDir().rmdir(m_databasePath) &&
           QFile::rename(m_databasePath + QStringLiteral(".away"), m_databasePath);
}
