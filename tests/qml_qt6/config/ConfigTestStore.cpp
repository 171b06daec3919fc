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
    const QVariant duration =
        storedSetting(id, QStringLiteral("Content"), QStringLiteral("Duration"));
    return duration.isValid() ? duration.toInt() : -1;
}

QVariant ConfigTestStore::storedSetting(const QString& id, const QString& column,
                                        const QString& key)
{
    // Column names cannot be bound; only the JSON sections are asked for.
    static const QStringList Sections{QStringLiteral("Content"), QStringLiteral("Transition"),
                                      QStringLiteral("MotionEffect")};
    if (!Sections.contains(column) || (!m_database.isOpen() && !m_database.open()))
        return {};
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id = ?").arg(column));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return {};
    const QJsonObject section = QJsonDocument::fromJson(query.value(0).toByteArray()).object();
    return section.value(key).toVariant();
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
