#pragma once

#include "TvwPmDefs.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTimer>

class LaunchWait;
class QThread;

// The watcher: checks every watched player window once a second, without sending it
// anything, and starts the player again for a window that has been down for more than
// 3000 ms; stops a window with QUIT on request. Lives on a thread of its own.
class Manager : public QObject
{
    Q_OBJECT

public:
    enum States {
        Starting = 2,
        Running = 3,
        Paused = 4,
        Stopping = 5,
        Stopped = 6,
    };
    Q_ENUM(States)

    static constexpr int CheckIntervalMs = 1000;
    static constexpr int RestartAfterMs = 3000;
    // How long quitting waits for restarts and stops under way before it ends anyway.
    static constexpr int QuitGraceMs = 5000;

    explicit Manager(QObject* parent = nullptr);

signals:
    void stateChanged(Manager::States state);
    void finished();
    void failedToStartProcess(const QString& wid, const QString& msg);
    void succeededToStartProcess(const QString& wid);
    void failedToStopProcess(const QString& wid, const QString& msg);
    void succeededToStopProcess(const QString& wid);
    void failedToFindProcessWorking(const QString& wid);
    void succeededToFindProcessWorking(const QString& wid);
    void processUnmonitored(const QString& wid);
    void monitoringTargetAdded(const QString& wid);
    void monitoringTargetsAdded(const QStringList& wids);
    void monitoringTargetRemoved(const QString& wid);
    void monitoringTargetsRemoved(const QStringList& wids);

public slots:
    void start();
    void pause();
    void stop();
    void quit();
    void addMonitoringTarget(const QString& wid);
    void addMonitoringTargets(const QStringList& wids);
    void removeMonitoringTarget(const QString& wid);
    void removeMonitoringTargets(const QStringList& wids);
    void startProcess(const QString& wid);
    void stopProcess(const QString& wid, bool preChecking = true);
    void monitorProcess(const QString& wid);
    void setMonitoringState(const QString& wid, TvwPmDefs::ProcessStates state);
    void setMonitoringPid(const QString& wid, qlonglong pid);
    void setMonitoringPidAndState(const QString& wid, qlonglong pid,
                                  TvwPmDefs::ProcessStates state);
    void setMonitoringPidAndProcessing(const QString& wid, qlonglong pid, bool processing);
    void moveTimerToThread(QThread* thread);

private slots:
    void monitorProcesses();
    void onFailedToFindProcessWorking(const QString& wid);
    void onSucceededToFindProcessWorking(const QString& wid);
    void postStartingProcess(const QString& wid, qint64 processId);

private:
    struct MonitoringTarget
    {
        int state = 0;
        qint64 pid = -1;
        bool processing = false;
        bool valid = false;
        QDateTime failureTime;
    };

    static MonitoringTarget freshTarget();

    [[nodiscard]] MonitoringTarget monitoringTarget(const QString& wid);
    // Runs change on the stored record of wid, under the map lock; nothing for an absent id.
    template <typename Change> void updateTarget(const QString& wid, Change change);
    void setMonitoringProcessing(const QString& wid, bool processing);
    void setMonitoringStateAndProcessing(const QString& wid, int state, bool processing);
    void setFailureTime(const QString& wid, const QDateTime& time);
    void launchProcess(const QString& wid);
    void sendQuit(const QString& wid);
    [[nodiscard]] bool isRunningFlagSet();
    void setRunningFlag(bool running);
    void setRunState(States state);
    [[nodiscard]] int processingCount();
    void finishQuitWhenIdle();
    void cancelLaunchWaits();

    QTimer m_checkTimer;
    QMap<QString, MonitoringTarget> m_targets;
    QMutex m_mapMutex;
    int m_runState = 0;
    bool m_running = false;
    QMutex m_runningMutex;
    QDeadlineTimer m_quitDeadline;
};
