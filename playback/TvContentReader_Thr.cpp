/*
 * Serves read requests for one file on the thread this object lives on. read() queues each request
 * with a rising serial and schedules a single readNext, which takes requests one at a time. Each
 * file is read whole in chunks while it is hashed, then either decoded as an image or loaded as a
 * PDF with one page rendered. The result goes into the shared cache, tagged with the file's
 * modification time and hash, and report() emits readyContent, failedToRead or aborted, then
 * finished. abort() only records the latest serial, and each step checks isAborted, so both
 * running and queued requests stop at their next check.
 */
#include "TvContentReader_Thr.h"

#include "TvPdf.h"
#include "TvPdfLibrary.h"
#include "TvExclusiveLocker.h"
#include "TvwCommon.h"
#include "TvwMediaInfo.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRecursiveMutex>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace Tvwc {

namespace {

// How often a PDF read waiting for another reader of its file looks again.
constexpr int ExclusiveReadPollMs = 20;

} // namespace

TvContentReader_Thr::TvContentReader_Thr(const QString& uri,
                                         const QSharedPointer<TvContentCache>& cache,
                                         QObject* parent)
    : QObject(parent)
    , m_uri(uri)
    , m_cache(cache)
{}

void TvContentReader_Thr::read(int pageIndex, const QSize& size)
{
    const QMutexLocker locker(&m_queueMutex);
    // Serials start at 1 and only grow, so a request counts as aborted exactly when its serial is
    // at or below m_abortedUpTo. For example, after requests 1 to 3 and an abort(), m_abortedUpTo
    // is 3, and a later request 4 still runs.
    m_queue.append({pageIndex, size, ++m_lastSerial});
    // Only one readNext is scheduled at a time. readNext keeps rescheduling itself until the queue
    // is empty and clears m_armed only then, so reads arriving meanwhile just join the queue.
    if (!m_armed) {
        m_armed = true;
        // The timer's context is this object, so readNext runs on the worker's thread whichever
        // thread called read.
        QTimer::singleShot(1, this, &TvContentReader_Thr::readNext);
    }
}

void TvContentReader_Thr::abort()
{
    const QMutexLocker locker(&m_queueMutex);
    // The queue is left as it is: aborted requests are still taken one by one and pass through
    // report, so each of them still gets its finished signal.
    m_abortedUpTo = m_lastSerial;
}

void TvContentReader_Thr::readNext()
{
    Request request;
    {
        const QMutexLocker locker(&m_queueMutex);
        // The empty check and the clearing of m_armed happen under the same lock as read's append.
        // A request added concurrently is therefore either taken here or arms a new readNext.
        if (m_queue.isEmpty()) {
            m_armed = false;
            emit allFinished();
            return;
        }
        request = m_queue.takeFirst();
    }
    // The file is read outside the lock, so read() and abort() from other threads are not held up
    // while it is read.
    report(request, readContent(request));
    // Through the event loop, so that calls queued meanwhile are taken first.
    QTimer::singleShot(0, this, &TvContentReader_Thr::readNext);
}

void TvContentReader_Thr::report(const Request& request, const Outcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Ready:
        emit readyContent(m_uri, request.pageIndex, request.requestedSize);
        break;
    case Outcome::Failed:
        emit failedToRead(m_uri, request.pageIndex, outcome.message, request.requestedSize);
        break;
    case Outcome::Aborted:
        emit aborted(m_uri, request.pageIndex, request.requestedSize);
        break;
    }
    // finished follows every outcome, so a listener counting requests sees each one end once.
    emit finished(m_uri, request.pageIndex, request.requestedSize);
}

TvContentReader_Thr::Outcome TvContentReader_Thr::readContent(const Request& request)
{
    // -1 asks for the last page. Anything lower fails here, before the abort check and the cache
    // lookup.
    if (request.pageIndex < -1)
        return {Outcome::Failed, tr("pageIndex must be -1 or greater.")};
    if (isAborted(request))
        return {Outcome::Aborted, {}};
    // When the cache already reports this page, the request is ready without a read of its own.
    if (m_cache->hasImage(m_uri, request.pageIndex))
        return {Outcome::Ready, {}};

    const QFileInfo fileInfo(m_uri);
    if (!fileInfo.exists())
        return {Outcome::Failed, tr("The file does not exist.")};
    // The type is chosen from the absolute path. Anything other than an image or a PDF fails.
    switch (Tvwa::TvwCommon::mediaTypeOfPath(fileInfo.absoluteFilePath())) {
    case Tvwa::TvwMediaInfo::Image:
        return readImage(fileInfo, request);
    case Tvwa::TvwMediaInfo::Pdf:
        return readPdf(fileInfo, request);
    default:
        return {Outcome::Failed, tr("The content type is unsupported.")};
    }
}

TvContentReader_Thr::Outcome TvContentReader_Thr::readImage(const QFileInfo& fileInfo,
                                                            const Request& request)
{
    // The same message covers every kind of read failure and a failed decode.
    const QString unreadable = tr("An error occurred while reading the image file.");
    FileBytes file;
    const Outcome read = readFile(
        fileInfo, request, [&](TvChunkedFile::Result) { return unreadable; }, &file);
    if (read.kind != Outcome::Ready)
        return read;

    // Decoded from the hashed bytes, so the stored hash is that of the cached picture.
    QBuffer buffer(file.bytes.get());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The picture is turned by the orientation stored in the file, so it is cached upright.
    reader.setAutoTransform(true);
    auto image = QSharedPointer<QImage>::create(reader.read());
    if (image->isNull())
        return {Outcome::Failed, unreadable};
    // The abort is checked again after decoding, so an aborted request leaves the cache untouched.
    if (isAborted(request))
        return {Outcome::Aborted, {}};
    // The picture is stored as page 0 at its natural size, whatever page or size was asked for.
    m_cache->setImage(image, m_uri, 0, QSize(), file.version);
    return {Outcome::Ready, {}};
}

TvContentReader_Thr::Outcome TvContentReader_Thr::readPdf(const QFileInfo& fileInfo,
                                                          const Request& request)
{
    const QString path = fileInfo.absoluteFilePath();
    // Polls every ExclusiveReadPollMs until the path is free. An aborted wait returns without
    // holding the name, which is why the unlock guard is only set up after this.
    if (!waitForExclusiveRead(path, request))
        return {Outcome::Aborted, {}};
    const auto unlock = qScopeGuard([&path] { TvExclusiveLocker::instance()->unlock(path); });

    FileBytes file;
    const Outcome read = readFile(fileInfo, request, pdfReadFailure, &file);
    if (read.kind != Outcome::Ready)
        return read;

    TvPdf pdf;
    // Declared after pdf, so it runs before pdf is destroyed and closes the document under the
    // library mutex on every return. The unlock guard above runs after it, so the file's name is
    // released only once the document is closed.
    const auto close = qScopeGuard([&pdf] {
        const QMutexLocker locker(&pdfiumMutex());
        pdf.close();
    });
    {
        const QMutexLocker locker(&pdfiumMutex());
        if (!pdf.loadMemory(file.bytes, QString()))
            return {Outcome::Failed, tr("The pdf file cannot be opened.")};
    }
    return renderPdfPage(pdf, request, file.version);
}

TvContentReader_Thr::Outcome
TvContentReader_Thr::renderPdfPage(TvPdf& pdf, const Request& request,
                                   const TvContentCache::FileVersion& version)
{
    int count = 0;
    {
        const QMutexLocker locker(&pdfiumMutex());
        count = pdf.pageCount();
    }
    // The count is stored and emitted before any page checks, so a request for a missing page, or
    // a document with no pages, still reports it.
    m_cache->setPageCount(m_uri, count, version);
    emit gotContentPageCount(m_uri, count);

    if (count < 1)
        return {Outcome::Failed, tr("The pdf file does not have a page.")};
    if (request.pageIndex >= count) {
        return {
            Outcome::Failed,
            tr("The specified page index is over page count. The page count is %1.").arg(count)};
    }
    // With 5 pages, -1 resolves to 4, and the cache entry is stored under 4.
    const int pageIndex = request.pageIndex == -1 ? count - 1 : request.pageIndex;
    if (isAborted(request))
        return {Outcome::Aborted, {}};

    std::unique_ptr<QImage> rendered;
    {
        const QMutexLocker locker(&pdfiumMutex());
        rendered = pdf.renderPage(pageIndex, QSize());
    }
    if (!rendered || rendered->isNull())
        return {Outcome::Failed, tr("Cannot get an image from the pdf file.")};

    // A page of the rendered size and format is filled white first, so transparent parts of the
    // page come out white.
    auto page = QSharedPointer<QImage>::create(rendered->size(), rendered->format());
    page->fill(Qt::white);
    QPainter painter(page.get());
    painter.drawImage(0, 0, *rendered);
    painter.end();
    rendered.reset();

    if (isAborted(request))
        return {Outcome::Aborted, {}};
    m_cache->setImage(page, m_uri, pageIndex, QSize(), version);
    return {Outcome::Ready, {}};
}

TvContentReader_Thr::Outcome
TvContentReader_Thr::readFile(const QFileInfo& fileInfo, const Request& request,
                              const std::function<QString(TvChunkedFile::Result)>& failureMessage,
                              FileBytes* read) const
{
    // The modification time is taken before the bytes are read, and it is paired with the hash of
    // those bytes.
    read->version.fileTime = fileInfo.lastModified();
    read->bytes = QSharedPointer<QByteArray>::create();
    read->bytes->reserve(fileInfo.size());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const TvChunkedFile::Result result =
        TvChunkedFile::read(fileInfo.absoluteFilePath(), [&](const QByteArray& chunk) {
            read->bytes->append(chunk);
            hash.addData(chunk);
            // Returning false stops the chunked read, which then yields Stopped and so Aborted.
            return !isAborted(request);
        });
    // The hash is computed even when the read fails. It is only used when the outcome is Ready.
    read->version.hash = QString::fromLatin1(hash.result().toHex());
    switch (result) {
    case TvChunkedFile::Result::Complete:
        return {Outcome::Ready, {}};
    case TvChunkedFile::Result::Stopped:
        return {Outcome::Aborted, {}};
    default:
        return {Outcome::Failed, failureMessage(result)};
    }
}

QString TvContentReader_Thr::pdfReadFailure(TvChunkedFile::Result result)
{
    switch (result) {
    case TvChunkedFile::Result::Missing:
        return tr("The pdf file does not exist.");
    case TvChunkedFile::Result::OpenFailed:
        return tr("The pdf file can not be opened.");
    default:
        return tr("An error occurred while reading the pdf file.");
    }
}

bool TvContentReader_Thr::waitForExclusiveRead(const QString& path, const Request& request) const
{
    // tryLock never blocks. The loop sleeps between attempts and holds no other lock while it
    // waits.
    while (!TvExclusiveLocker::instance()->tryLock(path)) {
        if (isAborted(request))
            return false;
        QThread::msleep(ExclusiveReadPollMs);
    }
    return true;
}

bool TvContentReader_Thr::isAborted(const Request& request) const
{
    const QMutexLocker locker(&m_queueMutex);
    return request.serial <= m_abortedUpTo;
}

} // namespace Tvwc
