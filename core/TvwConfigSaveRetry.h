#pragma once

#include <QDeadlineTimer>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace Tvwa {

// Keeps trying the saves of one configuration that failed, for example while another process
// holds the database locked, until each lands: the user's change is never dropped while the
// process runs. Each try writes what memory holds then. A run of failures is logged once, and so
// is its end. Once the process ends, the tries go on until a deadline only, and only while
// another program holds the database locked.
class TvwConfigSaveRetry : public QObject
{
    Q_OBJECT

public:
    enum class Save {
        All = 0x1,
        WindowInfo = 0x2,
        WindowName = 0x4,
        AutoStart = 0x8,
    };
    Q_DECLARE_FLAGS(Saves, Save)

    static constexpr int IntervalMs = 2000;
    // While the process ends nothing else waits for the thread, and the end waits for the save.
    static constexpr int EndingIntervalMs = 500;

    // write performs one save and says whether it landed, with the store's message if not;
    // target names the row and the file for the log ("WID000000001 to <file>").
    using Write = std::function<bool(Save save, QString* message)>;
    using Target = std::function<QString()>;

    TvwConfigSaveRetry(Write write, Target target, QObject* parent);

    // Writes the save now; when it fails, it is tried again until it lands.
    bool save(Save save, QString* message);
    // The process is ending: a save held back by another program's lock is tried again until
    // deadline only; one that has not landed by then, or that failed otherwise, is logged as not
    // saved and dropped.
    void endBy(QDeadlineTimer deadline);

    [[nodiscard]] bool isPending() const { return m_pending != Saves(); }

signals:
    // Nothing is pending any more: the last save landed, or was dropped at the deadline.
    void settled();

private:
    void retry();
    void landed(Save save);
    void scheduleRetry();
    void dropPending();
    [[nodiscard]] QString pendingNames() const;
    [[nodiscard]] qint64 secondsLeft() const;

    const Write m_write;
    const Target m_target;
    QTimer m_timer;
    Saves m_pending;
    int m_retries = 0;
    QString m_lastFailure;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TvwConfigSaveRetry::Saves)

} // namespace Tvwa
