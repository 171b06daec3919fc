#pragma once

#include <QDate>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QTimer;

// Appends the monitor's message lines to a file per day in "ProcMon_Logs", every 500 ms
// on a thread of its own, and removes files older than two weeks.
class Logger : public QObject
{
    Q_OBJECT

public:
    static inline const QString FilePrefix = QStringLiteral("ProcMonLog");

    explicit Logger(const QString& dataDir, QObject* parent = nullptr);

    [[nodiscard]] QString logDirPath() const { return m_logDirPath; }
    [[nodiscard]] bool makeLogDir() const;
    // The day's file in the log folder: "ProcMonLog_yyyy-MM-dd.txt".
    [[nodiscard]] QString filePath(const QDate& date) const;

    void removeOldLogFiles();

signals:
    void started();
    void stopped();
    void finished();

public slots:
    void start();
    void stop();
    // The next tick writes what is still pending and then ends the writer.
    void quit();
    void addMessage(const QString& message);

private slots:
    void mainLoop();

private:
    void writePending();

    const QString m_logDirPath;
    QStringList m_pending;
    QMutex m_pendingMutex;
    bool m_running = false;
    QMutex m_runningMutex;
    bool m_quitRequested = false;
    QMutex m_quitMutex;
    QDate m_lastCleanUp;
    QMutex m_cleanUpMutex;
    QTimer* m_timer = nullptr;
};
