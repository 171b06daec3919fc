/*
 * A single-shot timer that rearms itself runs p_work once per whole second on the worker's thread.
 * Each pass copies the settings under the mutex, so a setter called from another thread takes
 * effect at the next pass. An evaluation first resolves the seconds missed since the last one and
 * fires their triggers. It then resolves now, reports a changed URL entry and fires the trigger
 * for now. Each trigger runs on a new thread of its own.
 */
#include "KcSchedulerWorker.h"

#include "KcClock.h"
#include "KcExecuter.h"
#include "TvwLog.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace Plon {

namespace {

// A late evaluation still fires what fell due less than this long before it.
constexpr int CatchUpSeconds = 60;

QDateTime wholeSecond(const QDateTime& moment)
{
    // Drops the milliseconds: 12:00:05.730 becomes 12:00:05.000.
    return moment.addMSecs(-moment.time().msec());
}

// The whole seconds after the previous evaluation and before the second of now, oldest first.
QList<QDateTime> missedSeconds(const QDateTime& previous, const QDateTime& now)
{
    const QDateTime last = wholeSecond(now);
    // An invalid previous value (the first pass, or the schedule was out of use) lists nothing,
    // and so does a previous value at or after the current second, as when the clock went back.
    if (!previous.isValid() || previous >= last)
        return {};
    // Previous 12:00:05.400 and now 12:00:08.200 list 12:00:06 and 12:00:07, leaving 08 to the
    // evaluation of now; after a ten-minute gap the start is last minus 59 s, so at most 59
    // seconds are listed.
    QDateTime second = qMax(wholeSecond(previous).addSecs(1), last.addSecs(1 - CatchUpSeconds));
    QList<QDateTime> seconds;
    for (; second < last; second = second.addSecs(1))
        seconds << second;
    return seconds;
}

} // namespace

KcSchedulerWorker::KcSchedulerWorker(std::shared_ptr<KcClock> clock,
                                     std::shared_ptr<KcLauncher> launcher)
    : m_clock(std::move(clock))
    , m_launcher(std::move(launcher))
    , m_homeThread(QThread::currentThread())
    , m_timer(new QTimer(this))
{
    // Single shot, because p_work rearms the timer itself, so a slow evaluation never piles up
    // timeouts.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &KcSchedulerWorker::p_work);
}

void KcSchedulerWorker::setSchedulePath(const QString& path)
{
    const QMutexLocker locker(&m_settingsLock);
    m_settings.schedulePath = path;
}

void KcSchedulerWorker::setUsingSchedule(bool usingSchedule)
{
    const QMutexLocker locker(&m_settingsLock);
    m_settings.usingSchedule = usingSchedule;
}

void KcSchedulerWorker::setHolidayInSchedule(bool holidayInSchedule)
{
    const QMutexLocker locker(&m_settingsLock);
    m_settings.holidayInSchedule = holidayInSchedule;
}

void KcSchedulerWorker::setLocale(const QLocale& locale)
{
    const QMutexLocker locker(&m_settingsLock);
    m_settings.locale = locale;
}

bool KcSchedulerWorker::isRunning() const
{
    return m_running;
}

KcSchedulerWorker::Settings KcSchedulerWorker::settings() const
{
    const QMutexLocker locker(&m_settingsLock);
    return m_settings;
}

void KcSchedulerWorker::p_start()
{
    m_running = true;
    // Zero delay, so the first pass runs as soon as the thread's event loop is up.
    m_timer->start(0);
    emit started();
}

void KcSchedulerWorker::p_stop()
{
    m_running = false;
    m_timer->stop();
    finishStopping();
}

void KcSchedulerWorker::p_work()
{
    if (!isRunning()) {
        finishStopping();
        return;
    }
    const Settings current = settings();
    if (current.usingSchedule) {
        evaluate(m_clock->now(), current);
    } else {
        // Coming back into use starts afresh: no catching up on what passed meanwhile.
        m_lastEvaluation = {};
        m_lastError.clear();
    }
    // Read again after the evaluation, which may take a while, so the delay reaches the next whole
    // second: at 12:00:05.730 the timer waits 270 ms.
    const QDateTime now = m_clock->now();
    m_timer->start(m_clock->msecsUntil(wholeSecond(now).addSecs(1)));
}

void KcSchedulerWorker::evaluate(const QDateTime& now, const Settings& settings)
{
    QMap<int, KcDataInfo::TimeInfo> entries;
    // For a missed second only its trigger is fired; its URL entry is never reported, because the
    // entry for now follows.
    for (const QDateTime& second : missedSeconds(m_lastEvaluation, now)) {
        if (!resolve(second, settings, &entries))
            return;
        if (entries.contains(KcDefs::TIT_Trigger))
            runTrigger(entries.value(KcDefs::TIT_Trigger), second);
    }
    if (!resolve(now, settings, &entries))
        return;
    m_lastError.clear();
    // Advanced only after now resolves, so a failed pass leaves the missed seconds in the window
    // for the next one.
    m_lastEvaluation = now;
    if (entries.contains(KcDefs::TIT_Url))
        setCurrentTimeInfo(entries.value(KcDefs::TIT_Url));
    if (entries.contains(KcDefs::TIT_Trigger))
        runTrigger(entries.value(KcDefs::TIT_Trigger), wholeSecond(now));
}

bool KcSchedulerWorker::resolve(const QDateTime& moment, const Settings& settings,
                                QMap<int, KcDataInfo::TimeInfo>* entries)
{
    KcDataInfo::ErrorInfo error;
    *entries = KcDataInfo::timeInfos(moment, settings.schedulePath, settings.locale,
                                     settings.holidayInSchedule, &error);
    if (!error.hasError)
        return true;
    // The path is part of the key, so the same message about a different file is logged again.
    const QString failure = settings.schedulePath + u'\n' + error.message;
    if (failure != m_lastError) {
        m_lastError = failure;
        Tvwa::TvwLog::warning(error.message);
    }
    return false;
}

void KcSchedulerWorker::setCurrentTimeInfo(const KcDataInfo::TimeInfo& timeInfo)
{
    // An entry that stays the same over many seconds is reported once.
    if (timeInfo == m_current)
        return;
    m_current = timeInfo;
    emit currentTimeInfoChanged(m_current);
}

void KcSchedulerWorker::runTrigger(const KcDataInfo::TimeInfo& trigger, const QDateTime& second)
{
    // Pruning first keeps the history small; insert then refuses a trigger already fired for that
    // second, so repeated passes fire it once.
    m_history.prune(second);
    if (!trigger.isValid() || !m_history.insert(second, trigger))
        return;

    auto* executer = new KcExecuter(trigger.executableInfo, m_launcher);
    auto* thread = new QThread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The chain ends the thread: finished deletes the executer, its destruction quits the thread's
    // loop, and the ended thread deletes itself.
    connect(executer, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(executer, &KcExecuter::finished, executer, &QObject::deleteLater, Qt::QueuedConnection);
    // Queued, so start runs in the new thread's event loop after the move.
    connect(thread, &QThread::started, executer, &KcExecuter::start, Qt::QueuedConnection);
    executer->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

void KcSchedulerWorker::finishStopping()
{
    emit stopped();
    // Called on the worker's current thread, this hands the object back to the thread that built
    // it, so the scheduler can keep it and start it again after this thread ends.
    moveToThread(m_homeThread);
}

} // namespace Plon
