#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

class QLocalSocket;

// Waits, without blocking its thread, until a just started player answers on its server:
// one connection attempt at a time, 500 ms apart, for at most 30 s. Deleting it cancels
// the wait.
class LaunchWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 30000;
    static constexpr int RetryMs = 500;

    LaunchWait(const QString& windowId, QObject* parent);

    [[nodiscard]] QString windowId() const { return m_windowId; }
    void start();

signals:
    void answered();
    void timedOut();

private:
    void attempt();
    void onAttemptFailed();

    const QString m_windowId;
    QDeadlineTimer m_deadline;
    QTimer m_retry;
    QLocalSocket* m_socket = nullptr;
};
