#pragma once

#include <QString>

#include <sys/types.h>

namespace Tvwa {

// A folder's identity and change times, read without listing it. Adding, removing or
// renaming an entry changes the folder's modification time, so an equal stamp means an
// unchanged listing, provided the stamp was settled: the file system stamps times in
// ticks, and a change within the tick of the last one would leave the times as they were.
class TvwFolderStamp
{
public:
    // An empty stamp when the path is not an existing folder.
    [[nodiscard]] static TvwFolderStamp of(const QString& path);

    [[nodiscard]] bool isFolder() const { return m_folder; }
    // The folder had not changed for a whole tick when the stamp was taken.
    [[nodiscard]] bool isSettled() const { return m_settled; }

    friend bool operator==(const TvwFolderStamp& a, const TvwFolderStamp& b)
    {
        return a.m_folder == b.m_folder && a.m_device == b.m_device && a.m_inode == b.m_inode &&
               a.m_modifiedNs == b.m_modifiedNs && a.m_changedNs == b.m_changedNs;
    }

private:
    bool m_folder = false;
    bool m_settled = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    qint64 m_modifiedNs = 0;
    qint64 m_changedNs = 0;
};

} // namespace Tvwa
