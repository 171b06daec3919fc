#pragma once

#include "TvwUserScope.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <unistd.h>

// Qt's System V shared memory made its key with ftok over a file in TMPDIR, keeping only 16
// bits of the file's inode. Making two keys' files one inode shows what a chance match of
// those bits did: both keys named one segment.
inline QString sharedKeyFile(const QString& key)
{
    const QString userKey = Tvwa::TvwUserScope::sharedMemoryKey(key);
    QString name = QStringLiteral("qipc_sharedmemory_");
    for (const QChar c : userKey) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            name += c;
    }
    name += QString::fromLatin1(
        QCryptographicHash::hash(userKey.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QDir::temp().filePath(name);
}

inline bool shareKeyFile(const QString& key, const QString& otherKey)
{
    QFile file(sharedKeyFile(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    QFile::remove(sharedKeyFile(otherKey));
    return ::link(QFile::encodeName(sharedKeyFile(key)).constData(),
                  QFile::encodeName(sharedKeyFile(otherKey)).constData()) == 0;
}

inline void removeKeyFiles(const QStringList& keys)
{
    for (const QString& key : keys)
        QFile::remove(sharedKeyFile(key));
}
