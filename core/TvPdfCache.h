#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

class QUrl;

namespace Tvwc {

// Page counts of PDF files, shared by every thread of the process and keyed by local
// path (a URL text for anything else), so a file is parsed once per version.
class TvPdfCache : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        int pageCount = 0;
        qint64 fileSize = 0;
        QDateTime lastModified;

        [[nodiscard]] bool isEmpty() const { return pageCount == 0 || fileSize == 0; }
        [[nodiscard]] bool matches(qint64 size, const QDateTime& time) const
        {
            return fileSize == size && lastModified == time;
        }
    };

    static TvPdfCache* instance();

    [[nodiscard]] static Entry entry(const QString& key);
    // Announces pageCountChanged when an existing entry's count changes.
    static void setEntry(const QString& key, const Entry& entry);
    [[nodiscard]] static QString keyFromUrl(const QUrl& url);

signals:
    void pageCountChanged(const QString& key, uint count);

private:
    TvPdfCache() = default;

    QHash<QString, Entry> m_entries;
    QMutex m_mutex;
};

} // namespace Tvwc
