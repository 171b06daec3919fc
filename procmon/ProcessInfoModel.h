/*
 * Declares an item model whose rows are ProcessInfo values held in m_targets, with a mutex kept
 * beside the list. Changes to the watcher leave as the requestTo… signals, and its outcomes come
 * back through the private on… slots. The include and exclude methods and windowIdAt all name a
 * row by its window id string. The answer of targetsLoaded decides whether the rows can be trusted
 * as the watch list.
 */
#pragma once

#include "Manager.h"
#include "ProcessInfo.h"
#include "TvwPmDefs.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QMutex>

class QSqlDatabase;

// The player windows the monitor can watch, read once from the player's settings database,
// one row each, with the watcher's results as row states and message lines. Owns the
// watcher and its thread, which end through quitManager.
class ProcessInfoModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The column names a settings table has to carry. Being static inline, the list has one
    // definition however many files include this header.
    static inline const QStringList requiredColumns{
        QStringLiteral("Id"),   QStringLiteral("Enabled"),    QStringLiteral("ConfigType"),
        QStringLiteral("Name"), QStringLiteral("UpdateTime"), QStringLiteral("AutoStart")};

    ProcessInfoModel(const QString& dataDir, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool checkSettingsDatabase();
    bool loadTargets();
    // Whether the rows came from the database; without them the watch list is unknown.
    [[nodiscard]] bool targetsLoaded() const { return m_targetsLoaded; }
    void startManager();
    void stopManager();
    void includeAll();
    void excludeAll();
    void includeTarget(const QString& wid);
    void excludeTarget(const QString& wid);
    // Returned by value, so the caller keeps its own map after the call. Unlike the other readers
    // it is not const.
    [[nodiscard]] QMap<QString, ProcessInfo> monitoredTargets();
    // The window id of a row, empty outside the list.
    [[nodiscard]] QString windowIdAt(int row) const;

public slots:
    void quitManager();

signals:
    void sendMessage(const QString& msg, TvwPmDefs::MessageTypes type);
    void requestToStartManager();
    void requestToStopManager();
    void requestToStartProcess(const QString& wid);
    void requestToStopProcess(const QString& wid, bool preCheck = true);
    void requestToAddMonitoringTarget(const QString& wid);
    void requestToAddMonitoringTargets(const QStringList& wids);
    void requestToRemoveMonitoringTarget(const QString& wid);
    void requestToRemoveMonitoringTargets(const QStringList& wids);
    void requestToQuitManager();
    void managerStateChanged(Manager::States state);
    void allThreadFinished();
    void allTargetsMonitored();
    void allTargetsUnmonitored();
    void partialTargetsMonitored();

private slots:
    void onFailedToStartProcess(const QString& wid, const QString& msg);
    void onSucceededToStartProcess(const QString& wid);
    void onFailedToStopProcess(const QString& wid, const QString& msg);
    void onSucceededToStopProcess(const QString& wid);
    void onFaildToFindProcessWorking(const QString& wid);
    void onSucceededToFindProcessWorking(const QString& wid);
    void onProcessUnmonitored(const QString& wid);
    void onMonitoringTargetAdded(const QString& wid);
    void onMonitoringTargetsAdded(const QStringList& wids);
    void onMonitoringTargetRemoved(const QString& wid);
    void onMonitoringTargetsRemoved(const QStringList& wids);
    void onManagerStateChanged(Manager::States state);
    void onManagerThreadDestroyed();
    void sendMonitoringTargetsToManager();

private:
    [[nodiscard]] QSqlDatabase database() const;
    [[nodiscard]] bool openDatabase(QSqlDatabase& db) const;
    bool validateSettingsDatabase();
    [[nodiscard]] int findTarget(const QString& wid) const;
    bool setTargetState(const QString& wid, int state);
    void createManager();
    void resetWatchedRowsToReady();
    void emitDecorationChanged(int row);
    // Marks the rows of wids watched or not and reports how much of the list is watched.
    void applyMonitoring(const QStringList& wids, bool monitored);
    [[nodiscard]] QStringList idsWhere(bool monitored);

    QList<ProcessInfo> m_targets;
    // QMutex can be neither copied nor moved, so neither can this model.
    QMutex m_targetsMutex;
    // Being const, this is set once by the constructor and never changed afterwards.
    const QString m_dataDir;
    QString m_databasePath;
    Manager* m_manager = nullptr;
    // The database counts as valid and the targets as not loaded until something changes them, so
    // a fresh model reports no list yet but no database fault either.
    bool m_databaseValid = true;
    bool m_targetsLoaded = false;
};
