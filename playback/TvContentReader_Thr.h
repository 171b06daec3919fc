#pragma once

#include "TvChunkedFile.h"
#include "TvContentCache.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <functional>

class QFileInfo;

namespace Tvwc {

class TvPdf;

// Reads one file into a content cache on the thread it lives on: still images decoded
// upright, PDF pages rendered onto white, one queued request at a time. Content is read
// and cached at its natural size, QSize(); every reply names the request it answers.
class TvContentReader_Thr : public QObject
{
    Q_OBJECT

public:
    TvContentReader_Thr(const QString& uri, const QSharedPointer<TvContentCache>& cache,
                        QObject* parent = nullptr);

public slots:
    // Page -1 is a PDF's last page; still images ignore the page.
    void read(int pageIndex = 0, const QSize& size = QSize());
    // Any thread: stops the request in progress at its next step and every request
    // already queued.
    void abort();

signals:
    void readyContent(const QString& uri, int pageIndex, const QSize& requestedSize);
    void failedToRead(const QString& uri, int pageIndex, const QString& message,
                      const QSize& requestedSize);
    void aborted(const QString& uri, int pageIndex, const QSize& requestedSize);
    void finished(const QString& uri, int pageIndex, const QSize& requestedSize);
    void allFinished();
    void gotContentPageCount(const QString& uri, int pageCount);

private slots:
    void readNext();

private:
    struct Request
    {
        int pageIndex = 0;
        QSize requestedSize;
        quint64 serial = 0;
    };

    struct Outcome
    {
        enum Kind {
            Ready,
            Failed,
            Aborted,
        };
        Kind kind = Ready;
        QString message;
    };

    // The file's bytes with the hash of exactly those bytes.
    struct FileBytes
    {
        QSharedPointer<QByteArray> bytes;
        TvContentCache::FileVersion version;
    };

    [[nodiscard]] Outcome readContent(const Request& request);
    [[nodiscard]] Outcome readImage(const QFileInfo& fileInfo, const Request& request);
    [[nodiscard]] Outcome readPdf(const QFileInfo& fileInfo, const Request& request);
    [[nodiscard]] Outcome renderPdfPage(TvPdf& pdf, const Request& request,
                                        const TvContentCache::FileVersion& version);
    // Ready once the whole file is read; failureMessage words a failed read.
    [[nodiscard]] Outcome
    readFile(const QFileInfo& fileInfo, const Request& request,
             const std::function<QString(TvChunkedFile::Result)>& failureMessage,
             FileBytes* read) const;
    [[nodiscard]] static QString pdfReadFailure(TvChunkedFile::Result result);
    [[nodiscard]] bool waitForExclusiveRead(const QString& path, const Request& request) const;
    [[nodiscard]] bool isAborted(const Request& request) const;
    void report(const Request& request, const Outcome& outcome);

    const QString m_uri;
    const QSharedPointer<TvContentCache> m_cache;
    mutable QMutex m_queueMutex;
    QList<Request> m_queue;
    quint64 m_lastSerial = 0;
    // Requests with a serial up to this one were aborted.
    quint64 m_abortedUpTo = 0;
    // A readNext is due; it stays due while requests follow one another.
    bool m_armed = false;
};

} // namespace Tvwc
