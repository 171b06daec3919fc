/*
 * Sets up one live update from the GUI thread. It copies the node's path and PDF data into a job
 * and decides which media item must let go of the old video, and when. It then hands the job to a
 * worker moved onto its own thread. The worker's finished signal quits that thread, the thread's
 * end deletes the worker, and the worker's destruction deletes this object. The destructor aborts
 * and joins the thread, so any pending wait ends at once.
 */
#include "TvwLiveUpdater.h"

#include "TvwCommon.h"
#include "TvwDefs.h"
#include "TvwFileOperations.h"
#include "TvwLiveUpdateControl.h"
#include "TvwLiveUpdateWorker.h"
#include "TvwMediaInfo.h"
#include "TvwReleasableItem.h"

namespace Tvwa {

namespace {

[[nodiscard]] bool hasLetGo(const TvwReleasableItem* item)
{
    const int state = item->state();
    // An unknown state counts as let go, as does any state with the stopped bit set.
    return state == TvwDefs::PS_Unknown || (state & TvwDefs::PS_Stopped);
}

[[nodiscard]] bool showsVideoOf(const TvwReleasableItem* item, const QString& path)
{
    if (!item || path.isEmpty())
        return false;
    const QSharedPointer<TvwMediaInfo> node = item->mediaInfo();
    // Only a video whose node's local path equals the target counts. An item without a node, or of
    // another type, holds nothing here.
    return node && node->type() == TvwMediaInfo::Video &&
           TvwCommon::localPathFromUrl(node->path()) == path;
}

} // namespace

TvwLiveUpdater::TvwLiveUpdater(QSharedPointer<TvwMediaInfo> node,
                               const QSharedPointer<TvwReleasableItem>& currentItem,
                               const QSharedPointer<TvwReleasableItem>& previousItem,
                               QObject* parent)
    : QObject(parent)
    , m_node(std::move(node))
    , m_currentItem(currentItem.data())
    , m_previousItem(previousItem.data())
    , m_control(std::make_shared<TvwLiveUpdateControl>())
    , m_fileOperations(std::make_shared<TvwFileOperations>())
{}

TvwLiveUpdater::~TvwLiveUpdater()
{
    // Abort comes first so that a worker blocked in a wait returns. Only then can the thread's
    // loop quit, and wait blocks until it has.
    m_control->requestAbort();
    m_thread.quit();
    m_thread.wait();
}

void TvwLiveUpdater::setFileOperations(std::shared_ptr<TvwFileOperations> fileOperations)
{
    m_fileOperations = std::move(fileOperations);
}

void TvwLiveUpdater::startAsync()
{
    // A worker must not be deleted under its running thread, so there is only one run.
    if (m_thread.isRunning() || m_thread.isFinished())
        return;

    TvwLiveUpdateWorker::Job job;
    if (m_node) {
        job.targetPath = TvwCommon::localPathFromUrl(m_node->path());
        job.isPdf = m_node->type() == TvwMediaInfo::Pdf;
        job.pageCount = m_node->pageCount();
    }

    // Which item shows the old file is settled here, on the items' own thread; the
    // worker only learns whether and when to ask for the file.
    TvwReleasableItem* holder = nullptr;
    // A current item showing the target is waited for. It counts as released at once if already
    // stopped, otherwise on its stopped signal or its destruction.
    if (showsVideoOf(m_currentItem, job.targetPath)) {
        holder = m_currentItem;
        job.release = TvwLiveUpdateWorker::Release::AfterStop;
        if (hasLetGo(holder)) {
            m_control->markReleased();
        } else {
            // The lambda holds its own shared pointer to the control, so it never depends on this
            // object's fields.
            const auto markReleased = [control = m_control] { control->markReleased(); };
            connect(holder, &TvwReleasableItem::stopped, this, markReleased);
            connect(holder, &QObject::destroyed, this, markReleased);
        }
    } else if (!m_currentItem && showsVideoOf(m_previousItem, job.targetPath)) {
        holder = m_previousItem;
        job.release = TvwLiveUpdateWorker::Release::AtOnce;
    }

    auto* worker = new TvwLiveUpdateWorker(job, m_control, m_fileOperations);
    // Queued to the item's thread, so an item destroyed meanwhile simply gets no call.
    if (holder)
        connect(worker, &TvwLiveUpdateWorker::requestReleaseResources, holder,
                &TvwReleasableItem::releaseResources, Qt::QueuedConnection);
    connect(worker, &TvwLiveUpdateWorker::finished, this, &TvwLiveUpdater::onFinished,
            Qt::QueuedConnection);
    // Ends the thread's event loop once the run is over, so QThread::finished then triggers the
    // worker's deletion.
    connect(worker, &TvwLiveUpdateWorker::finished, &m_thread, &QThread::quit);
    connect(&m_thread, &QThread::started, worker, &TvwLiveUpdateWorker::start);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    // The updater deletes itself only after the worker is gone, so the thread it owns is never
    // destroyed while the worker still lives on it.
    connect(worker, &QObject::destroyed, this, &QObject::deleteLater, Qt::QueuedConnection);
    worker->moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

void TvwLiveUpdater::abort()
{
    m_control->requestAbort();
}

void TvwLiveUpdater::onFinished()
{
    // Sent after every run that reaches its end, including runs cut short by abort() and runs
    // where the file was kept.
    emit finished(m_node, false, true);
}

} // namespace Tvwa
