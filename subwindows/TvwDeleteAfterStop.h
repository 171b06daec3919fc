#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

namespace Tvwa {

// Deletes sub windows only once their process is gone: asks the process to quit at once and
// then every 100 ms until a poll finds it no longer running. A process that is still there
// after the time limit is logged and left alone, and so is its row.
class TvwDeleteAfterStop : public QObject
{
    Q_OBJECT

public:
    static constexpr int RepeatMs = 100;
    static constexpr int TimeLimitMs = 10000;

    explicit TvwDeleteAfterStop(QObject* parent = nullptr);

    void request(const QString& wid);
    // The answer of one poll for the window.
    void onPolled(const QString& wid, bool running);

signals:
    void stopRequested(const QString& wid);
    void readyToDelete(const QString& wid);

private:
    void repeat();

    QHash<QString, QDeadlineTimer> m_pending;
    QTimer m_timer;
};

} // namespace Tvwa
