#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class QThread;
class QTimer;

namespace Tvwa {

// The log writer of one player process. Any thread appends; a thread of its own writes the
// lines, in cycles of 500 ms, into one file per day inside the window's folder, and once a day
// deletes expired day files and rotates the window's crash log.
class TvwLog : public QObject
{
    Q_OBJECT

public:
    enum Levels {
        ContentStart = 1,
        Information = 2,
        Notice = 3,
        Warning = 4,
        Critical = 5,
    };
    Q_ENUM(Levels)

    struct Entry
    {
        int level = 0;
        QString message;
        QDateTime time;
    };

    // Tests move through days with this; an empty clock means the system's local time.
    using Clock = std::function<QDateTime()>;

    static TvwLog* instance();

    static void append(int level, const QString& message);
    static void contentStart(const QString& message);
    static void information(const QString& message);
    static void notice(const QString& message);
    static void warning(const QString& message);
    // Writes on the calling thread at once, bypassing the queue.
    static void writeNow(int level, const QString& message);
    // For what went wrong before the writer could run (the command line, the settings): kept
    // and written after the next "Logging started"; queued at once while the writer runs.
    static void startupWarning(const QString& message);

    static void setLogFolderPath(const QString& folderPath);
    static void setRetentionDays(int days);
    static void setLogContentStart(bool on);
    static void setClock(Clock clock);

    [[nodiscard]] static QString defaultLogFolderPath();
    // Where the crash handler appends; the start-up prepares its path from here.
    [[nodiscard]] static QString crashLogPath();
    [[nodiscard]] static QString levelName(int level);

    static void start();
    // Writes every line queued so far, then "Logging will end", and returns once the
    // writer's thread has ended.
    static void stop();

signals:
    void started();
    void stopped();

private slots:
    void p_start();
    void p_append(int level, const QString& message);
    void p_work();
    void p_stop();

private:
    TvwLog();

    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QString windowFolderPath() const;
    void writeEntry(const Entry& entry);
    void writeEntries(const QList<Entry>& entries);
    void writeQueued();
    void removeExpiredLogs();

    QThread* const m_homeThread;
    const QString m_windowId;
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_logContentStart = false;
    QPointer<QThread> m_thread;
    QTimer* const m_cycleTimer;

    QMutex m_queueLock;
    QList<Entry> m_queue;
    QList<Entry> m_startupEntries;

    // Set from the GUI thread, read on the writer's thread.
    mutable QMutex m_settingsLock;
    int m_retentionDays = 30;
    QString m_logFolderPath;
    Clock m_clock;
    QDate m_lastExpiryDate;

    // Lines written on a caller's thread must not interleave with the writer's.
    QMutex m_fileLock;
};

} // namespace Tvwa
