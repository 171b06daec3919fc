#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The settings database as another program sees it: reads the stored row and can hold the file
// locked so that the panel's save fails.
class ConfigTestStore : public QObject
{
    Q_OBJECT

public:
    explicit ConfigTestStore(const QString& databasePath, QObject* parent = nullptr);
    ~ConfigTestStore() override;

    Q_INVOKABLE [[nodiscard]] int storedDuration(const QString& id);
    Q_INVOKABLE bool lock();
    Q_INVOKABLE void unlock();

private:
    QSqlDatabase m_database;
};
