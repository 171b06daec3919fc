#include "KcScheduler.h"

#include "KcProcessLauncher.h"
#include "KcSchedulerWorker.h"
#include "KcSystemClock.h"

#include <QThread>

namespace Plon {

KcScheduler::KcScheduler(QObject* parent)
    : QObject(parent)
    , m_clock(std::make_shared<KcSystemClock>())
    , m_launcher(std::make_shared<KcProcessLauncher>())
{
    qRegisterMetaType<KcDataInfo::TimeInfo>("Plon::KcDataInfo::TimeInfo");
}

KcScheduler::~KcScheduler()
{
    if (!m_thread)
        return;
    m_restartPending = false;
    stop();
    if (m_thread->wait(StopTimeoutMs)) {
        delete m_thread;
        return;
    }
    // The evaluation hangs (a locked file, say): leave the worker to its thread's end.
    QMetaObject::invokeMethod(m_worker.release(), &QObject::deleteLater, Qt::QueuedConnection);
}

void KcScheduler::setSchedulePath(const QString& path)
{
    if (path == m_schedulePath)
        return;
    m_schedulePath = path;
    if (m_worker)
        m_worker->setSchedulePath(path);
    emit schedulePathChanged(path);
}

void KcScheduler::setUsingSchedule(bool usingSchedule)
{
    if (usingSchedule == m_usingSchedule)
        return;
    m_usingSchedule = usingSchedule;
    if (m_worker)
        m_worker->setUsingSchedule(usingSchedule);
}

void KcScheduler::setHolidayInSchedule(bool holidayInSchedule)
{
    if (holidayInSchedule == m_holidayInSchedule)
        return;
    m_holidayInSchedule = holidayInSchedule;
    if (m_worker)
        m_worker->setHolidayInSchedule(holidayInSchedule);
}

void KcScheduler::setClock(std::shared_ptr<KcClock> clock)
{
    m_clock = std::move(clock);
}

void KcScheduler::setLauncher(std::shared_ptr<KcLauncher> launcher)
{
    m_launcher = std::move(launcher);
}

void KcScheduler::start()
{
    if (m_thread) {
        // A worker still on its way out is restarted once its thread has ended.
        m_restartPending = m_stopping;
        return;
    }
    if (!m_worker)
        createWorker();
    m_worker->setSchedulePath(m_schedulePath);
    m_worker->setUsingSchedule(m_usingSchedule);
    m_worker->setHolidayInSchedule(m_holidayInSchedule);

    auto* thread = new QThread;
    m_thread = thread;
    m_stopping = false;
    connect(thread, &QThread::started, m_worker.get(), &KcSchedulerWorker::p_start);
    // Direct: the thread must end even while this thread waits for it.
    connect(m_worker.get(), &KcSchedulerWorker::stopped, thread, &QThread::quit,
            Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &KcScheduler::onWorkerThreadFinished,
            Qt::QueuedConnection);
    m_worker->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

void KcScheduler::stop()
{
    m_restartPending = false;
    if (!m_thread) {
        emit stopped();
        return;
    }
    if (m_stopping)
        return;
    m_stopping = true;
    QMetaObject::invokeMethod(m_worker.get(), &KcSchedulerWorker::p_stop, Qt::QueuedConnection);
}

void KcScheduler::onWorkerThreadFinished()
{
    // The thread deletes itself later; it must not count as running from here on.
    m_thread = nullptr;
    m_stopping = false;
    emit workerThreadFinished();
    if (m_restartPending) {
        m_restartPending = false;
        start();
    }
}

void KcScheduler::createWorker()
{
    // One worker for the life of the scheduler: the entry it reported and the triggers it
    // fired carry over a stop and a start.
    m_worker = std::make_unique<KcSchedulerWorker>(m_clock, m_launcher);
    m_worker->setLocale(m_locale);
    connect(m_worker.get(), &KcSchedulerWorker::started, this, &KcScheduler::started,
            Qt::QueuedConnection);
    connect(m_worker.get(), &KcSchedulerWorker::stopped, this, &KcScheduler::stopped,
            Qt::QueuedConnection);
    connect(m_worker.get(), &KcSchedulerWorker::currentTimeInfoChanged, this,
            &KcScheduler::currentTimeInfoChanged, Qt::QueuedConnection);
}

} // namespace Plon
