/*
 * Runs timed passes on the corrector's thread. Each pass hashes every cached file, asks the cache
 * to drop entries whose hash no longer matches, and then removes least recently used images until
 * at most MaximumImageCount remain. A separate path trims by bytes when the cache reports a total
 * at or above the limit. Every query and removal is a signal whose out-parameters the cache fills
 * during the emit. The processEvents calls between steps let queued calls, such as total updates,
 * run mid-pass, so trimByBytes may run nested inside a pass.
 */
#include "TvContentCacheCorrector.h"

#include "TvChunkedFile.h"

#include <QCoreApplication>

namespace Tvwc {

TvContentCacheCorrector::TvContentCacheCorrector(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, &TvContentCacheCorrector::correct);
}

TvContentCacheCorrector::~TvContentCacheCorrector()
{
    m_enabled = false;
    m_timer.stop();
}

QString TvContentCacheCorrector::fileHash(const QString& path,
                                          QCryptographicHash::Algorithm algorithm,
                                          bool processEvents)
{
    QCryptographicHash hash(algorithm);
    const TvChunkedFile::Result result = TvChunkedFile::read(path, [&](const QByteArray& chunk) {
        hash.addData(chunk);
        if (processEvents)
            QCoreApplication::processEvents();
        return true;
    });
    if (result != TvChunkedFile::Result::Complete)
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

void TvContentCacheCorrector::start()
{
    m_enabled = true;
    m_timer.start();
}

void TvContentCacheCorrector::correct()
{
    if (!m_enabled)
        return;
    // The timer is stopped so that no timeout fires while processEvents runs inside a long pass;
    // the timer restarts only at the end of the pass.
    m_timer.stop();

    QStringList uris;
    emit s_getUriList(&uris);
    for (const QString& uri : std::as_const(uris)) {
        // With processEvents set to true, events are processed after each chunk of 524288 bytes
        // while a large file is hashed.
        emit s_removeUriIfNotMatchHash(uri, fileHash(uri, QCryptographicHash::Sha1, true));
        QCoreApplication::processEvents();
        if (!m_enabled)
            break;
    }

    // The test is strict: at 21 images, one removal brings the count down to 20.
    while (m_enabled && imageCount() > MaximumImageCount) {
        removeOldest();
        QCoreApplication::processEvents();
    }

    // The next pass begins one interval after this one ended.
    if (m_enabled)
        m_timer.start();
}

void TvContentCacheCorrector::stop()
{
    m_enabled = false;
    m_timer.stop();
}

void TvContentCacheCorrector::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

void TvContentCacheCorrector::onCacheTotalBytesChanged(qulonglong bytes)
{
    if (bytes >= MaximumTotalBytes)
        trimByBytes();
}

int TvContentCacheCorrector::imageCount()
{
    int count = 0;
    emit s_getImageCount(&count);
    return count;
}

qulonglong TvContentCacheCorrector::totalBytes()
{
    qulonglong bytes = 0;
    emit s_getTotalBytes(&bytes);
    return bytes;
}

void TvContentCacheCorrector::removeOldest()
{
    QDateTime usedTime;
    QString uri;
    int pageIndex = 0;
    QSize requestedSize;
    bool valid = false;
    emit s_getOldestTime(&usedTime, &uri, &pageIndex, &requestedSize, &valid);
    if (valid)
        emit s_removeImage(uri, pageIndex, requestedSize);
}

void TvContentCacheCorrector::trimByBytes()
{
    // Trims while the total is at or above 104857600 bytes, but stops once one image is left, so a
    // single oversized image stays in the cache.
    while (m_enabled && totalBytes() >= MaximumTotalBytes && imageCount() > MinimumImageCount) {
        removeOldest();
        QCoreApplication::processEvents();
    }
}

} // namespace Tvwc
