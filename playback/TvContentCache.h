#pragma once

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>

namespace Tvwc {

class TvContentCacheCorrector;
class TvContentPage;

// Decoded content images in memory, keyed by file, page and requested size, with the
// sum of their bytes. Every operation may be called from any thread. The corrector it
// owns runs on a thread of its own, drops files that changed and keeps the cache within
// its limits, least recently used first.
//
// Page rule of every operation: a still image has only page 0, and page -1 of any other
// file is its last page.
class TvContentCache : public QObject
{
    Q_OBJECT

public:
    // What a file was when its images were made.
    struct FileVersion
    {
        QString hash;
        QDateTime fileTime;

        // Reads the whole file: never call it under a lock others wait for.
        [[nodiscard]] static FileVersion of(const QString& uri);
    };

    // One file's pages. Not locked: the cache guards every entry it holds.
    class ImageInfo
    {
    public:
        ImageInfo(const QString& uri, const FileVersion& version, int pageCount);

        [[nodiscard]] QString hash() const { return m_version.hash; }
        void setPageCount(int pageCount) { m_pageCount = pageCount; }

        // Refreshes the image's used time.
        [[nodiscard]] QSharedPointer<QImage> image(int pageIndex, const QSize& size);
        [[nodiscard]] bool hasImage(int pageIndex, const QSize& size) const;
        [[nodiscard]] int imageCount() const;
        // Both return the bytes that left the entry.
        qsizetype removeImage(int pageIndex, const QSize& size);
        qsizetype setImage(const QSharedPointer<QImage>& image, int pageIndex, const QSize& size);
        [[nodiscard]] qsizetype totalBytes() const;

        struct Oldest
        {
            QDateTime usedTime;
            int pageIndex = 0;
            QString sizeKey;
            bool found = false;
        };
        [[nodiscard]] Oldest oldest() const;

    private:
        [[nodiscard]] int pageKey(int pageIndex) const;

        FileVersion m_version;
        int m_pageCount;
        bool m_isStillImage;
        QMap<int, QSharedPointer<TvContentPage>> m_pages;
    };

    explicit TvContentCache(QObject* parent = nullptr);
    ~TvContentCache() override;

    [[nodiscard]] static QString sizeKey(const QSize& size);
    [[nodiscard]] static QSize sizeFromKey(const QString& key);
    [[nodiscard]] static QDateTime maxDateTime();

    // Whether the file's page is cached at its natural size, QSize().
    [[nodiscard]] bool hasImage(const QString& uri, int pageIndex) const;
    // Null when not cached; refreshes the image's used time.
    [[nodiscard]] QSharedPointer<QImage> image(const QString& uri, int pageIndex,
                                               const QSize& requestedSize);
    // A new entry takes the file's version as it is now.
    void setPageCount(const QString& uri, int pageCount);
    void setImage(const QSharedPointer<QImage>& image, const QString& uri, int pageIndex,
                  const QSize& requestedSize);
    // For callers that read the file themselves: the version of the bytes they decoded.
    void setPageCount(const QString& uri, int pageCount, const FileVersion& version);
    void setImage(const QSharedPointer<QImage>& image, const QString& uri, int pageIndex,
                  const QSize& requestedSize, const FileVersion& version);

    // Blocks until the corrector took it, so it also holds against the corrector's start.
    void setCorrectorEnabled(bool enabled);
    [[nodiscard]] TvContentCacheCorrector* corrector() const { return m_corrector; }

public slots:
    void getImageCount(int* count) const;
    void getTotalBytes(qulonglong* bytes) const;
    void getOldestTime(QDateTime* usedTime, QString* uri, int* pageIndex, QSize* requestedSize,
                       bool* valid) const;
    void removeImage(const QString& uri, int pageIndex, const QSize& requestSize);
    void clearAll();
    // An empty hash (the file could not be read) never matches.
    void removeUriIfNotMatchHash(const QString& uri, const QString& hash);
    void getUriList(QStringList* list) const;

signals:
    void totalBytesChanged(qulonglong total);

private:
    // Runs change under the lock and announces the total after unlocking.
    template <typename Change> void changeEntries(Change change);
    [[nodiscard]] FileVersion versionUnlessCached(const QString& uri) const;
    QSharedPointer<ImageInfo> entryLocked(const QString& uri, const FileVersion& version);

    QMap<QString, QSharedPointer<ImageInfo>> m_entries;
    // Guards the entries and the total together, so the total always is their sum.
    mutable QMutex m_mutex;
    qulonglong m_totalBytes = 0;
    QThread m_correctionThread;
    TvContentCacheCorrector* m_corrector;
};

} // namespace Tvwc
