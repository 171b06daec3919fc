/*
 * Drives one file's reading. It creates a TvContentReader_Thr worker on a thread it owns, sends it
 * read requests queued and aborts directly, and relays the worker's results back to its own thread
 * queued. m_pending counts requests that were sent but have not yet finished. The destructor
 * aborts, then quits and waits for the thread, whose finished signal deletes the worker.
 */
#include "TvContentReader_Ctrl.h"

#include "TvContentCache.h"
#include "TvContentReader_Thr.h"

namespace Tvwc {

TvContentReader_Ctrl::TvContentReader_Ctrl(const QString& uri,
                                           const QSharedPointer<TvContentCache>& cache,
                                           QObject* parent)
    : QObject(parent)
    , m_uri(uri)
{
    auto* worker = new TvContentReader_Thr(uri, cache);
    worker->moveToThread(&m_thread);
    // The worker is deleted only after its thread has ended, so it is never destroyed while a read
    // is running on it.
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);

    connect(this, &TvContentReader_Ctrl::s_read, worker, &TvContentReader_Thr::read,
            Qt::QueuedConnection);
    // Direct: the worker is busy while there is something to abort, and abort locks.
    connect(this, &TvContentReader_Ctrl::s_abort, worker, &TvContentReader_Thr::abort,
            Qt::DirectConnection);

    using Worker = TvContentReader_Thr;
    using Ctrl = TvContentReader_Ctrl;
    connect(worker, &Worker::readyContent, this, &Ctrl::readyContent, Qt::QueuedConnection);
    connect(worker, &Worker::failedToRead, this, &Ctrl::failedToRead, Qt::QueuedConnection);
    connect(worker, &Worker::aborted, this, &Ctrl::aborted, Qt::QueuedConnection);
    connect(worker, &Worker::gotContentPageCount, this, &Ctrl::gotContentPageCount,
            Qt::QueuedConnection);
    connect(worker, &Worker::finished, this, &Ctrl::on_finished, Qt::QueuedConnection);
    connect(worker, &Worker::allFinished, this, &Ctrl::on_allFinished, Qt::QueuedConnection);

    m_thread.setObjectName(QStringLiteral("TvContentReader"));
    m_thread.start();
}

TvContentReader_Ctrl::~TvContentReader_Ctrl()
{
    // Through the direct connection, abort runs the worker's abort on this thread before quit is
    // requested, so a running read can end before wait blocks.
    abort();
    m_thread.quit();
    m_thread.wait();
}

void TvContentReader_Ctrl::read(int pageIndex, const QSize& size)
{
    // The count is raised before the emit, so it already includes a request whose finished reply
    // has not yet arrived.
    ++m_pending;
    emit s_read(pageIndex, size);
}

void TvContentReader_Ctrl::abort()
{
    emit s_abort();
}

void TvContentReader_Ctrl::on_finished(const QString& uri, int pageIndex, const QSize& requestSize)
{
    --m_pending;
    emit finished(uri, pageIndex, requestSize);
}

void TvContentReader_Ctrl::on_allFinished()
{
    emit allFinished(m_uri);
}

} // namespace Tvwc
