#include "TvwIpcDescriptorRoom.h"

#include <algorithm>
#include <climits>

#include <dirent.h>
#include <sys/resource.h>

namespace Tvwa {

namespace {

// The rest of the process opens and closes descriptors as it goes.
constexpr std::chrono::seconds CountValidFor(1);

int softLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > rlim_t(INT_MAX))
        return INT_MAX;
    return int(limit.rlim_cur);
}

// The descriptors open in this process, or -1 when not even the count can open one.
int openDescriptors()
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(folder);
    // The listing's own descriptor.
    return count - 1;
}

} // namespace

int TvwIpcDescriptorRoom::peerLimit(int peers)
{
    const int limit = softLimit();
    const auto now = std::chrono::steady_clock::now();
    // Counting costs a directory listing: the last count serves while there is plenty of room.
    const bool plenty = m_others >= 0 && (long long)limit - m_others - peers > 2 * Reserve;
    if (!plenty || now - m_countedAt > CountValidFor) {
        const int open = openDescriptors();
        m_others = open < 0 ? limit : open - peers;
        m_countedAt = now;
    }
    return int(std::max(0LL, (long long)limit - m_others - Reserve));
}

} // namespace Tvwa
