#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

namespace Tvwc {

class TvContentCache;
class TvContentReader_Ctrl;

// Reads content files into a content cache, each file on a worker thread of its own
// that ends when its requests are done. Use it from the thread it lives on.
class TvContentReader : public QObject
{
    Q_OBJECT

public:
    explicit TvContentReader(const QSharedPointer<TvContentCache>& cache,
                             QObject* parent = nullptr);
    // Aborts every read and waits for the workers to end.
    ~TvContentReader() override;

    // Page -1 is a PDF's last page; still images ignore the page. The content is cached
    // at its natural size, QSize(); the replies carry the request's own page and size.
    void read(const QString& uri, int pageIndex = 0, const QSize& size = QSize());

signals:
    void readyContent(const QString& uri, int pageIndex = 0, const QSize& requestedSize = QSize());
    void failedToRead(const QString& uri, int pageIndex, const QString& message,
                      const QSize& requestedSize = QSize());
    void gotContentPageCount(const QString& uri, int pageCount);

private slots:
    void on_allFinished(const QString& uri);

private:
    QSharedPointer<TvContentCache> m_cache;
    QMap<QString, TvContentReader_Ctrl*> m_controllers;
};

} // namespace Tvwc
