#pragma once

#include "KcDataInfo.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QThread;

namespace Plon {

class KcClock;
class KcLauncher;
class KcSchedulerWorker;

// The scheduler as the player sees it, used on the user-interface thread. It runs a worker on
// a thread of its own that follows the clock while the schedule is in use.
class KcScheduler : public QObject
{
    Q_OBJECT

public:
    // How long the destructor waits for an evaluation in progress to finish.
    static constexpr int StopTimeoutMs = 5000;

    explicit KcScheduler(QObject* parent = nullptr);
    ~KcScheduler() override;

    void setSchedulePath(const QString& path);
    void setUsingSchedule(bool usingSchedule);
    void setHolidayInSchedule(bool holidayInSchedule);
    // Both only before the first start; tests install their own.
    void setClock(std::shared_ptr<KcClock> clock);
    void setLauncher(std::shared_ptr<KcLauncher> launcher);

    [[nodiscard]] QString schedulePath() const { return m_schedulePath; }
    [[nodiscard]] bool usingSchedule() const { return m_usingSchedule; }
    [[nodiscard]] bool holidayInSchedule() const { return m_holidayInSchedule; }

    void start();
    void stop();

signals:
    void started();
    void stopped();
    void workerThreadFinished();
    void schedulePathChanged(const QString& path);
    void currentTimeInfoChanged(const Plon::KcDataInfo::TimeInfo& timeInfo);

private:
    void onWorkerThreadFinished();
    void createWorker();

    QString m_schedulePath;
    bool m_usingSchedule = false;
    bool m_holidayInSchedule = true;
    const QLocale m_locale;
    std::shared_ptr<KcClock> m_clock;
    std::shared_ptr<KcLauncher> m_launcher;

    std::unique_ptr<KcSchedulerWorker> m_worker;
    QPointer<QThread> m_thread;
    bool m_stopping = false;
    bool m_restartPending = false;
};

} // namespace Plon
