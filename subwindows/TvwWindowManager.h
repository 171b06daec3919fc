#pragma once

#include "TvwSubWindowItem.h"
#include "TvwSubWindowItemModel.h"
#include "TvwSubWindowLauncher.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QQmlEngine;
class QThread;

namespace Tvwa {

class TvwConfig;
class TvwDeleteAfterStop;
class TvwScreenItemModel;
class TvwWindowMonitor;

// The native side of sub-window management, QML's "windowManager": lists the sub windows of
// the settings database, starts those marked for auto start, drives the sub-window processes
// through the window monitor on its own thread and writes their rows.
class TvwWindowManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TvwSubWindowItemModel* subWindowItemModel READ subWindowItemModel WRITE
                   setSubWindowItemModel NOTIFY subWindowItemModelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    // The longest the destructor waits for the monitor and auto-start threads.
    static constexpr int ShutdownTimeoutMs = 3000;

    TvwWindowManager(QQmlEngine* engine, TvwConfig* config, QObject* parent = nullptr);
    ~TvwWindowManager() override;

    void setConfig(TvwConfig* config);
    // The program started for sub windows; this process's own executable unless set.
    void setPlayerProgram(const QString& program);

    [[nodiscard]] TvwSubWindowItemModel* subWindowItemModel() const { return m_model; }
    void setSubWindowItemModel(TvwSubWindowItemModel* model);
    [[nodiscard]] bool loading() const { return m_loading; }

    Q_INVOKABLE void loadSubWindowConfigs();
    Q_INVOKABLE void pauseSubWindowMonitor();

    Q_INVOKABLE TvwSubWindowItem* addNewSubWindowItem(bool initialEdit = true);
    Q_INVOKABLE TvwConfig* createConfigAsSubWindow();
    Q_INVOKABLE bool deleteSubWindowItem(const QString& id);
    Q_INVOKABLE bool deleteSubWindowItem(TvwSubWindowItem* item);
    Q_INVOKABLE void deleteSubWindowItemAfterStopping(const QString& id);
    Q_INVOKABLE void applySubWindowRect(const QString& id);
    Q_INVOKABLE void applySubWindowState(const QString& id);
    Q_INVOKABLE void applySubWindowPinning(const QString& id);
    Q_INVOKABLE void startWindowProcess(const QString& wid);
    Q_INVOKABLE void stopWindowProcess(const QString& wid);
    Q_INVOKABLE void forceEmitPropertyChanged(const QString& wid, const QString& propertyName);
    Q_INVOKABLE void forceEmitPropertyChanged(int index, const QString& propertyName);
    Q_INVOKABLE bool saveSubWindowName(const QString& id);
    Q_INVOKABLE bool saveSubWindowAutoStart(const QString& id);
    Q_INVOKABLE bool saveSubWindowRect(const QString& id);
    Q_INVOKABLE bool saveSubWindowState(const QString& id);
    Q_INVOKABLE bool saveSubWindowPinning(const QString& id);
    Q_INVOKABLE bool saveSubWindowConfig(int index);
    // Result codes of TvwSubWindowStore::NameCheck; with toSave a free name is also stored.
    Q_INVOKABLE int validateWindowName(const QString& name, const QString& id, bool toSave = false);
    Q_INVOKABLE int validateWindowName(const QString& name, qsizetype index = -1);
    Q_INVOKABLE [[nodiscard]] QString getMessage(int code) const;
    Q_INVOKABLE void updateSubWindowRunning(const QString& wid);

    // Writes the values into the row of the id; false when no row was written.
    bool saveColumns(const QString& id, const QVariantMap& values);

public slots:
    void quit();
    void startSubWindowProcesses();
    void moveToScreen(const QPoint& pos, const QString& wid);
    void onMonitorDatabase();

signals:
    void subWindowItemModelChanged();
    void subWindowConfigUpdated(const Tvwa::TvwSubWindowItem& item);
    void subWindowItemAppended(int index);
    void windowProcessConnectionSucceed(const QString& wid);
    void windowProcessConnectionFailed(const QString& wid);
    void failedToStartWindowProcess(const QString& wid);
    void failedToStopWindowProcess(const QString& wid);
    void stopWindowProcessAccepted(const QString& wid);
    void loadingChanged();
    void requestToStartWindowProcess(const QString& wid);
    void requestToStopWindowProcess(const QString& wid);
    void finished();
    void sendCommandSetRect(const QRect& rect, const QString& wid);
    void sendCommandMoveToScreen(const QPoint& pos, const QString& wid);
    void sendCommandSetWindowState(int state, const QString& wid);
    void sendCommandSetWindowPinning(bool pinning, const QString& wid);
    void monitorDatabase();

private slots:
    void onSubWindowConfigUpdated(const Tvwa::TvwSubWindowItem& item);
    void onWindowProcessRunningChanged(const QString& wid, bool isRunning);
    void onWindowProcessConnectionSucceed(const QString& wid);
    void onWindowProcessConnectionFailed(const QString& wid);
    void onFailedToStartWindowProcess(const QString& wid);
    void onFailedToStopWindowProcess(const QString& wid, const QString& msg);
    void onStopWindowProcessAccepted(const QString& wid);
    void onWindowMonitorThreadFinished();
    void onWindowNameUpdated(const QString& wid, const QString& name);
    void onWindowRectUpdated(const QString& wid, const QRect& rect);
    void onWindowStateUpdated(const QString& wid, int state);
    void onAutoStartUpdated(const QString& wid, bool autoStart);
    void onWindowPinningUpdated(const QString& wid, bool pinning);
    void onFaildToSendCommandSetRect(const QRect& rect, const QString& id, const QString& message);
    void onFaildToSendCommandSetWindowState(int state, const QString& id, const QString& message);
    void onFaildToSendCommandSetWindowPinning(bool pinning, const QString& id,
                                              const QString& message);
    void onItemRemoved(const QStringList& ids);
    void onItemAppended(const QList<Tvwa::TvwSubWindowItem>& items);

private:
    void startMonitor(const TvwSubWindowItems& items);
    void connectMonitor();
    void setLoading(bool loading);
    bool saveWindowsValue(const QString& id, const QString& key, const QVariant& value);
    [[nodiscard]] bool monitorReachable() const { return m_monitor && !m_monitorEnding; }

    QQmlEngine* m_engine;
    QPointer<TvwConfig> m_config;
    TvwSubWindowItemModel* m_model;
    TvwScreenItemModel* m_screenModel;
    TvwDeleteAfterStop* m_deletions;
    TvwSubWindowLauncher m_launcher;
    bool m_loading = false;
    // Cleared on this thread when the monitor's destroyed signal arrives; never used once the
    // monitor has been told to end, since it may then be gone on its own thread.
    TvwWindowMonitor* m_monitor = nullptr;
    bool m_monitorEnding = false;
    QPointer<QThread> m_monitorThread;
    QPointer<QThread> m_autoStartThread;
    QString m_pendingNewId;
    bool m_pendingInitialEdit = false;
};

} // namespace Tvwa
