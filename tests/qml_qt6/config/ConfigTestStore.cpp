#include "ConfigTestStore.h"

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
}

ConfigTestStore::~ConfigTestStore()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

int ConfigTestStore::storedDuration(const QString& id)
{
    if (!m_database.isOpen() && !m_database.open())
        return -1;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT Content FROM AppConfig_TBL WHERE Id = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return -1;
    const QJsonObject content = QJsonDocument::fromJson(query.value(0).toByteArray()).object();
    return content.value(QStringLiteral("Duration")).toInt(-1);
}

bool ConfigTestStore::lock()
{
    return (m_database.isOpen() || m_database.open()) &&
           QSqlQuery(m_database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

void ConfigTestStore::unlock()
{
    QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
}
