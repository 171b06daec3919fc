#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The settings database as another program sees it: reads the stored row and can hold the file
// locked so that the panel's save fails.
class ConfigTestStore : public QObject
{
    Q_OBJECT

public:
    explicit ConfigTestStore(const QString& databasePath, QObject* parent = nullptr);
    ~ConfigTestStore() override;

    Q_INVOKABLE [[nodiscard]] int storedDuration(const QString& id);
    // The value under key in the JSON section column (Content, Transition, MotionEffect) of the
    // row of id; undefined when the row, the section or the key is missing.
    Q_INVOKABLE [[nodiscard]] QVariant storedSetting(const QString& id, const QString& column,
                                                     const QString& key);
    Q_INVOKABLE bool lock();
    Q_INVOKABLE void unlock();

private:
    QSqlDatabase m_database;
};
