/*
 * Carries out one live update. It does nothing on an abort or when no update file exists, and
 * renames the update straight in when the target is missing. Otherwise it gets the old file let go
 * of, swaps the new one in with retries, and refreshes the PDF page-count cache. Every wait goes
 * through the shared control, so an abort from the GUI thread cuts it short. All file work goes
 * through the injected file operations.
 */
#include "TvwLiveUpdateWorker.h"

#include "TvPdfCache.h"
#include "TvwCommon.h"
#include "TvwConstants.h"
#include "TvwFileOperations.h"
#include "TvwLiveUpdateControl.h"
#include "TvwLog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>

namespace Tvwa {

namespace {

// A video that never stops (the only file of its folder plays on) must not hold the update
// back for good; renaming over a file still open is safe here, the item keeps its copy.
constexpr int ReleaseWaitMs = 3000;
// The swap's retries stop after this total time. With a pause of RetryIntervalMs before each
// retry, that is roughly thirty attempts.
constexpr int SwapBudgetMs = 3000;
constexpr int RetryIntervalMs = 100;

void warn(const QString& path, const QString& error)
{
    TvwLog::warning(QStringLiteral("Live update of \"%1\" failed, the file was kept: %2")
                        .arg(QDir::toNativeSeparators(path), error));
}

} // namespace

TvwLiveUpdateWorker::TvwLiveUpdateWorker(Job job, std::shared_ptr<TvwLiveUpdateControl> control,
                                         std::shared_ptr<TvwFileOperations> fileOperations)
    : m_job(std::move(job))
    , m_control(std::move(control))
    , m_fileOperations(std::move(fileOperations))
{}

void TvwLiveUpdateWorker::start()
{
    runUpdate();
    emit finished();
}

void TvwLiveUpdateWorker::runUpdate()
{
    if (m_control->isAbortRequested() || m_job.targetPath.isEmpty())
        return;
    if (!QFileInfo(updatePath()).isFile())
        return;

    QString error;
    // With no old file, nothing can hold it, so one rename is enough and nothing is released or
    // retried.
    if (!QFileInfo::exists(m_job.targetPath)) {
        if (!m_fileOperations->rename(updatePath(), m_job.targetPath, &error))
            warn(m_job.targetPath, error);
        return;
    }

    if (!letGoOfOldFile())
        return;
    if (swapIntoPlace() && m_job.isPdf)
        storePageCount();
}

bool TvwLiveUpdateWorker::letGoOfOldFile()
{
    switch (m_job.release) {
    case Release::None:
        return true;
    case Release::AtOnce:
        emit requestReleaseResources();
        return true;
    case Release::AfterStop:
        // Release is asked for only after the item stopped or was destroyed. On a timeout the swap
        // goes ahead without asking, and only an abort stops the run.
        if (m_control->waitForRelease(QDeadlineTimer(ReleaseWaitMs)))
            emit requestReleaseResources();
        return !m_control->isAbortRequested();
    }
    return true;
}

bool TvwLiveUpdateWorker::swapIntoPlace()
{
    QElapsedTimer clock;
    clock.start();
    QString error;
    for (;;) {
        const Attempt attempt = trySwap(&error);
        if (attempt == Attempt::Done)
            return true;
        // GiveUp ends the loop at once. Retry ends it only once the budget is spent, and the last
        // attempt's error goes into the warning.
        if (attempt == Attempt::GiveUp || clock.hasExpired(SwapBudgetMs))
            break;
        // An abort during the pause returns without a warning. Every Retry has left the update
        // file at its own name.
        if (!m_control->pauseUnlessAborted(RetryIntervalMs))
            return false;
    }
    warn(m_job.targetPath, error);
    return false;
}

TvwLiveUpdateWorker::Attempt TvwLiveUpdateWorker::trySwap(QString* error)
{
    // A temporary file left by an earlier run is removed first, so that its name is free for the
    // update.
    if (QFileInfo::exists(tempPath()) && !m_fileOperations->remove(tempPath(), error))
        return Attempt::Retry;
    if (!m_fileOperations->rename(updatePath(), tempPath(), error))
        return Attempt::Retry;
    // The target is only ever replaced in one step, so a failure here leaves the old file.
    if (m_fileOperations->rename(tempPath(), m_job.targetPath, error))
        return Attempt::Done;
    QString restoreError;
    if (m_fileOperations->rename(tempPath(), updatePath(), &restoreError))
        return Attempt::Retry;
    // Another attempt would remove the temporary file, and the update with it.
    *error += QStringLiteral("; the update stays at \"%1\": %2")
                  .arg(QDir::toNativeSeparators(tempPath()), restoreError);
    return Attempt::GiveUp;
}

void TvwLiveUpdateWorker::storePageCount() const
{
    // The cache is written only when the count changed. It is keyed by the absolute file URL and
    // stamped with the file's new size and modification time.
    const int pageCount = TvwCommon::pdfPageCount(m_job.targetPath);
    if (pageCount == m_job.pageCount)
        return;
    const QFileInfo file(m_job.targetPath);
    Tvwc::TvPdfCache::setEntry(
        Tvwc::TvPdfCache::keyFromUrl(QUrl::fromLocalFile(file.absoluteFilePath())),
        {pageCount, file.size(), file.lastModified()});
}

QString TvwLiveUpdateWorker::updatePath() const
{
    // The target path, a dot and the suffix, e.g. "/a/b.pdf" gives "/a/b.pdf.<suffix>".
    return QStringLiteral("%1.%2").arg(m_job.targetPath, LiveUpdateSuffix);
}

QString TvwLiveUpdateWorker::tempPath() const
{
    return QStringLiteral("%1.%2").arg(m_job.targetPath, LiveUpdateTempSuffix);
}

} // namespace Tvwa
