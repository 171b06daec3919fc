#pragma once

#include "TvwConfig.h"
#include "TvwConfigTable.h"
#include "TvwDatabase.h"
#include "TvwWindowsSection.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Window ids of the rows the tests write.
inline const QString MainId = QStringLiteral("WID000000001");
inline const QString Lobby = QStringLiteral("WID000000011");
inline const QString Hall = QStringLiteral("WID000000012");
inline const QString Yard = QStringLiteral("WID000000013");
inline const QString Dock = QStringLiteral("WID000000014");

// A settings database in a temporary folder with rows written by hand, and the main window's
// configuration pointing at it.
class SubWindowFixture
{
public:
    struct Row
    {
        QString id = {};
        QString name = {};
        int configType = 1;
        int enabled = 1;
        int autoStart = 0;
        QByteArray windows = {};
        QString updateTime = QStringLiteral("2026-01-02 03:04:05.006");
    };

    // The database lives in folder when one is given (to share it with player processes),
    // else in a temporary folder of its own.
    explicit SubWindowFixture(const QString& folder = {})
    {
        const QString dir = folder.isEmpty() ? m_dir.path() : folder;
        m_path = dir + QStringLiteral("/AppConfig.db");
        m_config = std::make_unique<Tvwa::TvwConfig>();
        m_config->setId(QStringLiteral("WID000000001"));
        m_config->setConfigDirPath(dir);
        // A locked private database answers within a moment rather than after Qt's five
        // seconds; players sharing the file are waited for as long as they wait for each other.
        if (folder.isEmpty()) {
            QSqlDatabase db = Tvwa::TvwDatabase::database();
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        }
    }

    ~SubWindowFixture() { Tvwa::TvwDatabase::database().close(); }

    // An empty table in a new file. Connections keep the path they were made with, so the
    // file is replaced rather than the folder.
    bool reset()
    {
        Tvwa::TvwDatabase::database().close();
        QFile::remove(m_path);
        return m_dir.isValid() && Tvwa::TvwConfigTable::createTables();
    }

    [[nodiscard]] Tvwa::TvwConfig* config() const { return m_config.get(); }
    [[nodiscard]] const QString& databasePath() const { return m_path; }

    bool insert(const QList<Row>& rows) const
    {
        for (const Row& row : rows) {
            const QVariantMap record = {{Tvwa::AppConfigColumn::Id, row.id},
                                        {Tvwa::AppConfigColumn::Name, row.name},
                                        {Tvwa::AppConfigColumn::ConfigType, row.configType},
                                        {Tvwa::AppConfigColumn::Enabled, row.enabled},
                                        {Tvwa::AppConfigColumn::AutoStart, row.autoStart},
                                        {Tvwa::AppConfigColumn::Windows, row.windows},
                                        {Tvwa::AppConfigColumn::UpdateTime, row.updateTime}};
            if (!Tvwa::TvwConfigTable::insertRecord(record, Tvwa::TvwDatabase::database()))
                return false;
        }
        return true;
    }

    // One column of a row; an invalid value when the row is missing.
    [[nodiscard]] QVariant column(const QString& id, const QString& column) const
    {
        QSqlDatabase db = Tvwa::TvwDatabase::database();
        const bool wasOpen = db.isOpen();
        if (!wasOpen && !db.open())
            return {};
        QVariant value;
        {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT %1 FROM AppConfig_TBL WHERE Id=:id").arg(column));
            query.bindValue(QStringLiteral(":id"), id);
            if (query.exec() && query.next())
                value = query.value(0);
        }
        if (!wasOpen)
            db.close();
        return value;
    }

    [[nodiscard]] QVariantMap windows(const QString& id) const
    {
        return Tvwa::TvwWindowsSection::fromJson(
            column(id, QStringLiteral("Windows")).toByteArray());
    }

    static QByteArray windowsJson(const QRect& rect, int state, bool pinning)
    {
        return QStringLiteral(R"({"Rect":{"x":%1,"y":%2,"width":%3,"height":%4},"State":%5,)"
                              R"("Topmost":false,"WindowPinning":%6})")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .arg(state)
            .arg(pinning ? QStringLiteral("true") : QStringLiteral("false"))
            .toUtf8();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Tvwa::TvwConfig> m_config;
};
