#pragma once

#include "TvwSubWindowItem.h"
#include "TvwSubWindowStarter.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace Tvwa {

class TvwConfig;
class TvwIpcClient;

// Works on a thread of its own in the main window's process: starts and stops sub-window
// processes on request, asks every known sub window about every 100 ms whether it runs, sends
// window commands, and reports changes of the sub-window rows made by other processes.
//
// Each window has at most one running-question and one stop request under way, and each
// request has a time limit, so a window whose server accepts and never answers neither piles
// up connections nor holds up the others.
class TvwWindowMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int LoopIntervalMs = 100;
    static constexpr int PollTimeoutMs = 2000;
    static constexpr int CommandTimeoutMs = 5000;

    explicit TvwWindowMonitor(const TvwSubWindowLauncher& launcher = TvwSubWindowLauncher(),
                              QObject* parent = nullptr);

    // Takes the sender id and the database path; called before the monitor starts.
    void setConfig(TvwConfig* config);
    // Safe from any thread.
    void setItems(const TvwSubWindowItems& items);

public slots:
    void startMainLoop();
    // These four only set state under a lock: the main thread calls them directly.
    void stopMainLoop();
    void quit();
    void setEnabled(bool newEnabled);
    void setPaused(bool newPaused);

    void startWindowProcess(const QString& wid);
    void startWindowProcesses(const QStringList& widList);
    void stopWindowProcess(const QString& wid);
    void stopWindowProcesses(const QStringList& widList);

    void sendCommandSetRect(const QRect& rect, const QString& wid);
    void sendCommnadMoveToScreen(const QPoint& pos, const QString& wid);
    void sendCommandSetWindowState(int state, const QString& wid);
    void sendCommandSetWindowPinning(bool pinning, const QString& wid);

    void monitorDatabase();

signals:
    void windowProcessRunningChanged(const QString& wid, bool isRunning);
    void windowProcessConnectionSucceed(const QString& wid);
    void windowProcessConnectionFailed(const QString& wid);
    void failedToStartWindowProcess(const QString& wid, const QString& message);
    void failedToStopWindowProcess(const QString& wid, const QString& message);
    void stopWindowProcessAccepted(const QString& wid);
    void finished();
    void started();
    void nameUpdated(const QString& wid, const QString& name);
    void rectUpdated(const QString& wid, const QRect& rect);
    void autoStartUpdated(const QString& wid, bool autoStart);
    void stateUpdated(const QString& wid, int state);
    void windowPinningUpdated(const QString& wid, bool pinning);
    void itemAdded(const QList<Tvwa::TvwSubWindowItem>& items);
    void itemRemoved(const QStringList& wids);
    void failedToSendCommandSetRect(const QRect& rect, const QString& id, const QString& message);
    void failedToSendCommandMoveToScreen(const QPoint& pos, const QString& id,
                                         const QString& message);
    void failedToSendCommandSetWindowState(int state, const QString& id, const QString& message);
    void failedToSendCommandSetWindowPinning(bool pinning, const QString& id,
                                             const QString& message);

private:
    using ReplyHandler = std::function<void(const QString& command, const QString& argument)>;
    using ErrorHandler = std::function<void()>;

    void mainLoop();
    void scheduleNextStep();
    void pollAll();
    void poll(const QString& wid);
    void stopWindow(const QString& wid);
    // Each id at most once per queue.
    void enqueue(QStringList& queue, const QStringList& widList);
    [[nodiscard]] std::optional<QString> takeFirst(QStringList& queue);
    // Sends one request with its own client; exactly one handler runs, at the latest when the
    // time limit has passed.
    void request(const QString& wid, const QString& command, const QString& argument, int timeoutMs,
                 const ReplyHandler& onReply, const ErrorHandler& onError);
    // Sends a window command; a reply other than ACT, or none, runs onFailure with the
    // message to report (empty when the window could not be reached).
    void sendCommand(const QString& wid, const QString& command, const QString& argument,
                     const char* rejectedText,
                     const std::function<void(const QString& message)>& onFailure);
    void compareRow(const TvwSubWindowItem& row, QList<TvwSubWindowItem>* added);

    std::atomic<bool> m_enabled = false;
    std::atomic<bool> m_paused = false;
    std::atomic<bool> m_stopRequested = false;
    QMutex m_queueLock;
    QStringList m_startQueue;
    QStringList m_stopQueue;
    QMutex m_itemsLock;
    TvwSubWindowItems m_items;
    QMutex m_databaseLock;
    QDateTime m_lastDatabaseTime;

    bool m_configured = false;
    QString m_ownId;
    QString m_databasePath;

    // Monitor thread only.
    TvwSubWindowStarter m_starter;
    QSet<QString> m_pollsUnderWay;
    QSet<QString> m_stopsUnderWay;
};

} // namespace Tvwa
