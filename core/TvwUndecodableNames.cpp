#include "TvwUndecodableNames.h"

#include <QByteArray>
#include <QFile>

#include <memory>

#include <dirent.h>

namespace Tvwa {

int TvwUndecodableNames::count(const QString& folderPath, QDir::Filters filters)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(
        ::opendir(QFile::encodeName(folderPath).constData()), &::closedir);
    if (!folder)
        return 0;

    const bool withHidden = filters.testFlag(QDir::Hidden);
    int undecodable = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const QByteArray name = QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name));
        if (name == "." || name == ".." || (!withHidden && name.startsWith('.')))
            continue;
        // A name that does not survive decoding and encoding again cannot be opened by it.
        if (QFile::encodeName(QFile::decodeName(name)) != name)
            ++undecodable;
    }
    return undecodable;
}

} // namespace Tvwa
