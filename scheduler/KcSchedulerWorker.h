#pragma once

#include "KcDataInfo.h"
#include "KcTriggerHistory.h"

#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class QTimer;

namespace Plon {

class KcClock;
class KcLauncher;

// Evaluates the schedule once per whole second on the scheduler's thread: reports the entry
// in force when it changes and fires the triggers that fell due since the last evaluation.
class KcSchedulerWorker : public QObject
{
    Q_OBJECT

public:
    KcSchedulerWorker(std::shared_ptr<KcClock> clock, std::shared_ptr<KcLauncher> launcher);

    // Thread-safe; each takes effect at the next evaluation.
    void setSchedulePath(const QString& path);
    void setUsingSchedule(bool usingSchedule);
    void setHolidayInSchedule(bool holidayInSchedule);
    void setLocale(const QLocale& locale);

    [[nodiscard]] bool isRunning() const;

signals:
    void started();
    void stopped();
    void currentTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);

public slots:
    void p_start();
    void p_stop();

private slots:
    void p_work();

private:
    struct Settings
    {
        QString schedulePath;
        bool usingSchedule = false;
        bool holidayInSchedule = true;
        QLocale locale;
    };

    [[nodiscard]] Settings settings() const;
    void evaluate(const QDateTime& now, const Settings& settings);
    [[nodiscard]] bool resolve(const QDateTime& moment, const Settings& settings,
                               QMap<int, KcDataInfo::TimeInfo>* entries);
    void setCurrentTimeInfo(const KcDataInfo::TimeInfo& timeInfo);
    void runTrigger(const KcDataInfo::TimeInfo& trigger, const QDateTime& second);
    void finishStopping();

    const std::shared_ptr<KcClock> m_clock;
    const std::shared_ptr<KcLauncher> m_launcher;
    QThread* const m_homeThread;
    QTimer* const m_timer;

    mutable QMutex m_settingsLock;
    Settings m_settings;

    std::atomic<bool> m_running = false;

    // Used on the worker's thread only.
    KcDataInfo::TimeInfo m_current;
    QDateTime m_lastEvaluation;
    // The failure last logged, with the path it concerned: a lasting failure is logged once.
    QString m_lastError;
    KcTriggerHistory m_history;
};

} // namespace Plon
