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
    Q_INVOKABLE bool lock();
    Q_INVOKABLE void unlock();

    // One key of a JSON section of the stored row (Content, Windows, Others, ...); undefined
    // when the row or the key is missing.
    Q_INVOKABLE [[nodiscard]] QVariant storedSetting(const QString& id, const QString& section,
                                                     const QString& key);
    // The stored column of the row, e.g. its Name; undefined when the row is missing.
    Q_INVOKABLE [[nodiscard]] QVariant storedColumn(const QString& id, const QString& column);
    // Another window's row, enabled or not, as the sub-window list writes it.
    Q_INVOKABLE bool addWindowRow(const QString& id, const QString& name, bool enabled);
    // Swaps the database file for a folder of the same name, which SQLite cannot open as a
    // database, and back.
    Q_INVOKABLE bool makeUnopenable();
    Q_INVOKABLE bool makeOpenable();

private:
    [[nodiscard]] bool open();

    QSqlDatabase m_database;
    QString m_databasePath;
};
