#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QThread>

namespace Tvwc {

class TvContentCache;

// Owns the worker that reads one file and the thread it runs on, forwards requests to it
// and relays its replies on the controller's own thread.
class TvContentReader_Ctrl : public QObject
{
    Q_OBJECT

public:
    TvContentReader_Ctrl(const QString& uri, const QSharedPointer<TvContentCache>& cache,
                         QObject* parent = nullptr);
    // Aborts what the worker is doing and waits for its thread to end.
    ~TvContentReader_Ctrl() override;

    [[nodiscard]] QString uri() const { return m_uri; }
    void read(int pageIndex = 0, const QSize& size = QSize());
    void abort();
    // Every request sent has finished.
    [[nodiscard]] bool isIdle() const { return m_pending == 0; }

signals:
    void s_read(int pageIndex, const QSize& size);
    void s_abort();
    void readyContent(const QString& uri, int pageIndex, const QSize& requestedSize);
    void failedToRead(const QString& uri, int pageIndex, const QString& message,
                      const QSize& requestedSize);
    void aborted(const QString& uri, int pageIndex, const QSize& requestedSize);
    void finished(const QString& uri, int pageIndex, const QSize& requestedSize);
    void allFinished(const QString& uri);
    void gotContentPageCount(const QString& uri, int pageCount);

private slots:
    void on_finished(const QString& uri, int pageIndex, const QSize& requestSize);
    void on_allFinished();

private:
    const QString m_uri;
    QThread m_thread;
    // Requests sent and not finished yet; only touched on the controller's thread.
    int m_pending = 0;
};

} // namespace Tvwc
