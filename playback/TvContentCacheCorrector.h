#pragma once

#include <QCryptographicHash>
#include <QDateTime>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>

namespace Tvwc {

// Keeps a content cache true to the files on disk and within its limits: every pass
// drops the files whose contents changed and trims the cache to its image count, and a
// total at or above the byte limit is trimmed at once, least recently used image first.
// It knows the cache only through its signals, which must reach the cache's slots as
// direct calls so that their answers are filled in before each emit returns.
class TvContentCacheCorrector : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 10000;
    static constexpr int MaximumImageCount = 20;
    static constexpr int MinimumImageCount = 1;
    static constexpr qulonglong MaximumTotalBytes = 104857600;

    explicit TvContentCacheCorrector(QObject* parent = nullptr);
    ~TvContentCacheCorrector() override;

    // Lower-case hexadecimal, or empty when the file cannot be read.
    [[nodiscard]] static QString
    fileHash(const QString& path, QCryptographicHash::Algorithm algorithm, bool processEvents);

    [[nodiscard]] bool isEnabled() const { return m_enabled; }

public slots:
    void start();
    void correct();
    void stop();
    // Any thread; a pass in progress ends at its next check.
    void setEnabled(bool enabled);
    void onCacheTotalBytesChanged(qulonglong bytes);

signals:
    void s_getImageCount(int* count);
    void s_getTotalBytes(qulonglong* bytes);
    void s_getOldestTime(QDateTime* usedTime, QString* uri, int* pageIndex, QSize* requestedSize,
                         bool* valid);
    void s_removeImage(const QString& uri, int pageIndex, const QSize& requestSize);
    void s_clearAll();
    void s_getUriList(QStringList* list);
    void s_removeUriIfNotMatchHash(const QString& uri, const QString& hash);

private:
    [[nodiscard]] int imageCount();
    [[nodiscard]] qulonglong totalBytes();
    void removeOldest();
    void trimByBytes();

    // A child, so that it moves to the corrector's thread with it.
    QTimer m_timer{this};
    std::atomic<bool> m_enabled = false;
};

} // namespace Tvwc
