#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

class QLocalSocket;

// Waits, without blocking its thread, until a just started player answers on its server:
// one connection attempt at a time, 500 ms apart, for at most 30 s, or until the started
// process has ended. Deleting it cancels the wait.
class LaunchWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 30000;
    static constexpr int RetryMs = 500;

    LaunchWait(const QString& windowId, qint64 processId, QObject* parent);

    [[nodiscard]] QString windowId() const { return m_windowId; }
    void start();

signals:
    void answered();
    void timedOut();
    void exited();

private:
    void attempt();
    void onAttemptFailed();

    const QString m_windowId;
    const qint64 m_processId;
    QDeadlineTimer m_deadline;
    QTimer m_retry;
    QLocalSocket* m_socket = nullptr;
};
